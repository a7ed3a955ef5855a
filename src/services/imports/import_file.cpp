#include "services/imports/import_file.h"

#include "core/constants/app_constants.h"
#include "core/errors/app_exceptions.h"
#include "services/imports/import_limits.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

namespace {}

namespace ImportFile {

bool isMissing(const QString& path) {
    // QFileInfo reports a file behind a folder without search permission as absent: the
    // failed stat is told apart by its cause here.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return errno != EACCES;
    }
    return !S_ISREG(info.st_mode);
}

QByteArray read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppException(QStringLiteral("Failed to read the file"), file.errorString());
    }
    // A special file can report 0 and then stream without end, so the read itself is bounded
    // as well as the reported size.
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
