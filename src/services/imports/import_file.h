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

/// Whether nothing importable is at the path: no entry at all, or an entry that is not a file
/// (a folder). A file the process may not reach, inside a folder it may not enter, is not
/// missing: reading it fails as for a file without read permission.
bool isMissing(const QString& path);

/// The bytes of the file at the path. Raises AppException when the file cannot be read or is
/// larger than ImportLimits::maxFileBytes; the size is checked before anything is read.
QByteArray read(const QString& path);

/// The text of UTF-8 bytes; a byte-order mark at the start is dropped. Raises
/// NotUtf8TextException on
/// any byte sequence that is not UTF-8 (the toolkit's decoder would put U+FFFD in its place and
/// go on, which would import silently altered descriptions).
QString decodeUtf8(const QByteArray& bytes);

} // namespace ImportFile
