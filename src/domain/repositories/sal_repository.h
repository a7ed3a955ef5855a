#pragma once

#include "domain/entities/sal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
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

    /// What a closing certifies: the measurements it covers and what they are worth.
    struct Closing {
        QString projectId;
        QDateTime periodStart;
        QDateTime periodEnd;
        QDateTime closedAt;
        /// The covered rows' amount as the caller showed it, before the discount: the sum of
        /// their totals in `rowIds` order.
        double currentAmount = 0.0;
        double discountPercent = 0.0;
        double withholdingPercent = 0.0;
        QString notes;
        /// The measurements it covers, each once.
        QStringList rowIds;
    };
    /// Closes a period in one transaction: the certificate takes the number after the project's
    /// highest and, as its previous amount, the sum of the current amounts of the project's
    /// stored certificates; it is stored and every named row gets its key. Gives the stored
    /// certificate. Its current amount is the named rows' as stored in that transaction; when
    /// it is not `currentAmount` (another program changed a row since the caller read it),
    /// ChangedRowsException. Nothing is stored when a step fails or when a named row is not a
    /// live, uncovered measurement of the project.
    virtual QCoro::Task<Sal> close(Closing closing) = 0;
};
