#pragma once

#include "domain/entities/computation_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

/// The store of the sheets' rows. Reads see only live rows; deleting marks a row deleted and
/// leaves restoring and purging to the recycle bin. Every failure is raised as an
/// AppDatabaseException with the operation's fixed message and the caught cause. The inserts
/// and the update refuse a row whose numbers are not all finite
/// (`ComputationRow::hasFiniteNumbers`) with "The value is too large", writing nothing.
class ComputationRowRepository {
public:
    virtual ~ComputationRowRepository() = default;

    /// The project's live rows in ascending order number.
    virtual QCoro::Task<QList<ComputationRow>> getAllByProject(QString projectId) = 0;
    /// Stores a new row; an identifier already stored, even of a deleted row, is refused.
    virtual QCoro::Task<> insert(ComputationRow row) = 0;
    /// Stores the row at the end of its project's live rows, the order number taken from the
    /// store in the same transaction, so two additions never share a number. Gives the row as
    /// stored.
    virtual QCoro::Task<ComputationRow> insertAtNextOrderNumber(ComputationRow row) = 0;
    /// Stores the row at its own order number in one transaction: every live row of its project
    /// numbered that or more first takes the next number, so the rows after the new one keep
    /// their order and no two live rows share a number.
    virtual QCoro::Task<> insertAtOrderNumber(ComputationRow row) = 0;
    /// Stores the rows, in list order, at the end of their projects' live rows in one
    /// transaction: all of them or none. Gives the rows as stored.
    virtual QCoro::Task<QList<ComputationRow>>
    insertAllAtNextOrderNumber(QList<ComputationRow> rows) = 0;
    /// Stores the row over any record with its identifier, live or deleted; it is live after.
    virtual QCoro::Task<> insertOrReplace(ComputationRow row) = 0;
    /// Writes the row's columns but its booking and certificate (`is_accounting`,
    /// `measurement_date`, `sal_id`), which only a booking and a closing write; a deleted row
    /// stays deleted, an unknown one is ignored. A row stored as certified keeps its figures:
    /// an update that would change them raises CertifiedRowException and writes nothing.
    virtual QCoro::Task<> update(ComputationRow row) = 0;
    /// Marks the row deleted now; an unknown identifier is ignored. A row stored as certified
    /// is not deleted: CertifiedRowException.
    virtual QCoro::Task<> deleteRow(QString rowId) = 0;
    /// The highest live order number of the project plus one, 1 for a project without rows.
    virtual QCoro::Task<int> getNextOrderNumber(QString projectId) = 0;
    /// Writes every row as update does, in one transaction: all of them or none.
    virtual QCoro::Task<> updateAll(QList<ComputationRow> rows) = 0;
    /// Numbers the live rows with these identifiers 1, 2, ... in list order, in one transaction,
    /// and writes no other column: an order store never brings back values a row no longer
    /// holds. A deleted or unknown row is passed over (its position still counts).
    virtual QCoro::Task<> updateOrderNumbers(QStringList rowIds) = 0;
    /// Marks the rows deleted in one transaction; an empty list does not touch the store. When
    /// one of them is stored as certified none is deleted: CertifiedRowException.
    virtual QCoro::Task<> batchDeleteIds(QStringList rowIds) = 0;
    /// Makes `rows` the project's live rows in one transaction: every other live row of the
    /// project is marked deleted now and each given row is stored whole over any record with
    /// its identifier, live or deleted. A row stored as certified is neither deleted nor given
    /// other figures, nor its booking and certificate: when `rows` would do either,
    /// CertifiedRowException. On a failure the store is left as it was.
    virtual QCoro::Task<> replaceLiveRows(QString projectId, QList<ComputationRow> rows) = 0;
};
