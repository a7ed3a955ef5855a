#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QString>

#include <optional>

/// The stored columns of a configuration record (table project_config), without the deletion
/// mark.
struct ProjectConfigModel {
    QString projectId;
    QString userId;
    QString country;
    QString city;
    QString municipality;
    QString projectDate;
    QString clientType;
    QString clientName;
    std::optional<QString> clientSurname;
    std::optional<QString> companyName;
    std::optional<QString> rccmClient;
    QString technicianName;
    std::optional<QString> technicianSurname;
    QString technicianTitle;
    QString technicianRccm;
    QString currency;
    QString language;
    double hourlyRate = 0.0;
    double kSg = 0.0;
    double kUi = 0.0;
    QString createdAt;
    QString updatedAt;

    /// Absent or null columns take the table's defaults; only the identifier is required
    /// (std::runtime_error without it).
    static ProjectConfigModel fromMap(const ColumnMap& map);
    ColumnMap toMap() const;

    bool operator==(const ProjectConfigModel&) const = default;
};
