#pragma once

#include <QString>

namespace AppConstants {
inline const QString applicationName = QStringLiteral("Quillbrook");
inline const QString databaseFileName = QStringLiteral("quillbrook.db");
} // namespace AppConstants
