#include "core/utils/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {
Opening failedWith(int code) {
    return {.outcome = Outcome::failed, .error = QString::fromLocal8Bit(std::strerror(code))};
}
} // namespace

Opening openForReading(QFile& file, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // A look at the entry first, so that a device is not even opened (opening one can act on
    // it).
    struct stat entry {};
    if (::stat(name.constData(), &entry) != 0) {
        // A file behind a folder without search permission is there, only out of reach.
        return errno == EACCES ? failedWith(errno) : Opening{.outcome = Outcome::missing};
    }
    if (!S_ISREG(entry.st_mode)) {
        return {.outcome = Outcome::notRegular};
    }
    // Without O_NONBLOCK, opening a pipe put in the file's place meanwhile would wait for a
    // writer.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        if (errno == ENOENT) {
            return {.outcome = Outcome::missing};
        }
        // ENXIO: a socket, or a device without its driver, now stands at the path.
        return errno == ENXIO ? Opening{.outcome = Outcome::notRegular} : failedWith(errno);
    }
    struct stat opened {};
    if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(handle);
        return {.outcome = Outcome::notRegular};
    }
    // A regular file reads the same with or without the flag; it is dropped all the same, so
    // that the handle behaves as any other.
    const int flags = ::fcntl(handle, F_GETFL);
    if (flags >= 0) {
        ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return {.outcome = Outcome::failed, .error = file.errorString()};
    }
    return {.outcome = Outcome::opened};
}

QString shownName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace RegularFile

NotRegularFileException::NotRegularFileException(QString path)
    : AppException(QStringLiteral("The file is not a regular file"), path)
    , m_path(std::move(path)) {}
