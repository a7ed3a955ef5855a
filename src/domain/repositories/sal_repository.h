#pragma once

#include "domain/entities/sal.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

/// The progress payment certificates of the projects. Failures of the store reach the caller
/// as they were raised; certificates are never deleted.
class SalRepository {
public:
    virtual ~SalRepository() = default;

    /// The project's certificates by ascending number.
    virtual QCoro::Task<QList<Sal>> getAllByProject(QString projectId) = 0;
    /// Stores the certificate under a fresh key, whatever its own `id`, and gives that key.
    virtual QCoro::Task<qint64> insert(Sal sal) = 0;
    /// The project's highest certificate number plus 1; 1 for a project without certificates.
    virtual QCoro::Task<int> getNextSalNumber(QString projectId) = 0;
};
