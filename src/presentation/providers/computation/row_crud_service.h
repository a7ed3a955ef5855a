#pragma once

#include "domain/entities/computation_row.h"
#include "domain/usecases/computation/add_computation_row.h"
#include "presentation/providers/computation/new_row_values.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

class AppContainer;

/// The store calls of the sheet's row operations, for the one project the sheet was opened for.
/// Failures pass to the caller.
class RowCrudService {
public:
    RowCrudService(AppContainer& container, QString projectId);

    /// The project's live rows by order number, as they were left.
    QCoro::Task<QList<ComputationRow>> loadAll();
    /// Stores a new row at the end of the project with every given value, in one write; gives
    /// it as stored.
    QCoro::Task<ComputationRow> add(NewRowValues values);
    /// Stores a new row at `orderNumber`, the rows numbered that or more moved one number on,
    /// in one transaction; gives it as stored.
    QCoro::Task<ComputationRow> addAt(NewRowValues values, int orderNumber);
    /// Stores the rows at the end of the project, in list order, in one transaction: all or
    /// none. Gives them as stored.
    QCoro::Task<QList<ComputationRow>> addAll(QList<NewRowValues> values);
    QCoro::Task<> update(ComputationRow row);
    QCoro::Task<> deleteRow(QString rowId);
    /// Marks every given row deleted in one transaction; nothing is done for an empty list.
    QCoro::Task<> bulkDeleteIds(QStringList rowIds);

    /// The rows the values describe, as they would be stored (order numbers 0), without storing
    /// them: for checks before a store call.
    QList<ComputationRow> rowsOf(const QList<NewRowValues>& values) const;

private:
    AddComputationRow::Params paramsOf(const NewRowValues& values) const;

    AppContainer& m_container;
    QString m_projectId;
};
