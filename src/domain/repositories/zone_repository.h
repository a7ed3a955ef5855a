#pragma once

#include "domain/entities/zone.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

/// The zones of the projects. Failures of the store reach the caller as they were raised.
class ZoneRepository {
public:
    virtual ~ZoneRepository() = default;

    /// The project's zones by name, in the byte order of the stored texts.
    virtual QCoro::Task<QList<Zone>> getAllByProject(QString projectId) = 0;
    /// Stores the zone, replacing a stored one with the same identifier: the only way a zone
    /// changes.
    virtual QCoro::Task<> insert(Zone zone) = 0;
};
