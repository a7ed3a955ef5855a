/*
 * Asks Qt for the folder on each call; one stateless object is shared by all callers.
 */
#include "core/utils/app_folders.h"

#include <QStandardPaths>

QString StandardAppFolders::documentsPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StandardAppFolders::temporaryPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// Qt builds this path from the application's names, so set them first.
QString StandardAppFolders::applicationDataPath() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

std::shared_ptr<const AppFolders> standardAppFolders() {
    static const auto folders = std::make_shared<const StandardAppFolders>();
    return folders;
}
