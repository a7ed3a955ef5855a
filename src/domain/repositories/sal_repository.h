#pragma once

#include "domain/entities/sal.h"

#include <QDateTime>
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

    /// A measurement a closing covers, with the figures the caller showed for it.
    struct ShownRow {
        QString id;
        double quantity = 0.0;
        double unitPrice = 0.0;
        /// Its quantity times its unit price.
        double amount = 0.0;
    };
    /// What a closing certifies: the measurements it covers, as the caller showed them.
    struct Closing {
        QString projectId;
        QDateTime periodStart;
        QDateTime periodEnd;
        QDateTime closedAt;
        double discountPercent = 0.0;
        double withholdingPercent = 0.0;
        QString notes;
        /// The measurements it covers, each once; the certificate's current amount, before the
        /// discount, is the sum of their amounts in this order.
        QList<ShownRow> rows;
    };
    /// Closes a period in one transaction: the certificate takes the number after the project's
    /// highest and, as its previous amount, the sum of the current amounts of the project's
    /// stored certificates; it is stored and every named row gets its key. Gives the stored
    /// certificate. Every named row must be stored as shown: a live, uncovered measurement of
    /// the project with the same quantity, unit price and amount. When one is not (another
    /// program changed, deleted or certified it since the caller read it), ChangedRowsException.
    /// Nothing is stored when a step fails.
    virtual QCoro::Task<Sal> close(Closing closing) = 0;
};
