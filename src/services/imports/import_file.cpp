#include "services/imports/import_file.h"

#include "core/constants/app_constants.h"
#include "core/errors/app_exceptions.h"
#include "core/utils/regular_file.h"
#include "services/imports/import_limits.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

namespace ImportFile {

bool isMissing(const QString& path) {
    // QFileInfo reports a file behind a folder without search permission as absent: the
    // failed stat is told apart by its cause here.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return errno != EACCES;
    }
    // A pipe, a socket or a device is there: reading it is refused for what it is.
    return S_ISDIR(info.st_mode);
}

QByteArray read(const QString& path) {
    QFile file;
    const RegularFile::Opening opening = RegularFile::openForReading(file, path);
    switch (opening.outcome) {
    case RegularFile::Outcome::opened:
        break;
    case RegularFile::Outcome::notRegular:
        throw NotRegularFileException(path);
    case RegularFile::Outcome::missing:
        throw AppException(QStringLiteral("Failed to read the file"),
                           QStringLiteral("No such file"));
    case RegularFile::Outcome::failed:
        throw AppException(QStringLiteral("Failed to read the file"), opening.error);
    }
    // The size can change while the file is read, so the read itself is bounded as well as the
    // reported size.
    if (file.size() > ImportLimits::maxFileBytes) {
        throw AppException(QStringLiteral("The file is too large to import (more than %1 MB)")
                               .arg(ImportLimits::maxFileBytes / AppConstants::bytesPerMegabyte));
    }
    QByteArray bytes = file.read(ImportLimits::maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        throw AppException(QStringLiteral("Failed to read the file"), file.errorString());
    }
    if (bytes.size() > ImportLimits::maxFileBytes) {
        throw AppException(QStringLiteral("The file is too large to import (more than %1 MB)")
                               .arg(ImportLimits::maxFileBytes / AppConstants::bytesPerMegabyte));
    }
    return bytes;
}

QString decodeUtf8(const QByteArray& bytes) {
    // Stateless, so that a sequence cut off at the end counts as an error rather than as
    // input awaited from a next chunk.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw NotUtf8TextException(QStringLiteral("The file is not valid UTF-8 text"));
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace ImportFile
