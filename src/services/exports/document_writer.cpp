/*
 * Creates the target folder, then puts the bytes through a QSaveFile; a failure in either step
 * becomes an AppException naming the folder or the path.
 */
#include "services/exports/document_writer.h"

#include "core/errors/app_exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void DocumentWriter::write(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw AppException(QStringLiteral("Failed to write document"),
                           QStringLiteral("cannot create folder %1").arg(folder));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // Read before cancelWriting(), so the text reported belongs to the step that failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AppException(QStringLiteral("Failed to write document"),
                           QStringLiteral("%1: %2").arg(path, reason));
    }
}
