#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QString>

#include <optional>

/// The stored columns of a draft record (table config_drafts), without the deletion mark.
struct ConfigDraftModel {
    QString draftId;
    QString userId;
    QString status;
    QString lastStep;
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
    std::optional<QString> completedAt;

    /// Absent or null columns take the table's defaults; a record without its identifier,
    /// status or stamps cannot be read (std::runtime_error).
    static ConfigDraftModel fromMap(const ColumnMap& map);
    ColumnMap toMap() const;

    bool operator==(const ConfigDraftModel&) const = default;
};
