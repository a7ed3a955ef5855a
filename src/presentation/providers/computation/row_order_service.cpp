/*
 * Reorders whole sheets and hands an order to the store. Apart from sortByCategory, which leaves
 * the sorting to SortUtils, the sorts compute their keys once per row and move the rows through a
 * stable sort. All five end in RowOrder::renumbered, so the old order numbers can break ties only
 * inside the comparison. The sorts store nothing; persist is a separate step for the caller to
 * await.
 */
#include "presentation/providers/computation/row_order_service.h"

#include "core/utils/sort_utils.h"
#include "domain/entities/row_order.h"

#include <algorithm>

namespace {

// The texts of every row are lower-cased once, not on each of the n log n comparisons.
struct Keyed {
    ComputationRow row;
    QString first;
    QString second;
};

// Wraps each row with its keys, sorts the wrappers and unwraps them. A null secondKey leaves
// second empty. less must be a strict weak ordering, as std::stable_sort requires.
template <typename Less>
QList<ComputationRow> sortKeyed(QList<ComputationRow> rows,
                                QString (*firstKey)(const ComputationRow&),
                                QString (*secondKey)(const ComputationRow&), Less less) {
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(rows.size()));
    // A non-const loop detaches a list still shared with the caller, so moving rows out leaves the
    // caller's rows intact.
    for (ComputationRow& row : rows) {
        QString first = firstKey(row);
        QString second = secondKey ? secondKey(row) : QString();
        keyed.push_back({std::move(row), std::move(first), std::move(second)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), less);
    QList<ComputationRow> sorted;
    sorted.reserve(rows.size());
    for (Keyed& entry : keyed) {
        sorted.append(std::move(entry.row));
    }
    return RowOrder::renumbered(std::move(sorted));
}

QString lowerSection(const ComputationRow& row) {
    return row.sectionName.toLower();
}

QString lowerZone(const ComputationRow& row) {
    return row.zoneName.toLower();
}

QString lowerDescription(const ComputationRow& row) {
    return row.description.toLower();
}

// QString's operator< compares UTF-16 code units, which is the order wanted here.
// -1, 0 or 1 with an empty text after every other one.
int compareEmptyLast(const QString& a, const QString& b) {
    // An empty text against "roof" gives 1 and "roof" against an empty one gives -1; two empty
    // texts fall through to 0.
    if (a.isEmpty() != b.isEmpty()) {
        return a.isEmpty() ? 1 : -1;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

RowOrderService::RowOrderService(ReorderSource reorder)
    : m_reorder(std::move(reorder)) {}

QList<ComputationRow> RowOrderService::sortBySection(QList<ComputationRow> rows) {
    // The emptiness test is on the name as stored; lower-casing never empties a text.
    return sortKeyed(std::move(rows), lowerSection, nullptr, [](const Keyed& a, const Keyed& b) {
        const int bySection = compareEmptyLast(a.first, b.first);
        return bySection != 0 ? bySection < 0 : a.row.orderNumber < b.row.orderNumber;
    });
}

QList<ComputationRow> RowOrderService::sortByZone(QList<ComputationRow> rows) {
    // Rows 1 (zone A, section b), 2 (zone a, no section) and 3 (no zone) come out as 2, 1, 3 and
    // are then renumbered.
    return sortKeyed(std::move(rows), lowerZone, lowerSection, [](const Keyed& a, const Keyed& b) {
        const int byZone = compareEmptyLast(a.first, b.first);
        if (byZone != 0) {
            return byZone < 0;
        }
        if (a.second != b.second) {
            return a.second < b.second;
        }
        return a.row.orderNumber < b.row.orderNumber;
    });
}

QList<ComputationRow> RowOrderService::sortByTotal(QList<ComputationRow> rows) {
    std::vector<std::pair<double, ComputationRow>> keyed;
    keyed.reserve(static_cast<std::size_t>(rows.size()));
    for (ComputationRow& row : rows) {
        const double total = row.total();
        keyed.emplace_back(total, std::move(row));
    }
    // Rows with equal totals keep the order they were given in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<ComputationRow> sorted;
    sorted.reserve(rows.size());
    for (auto& entry : keyed) {
        sorted.append(std::move(entry.second));
    }
    return RowOrder::renumbered(std::move(sorted));
}

QList<ComputationRow> RowOrderService::sortByDescription(QList<ComputationRow> rows) {
    // compareEmptyLast is not used here, so empty descriptions come first; equal ones keep their
    // given order.
    return sortKeyed(std::move(rows), lowerDescription, nullptr,
                     [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
}

QList<ComputationRow> RowOrderService::sortByCategory(QList<ComputationRow> rows) {
    return RowOrder::renumbered(SortUtils::sortByCategory(std::move(rows)));
}

QCoro::Task<> RowOrderService::persist(QList<ComputationRow> rows) const {
    // The shared pointer stays in the coroutine frame, so the use case lives until the store call
    // ends, whatever the container holds by then.
    const std::shared_ptr<ReorderComputationRows> reorder = m_reorder();
    auto stored = reorder->call(std::move(rows));
    co_await stored;
}
