#pragma once

#include "domain/entities/computation_row.h"
#include "domain/usecases/computation/reorder_computation_rows.h"

#include <QList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

/// The display order of a sheet: the five whole-sheet sorts, the renumbering that follows every
/// reordering, and storing the order. The sorts never change the list they are given.
///
/// Texts are compared lower-cased, code unit by code unit, not by locale: the order must be the
/// same on every machine, at the price of accented letters sorting after z.
class RowOrderService {
public:
    /// Gives the row store's reorder use case; read at each store so that the service follows
    /// whatever the container holds at that moment.
    using ReorderSource = std::function<std::shared_ptr<ReorderComputationRows>()>;

    explicit RowOrderService(ReorderSource reorder);

    /// A copy of each row, in the same order, numbered 1..n by position.
    static QList<ComputationRow> renumber(QList<ComputationRow> rows);

    /// Rows with a section first, by lower-cased section name, then those without one; order
    /// number breaks ties.
    static QList<ComputationRow> sortBySection(QList<ComputationRow> rows);
    /// Rows with a zone first, by lower-cased zone name; within a zone by lower-cased section
    /// name (no section first, being the empty text); then order number.
    static QList<ComputationRow> sortByZone(QList<ComputationRow> rows);
    /// The largest total first.
    static QList<ComputationRow> sortByTotal(QList<ComputationRow> rows);
    /// By lower-cased description.
    static QList<ComputationRow> sortByDescription(QList<ComputationRow> rows);
    /// Demolition, new construction, custom note; order number within each, as a reload does.
    static QList<ComputationRow> sortByCategory(QList<ComputationRow> rows);

    /// Stores the rows' order (the store numbers them 1..n once more) in one transaction; only
    /// the order numbers are written. Failures pass to the caller.
    QCoro::Task<> persist(QList<ComputationRow> rows) const;

private:
    ReorderSource m_reorder;
};
