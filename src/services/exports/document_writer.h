#pragma once

#include <QByteArray>
#include <QString>

/// Writes a document's bytes in one piece: an existing file of that name is replaced only
/// once the new bytes are complete and flushed to disk, so a failed write leaves the old file.
class DocumentWriter {
public:
    /// Creates the folder when it is missing. Raises AppException when the file cannot be
    /// written.
    static void write(const QString& path, const QByteArray& bytes);
};
