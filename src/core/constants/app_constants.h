#pragma once

#include <QString>

namespace AppConstants {
inline const QString applicationName = QStringLiteral("Quillbrook");
inline const QString databaseFileName = QStringLiteral("quillbrook.db");
/// The folder of the documents folder that holds the copies of the rows' photos.
inline const QString rowPhotosFolderName = QStringLiteral("row_photos");
} // namespace AppConstants
