#pragma once

#include "core/errors/app_exceptions.h"

#include <QByteArray>
#include <QString>

/// Bytes to be read as text that are not UTF-8: the dialog that reads the file names this case
/// to the user in their language.
class NotUtf8TextException : public AppException {
public:
    using AppException::AppException;
};

/// Reading the files that the importers take in: bounded in size and strictly UTF-8.
namespace ImportFile {

/// Whether nothing importable is at the path: no entry at all, or a folder. A file the process
/// may not reach, inside a folder it may not enter, is not missing: reading it fails as for a
/// file without read permission. Nor is a pipe, a socket or a device: reading it is refused.
bool isMissing(const QString& path);

/// The bytes of the regular file at the path. Raises NotRegularFileException for anything else
/// at the path (a pipe, which would block the read for good, a socket, a device, a folder), and
/// AppException when the file cannot be read or is larger than ImportLimits::maxFileBytes; the
/// size is checked before anything is read.
QByteArray read(const QString& path);

/// The text of UTF-8 bytes; a byte-order mark at the start is dropped. Raises
/// NotUtf8TextException on
/// any byte sequence that is not UTF-8 (the toolkit's decoder would put U+FFFD in its place and
/// go on, which would import silently altered descriptions).
QString decodeUtf8(const QByteArray& bytes);

} // namespace ImportFile
