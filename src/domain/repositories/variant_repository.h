#pragma once

#include "domain/entities/variant_record.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

/// The variant lines of the projects. Failures of the store reach the caller as they were
/// raised; a deleted line is gone for good.
class VariantRepository {
public:
    virtual ~VariantRepository() = default;

    /// The project's lines by description, in the byte order of the stored texts.
    virtual QCoro::Task<QList<VariantRecord>> getAllByProject(QString projectId) = 0;
    /// Stores the line, replacing a stored one with the same identifier.
    virtual QCoro::Task<> insert(VariantRecord record) = 0;
    /// Writes every field of the stored line with the record's identifier; none stored, no change.
    virtual QCoro::Task<> update(VariantRecord record) = 0;
    /// Writes the approval of the stored line with the identifier, its approved quantity, time
    /// and approver, and nothing else: its price stays the store's. None stored, no change.
    virtual QCoro::Task<> approve(QString id, double approvedQuantity, QDateTime approvedAt,
                                  QString approvedBy) = 0;
    virtual QCoro::Task<> deleteVariant(QString id) = 0;
    virtual QCoro::Task<> deleteAllByProject(QString projectId) = 0;
    /// Replaces every line of the project with the given ones in one transaction: on failure
    /// the project keeps the lines it had.
    virtual QCoro::Task<> replaceAllByProject(QString projectId, QList<VariantRecord> records) = 0;
};
