#pragma once

#include "core/errors/app_exceptions.h"

#include <QFile>
#include <QString>

/// Opening a file that the application reads: only a regular file is opened. A named pipe,
/// a socket or a device found where a file was expected (dropped, picked, named in a record)
/// would make a plain open or read wait for ever for a writer or stream without end, on
/// whichever thread tried; it is refused at once instead, and so is a folder.
namespace RegularFile {

enum class Outcome {
    /// The file is open for reading.
    opened,
    /// Nothing is at the path.
    missing,
    /// Something is at the path, but not a regular file.
    notRegular,
    /// A regular file that could not be opened (permissions, ...): `error` says why.
    failed,
};

struct Opening {
    Outcome outcome;
    QString error{};
};

/// Opens `file` read-only on the file at `path` when that is a regular file. The entry is
/// checked before it is opened, and the opened handle again, so that an entry replaced in
/// between is caught too; the check itself never waits on the entry. `file` is left closed
/// unless the outcome is `opened`.
Opening openForReading(QFile& file, const QString& path);

/// The name shown for a path in a message: its last part.
QString shownName(const QString& path);

} // namespace RegularFile

/// Raised where a file that is not a regular file was to be read.
class NotRegularFileException : public AppException {
public:
    explicit NotRegularFileException(QString path);

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
