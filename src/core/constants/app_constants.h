#pragma once

#include <QString>

namespace AppConstants {
inline const QString applicationName = QStringLiteral("Quillbrook");
/// The version the settings panel's footer names.
inline const QString applicationVersion = QStringLiteral("1.1.0");
inline const QString databaseFileName = QStringLiteral("quillbrook.db");
/// The folder of the documents folder that holds the copies of the rows' photos.
inline const QString rowPhotosFolderName = QStringLiteral("row_photos");
/// The unit of the sizes shown to users ("10 MB").
constexpr qint64 bytesPerMegabyte = 1024 * 1024;
} // namespace AppConstants
