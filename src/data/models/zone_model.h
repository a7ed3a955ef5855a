#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>

/// One stored record of table zones, every value a text.
struct ZoneModel {
    QString zoneId{};
    QString projectId{};
    QString name{};
    QString floor{};
    QString description{};
    QString createdAt{};

    static const QStringList& columns();
    /// NULL texts read as ""; a record without a text `zone_id` or `project_id`, or with a
    /// value that is not a text, is refused (std::invalid_argument).
    static ZoneModel fromMap(const ColumnMap& map);
    ColumnMap toMap() const;
};
