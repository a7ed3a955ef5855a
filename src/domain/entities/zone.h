#pragma once

#include <QDateTime>
#include <QString>

/// A named zone of a project that rows can be placed in.
struct Zone {
    QString zoneId;
    QString projectId;
    QString name;
    QString floor;       // "" when none
    QString description; // "" when none
    QDateTime createdAt;

    bool operator==(const Zone&) const = default;
};
