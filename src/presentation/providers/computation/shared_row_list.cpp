/*
 * Keeps a sheet's rows as shared immutable objects, with their order numbers apart in m_numbers,
 * so copies of a list share the rows an edit leaves alone. Rows go in through shared(), which
 * zeroes the number, and come out through at() or toList(), which put it back. A change in place
 * gives the list a new version and records how many rows at each end it left as they were;
 * sameEndsAs answers from that short history. Lists built by sharing, madeOf and arrangedBy start
 * with a fresh version and no history.
 */
#include "presentation/providers/computation/shared_row_list.h"

#include "domain/entities/row_order.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Versions are never reused, so one version names one content for the whole run.
quint64 nextVersion() {
    // Atomic, so lists made on different threads get different versions. The first one given is 1,
    // which leaves 0 for a moved-from list.
    static std::atomic<quint64> last{0};
    return ++last;
}

// The undo history keeps each list as it is: a list copied for a change is copied at its
// exact size, never with room to grow.
template <typename T> void insertExactly(QList<T>& list, qsizetype at, T item) {
    // Inserting x at 1 into [a, b] reserves 3 places and fills them with a, x, b. The position
    // must lie in 0..size; insert() clamps it beforehand.
    QList<T> next;
    next.reserve(list.size() + 1);
    for (qsizetype i = 0; i < at; ++i) {
        next.append(list.at(i));
    }
    next.append(std::move(item));
    for (qsizetype i = at; i < list.size(); ++i) {
        next.append(list.at(i));
    }
    list = std::move(next);
}

} // namespace

SharedRowList::SharedRowList(QList<ComputationRow> rows)
    : m_version(nextVersion()) {
    QList<int> numbers;
    numbers.reserve(rows.size());
    m_rows.reserve(rows.size());
    for (ComputationRow& row : rows) {
        // The number must be read before shared() takes the row and zeroes it.
        numbers.append(row.orderNumber);
        m_rows.append(shared(std::move(row)));
    }
    m_numbers = OrderNumbers(numbers);
}

SharedRowList::SharedRowList(std::initializer_list<ComputationRow> rows)
    : SharedRowList(QList<ComputationRow>(rows)) {}

// The source ends as an empty list with version 0, so it cannot pass for the content it gave away.
// Its ancestor entries may stay, since a kept count of 0 puts them out of reach.
SharedRowList::SharedRowList(SharedRowList&& other) noexcept
    : m_rows(std::exchange(other.m_rows, {}))
    , m_numbers(std::exchange(other.m_numbers, {}))
    , m_version(std::exchange(other.m_version, 0))
    , m_ancestors(other.m_ancestors)
    , m_ancestorsKept(std::exchange(other.m_ancestorsKept, 0)) {}

SharedRowList& SharedRowList::operator=(SharedRowList&& other) noexcept {
    if (this != &other) {
        m_rows = std::exchange(other.m_rows, {});
        m_numbers = std::exchange(other.m_numbers, {});
        m_version = std::exchange(other.m_version, 0);
        m_ancestors = other.m_ancestors;
        m_ancestorsKept = std::exchange(other.m_ancestorsKept, 0);
    }
    return *this;
}

SharedRowList::RowPointer SharedRowList::shared(ComputationRow row) {
    // With the number out of the shared object, renumbering leaves the row objects untouched, and
    // rows that differ only in number compare equal.
    row.orderNumber = 0;
    return std::make_shared<const ComputationRow>(std::move(row));
}

ComputationRow SharedRowList::at(qsizetype i) const {
    // Copying a row copies references to its texts, not the texts.
    ComputationRow row = *m_rows.at(i);
    row.orderNumber = m_numbers.at(i);
    return row;
}

// Gives the count of unchanged rows at the head and tail since that version, or nothing when the
// version is not among the ancestors still kept.
std::optional<SharedRowList::SameEnds> SharedRowList::sameEndsAs(quint64 version) const {
    if (version == m_version) {
        // The whole list counts as head and none as tail, so no row is counted twice.
        return SameEnds{.head = m_rows.size(), .tail = 0};
    }
    for (qsizetype i = 0; i < m_ancestorsKept; ++i) {
        if (m_ancestors[i].version == version) {
            return m_ancestors[i].same;
        }
    }
    return std::nullopt;
}

// Must run once per change, while m_version still names the content before it. Example with 10
// rows: replacing row 2 keeps {2, 7}; replacing row 6 then keeps {6, 3}, and the older entry
// shrinks to {2, 3}.
void SharedRowList::recordChange(SameEnds kept) {
    // What an earlier version still shares is what it shared before and this change kept.
    for (qsizetype i = 0; i < m_ancestorsKept; ++i) {
        SameEnds& same = m_ancestors[i].same;
        same.head = std::min(same.head, kept.head);
        same.tail = std::min(same.tail, kept.tail);
    }
    m_ancestorsKept = std::min(m_ancestorsKept + 1, ancestorCount);
    // Moves the entries one place back to free slot 0 for the newest; when the history is full,
    // the oldest is overwritten. The ranges overlap, hence move_backward.
    std::move_backward(m_ancestors.begin(), m_ancestors.begin() + m_ancestorsKept - 1,
                       m_ancestors.begin() + m_ancestorsKept);
    m_ancestors[0] = Ancestor{.version = m_version, .same = kept};
    m_version = nextVersion();
}

void SharedRowList::recordNumbersChanged(qsizetype first, qsizetype last) {
    // One new version for the whole change, not one per row.
    if (first >= 0) {
        // With 5 rows and new numbers at positions 1 to 3, head is 1 and tail is 5 - 1 - 3 = 1.
        recordChange({.head = first, .tail = m_rows.size() - 1 - last});
    }
}

SharedRowList SharedRowList::sharing(QList<ComputationRow> rows, const SharedRowList& shown) {
    const QHash<QString, qsizetype> at = shown.positions();
    SharedRowList result;
    result.m_version = nextVersion();
    QList<int> numbers;
    numbers.reserve(rows.size());
    result.m_rows.reserve(rows.size());
    for (ComputationRow& row : rows) {
        numbers.append(row.orderNumber);
        // The rows in shown hold 0 as their number, so this one must too before the comparison, or
        // an unchanged row would not be recognised and shared.
        row.orderNumber = 0;
        const auto found = at.constFind(row.id);
        if (found != at.cend() && *shown.m_rows.at(*found) == row) {
            result.m_rows.append(shown.m_rows.at(*found));
        } else {
            result.m_rows.append(std::make_shared<const ComputationRow>(std::move(row)));
        }
    }
    result.m_numbers = OrderNumbers(numbers);
    return result;
}

// The rows must already carry order number 0, as shared() leaves them, and numbers must have one
// entry per row; neither is checked.
SharedRowList SharedRowList::madeOf(QList<RowPointer> rows, const QList<int>& numbers) {
    SharedRowList made;
    made.m_version = nextVersion();
    made.m_rows = std::move(rows);
    made.m_numbers = OrderNumbers(numbers);
    return made;
}

QHash<QString, qsizetype> SharedRowList::positions() const {
    QHash<QString, qsizetype> at;
    at.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // If an id occurs twice the later position wins, whereas indexOfId gives the first.
        at.insert(m_rows.at(i)->id, i);
    }
    return at;
}

qsizetype SharedRowList::indexOfId(const QString& rowId) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->id == rowId) {
            return i;
        }
    }
    return -1;
}

void SharedRowList::append(ComputationRow row) {
    insert(m_rows.size(), std::move(row));
}

void SharedRowList::insert(qsizetype i, ComputationRow row) {
    // In a list of 4, -3 becomes 0 and 99 becomes 4.
    const qsizetype at = std::clamp<qsizetype>(i, 0, m_rows.size());
    // Counted on the list before the insertion: at 1 in 4 rows, head is 1 and tail 3. The other
    // rows keep their numbers; shiftNumbersFrom is what makes room for a number.
    recordChange({.head = at, .tail = m_rows.size() - at});
    QList<int> numbers = m_numbers.toList();
    numbers.insert(at, row.orderNumber);
    m_numbers = OrderNumbers(numbers);
    insertExactly(m_rows, at, shared(std::move(row)));
}

void SharedRowList::replace(qsizetype i, ComputationRow row) {
    recordChange({.head = i, .tail = m_rows.size() - 1 - i});
    // An edit that keeps the number leaves the numbers shared.
    if (m_numbers.at(i) != row.orderNumber) {
        QList<int> numbers = m_numbers.toList();
        numbers[i] = row.orderNumber;
        m_numbers = OrderNumbers(numbers);
    }
    // A new object takes the place of the old one, which stays unchanged for any copy of the list
    // that still holds it.
    m_rows.replace(i, shared(std::move(row)));
}

// Later rows keep their numbers: removing the middle of 1, 2, 3 leaves 1, 3 until renumber()
// closes the gap.
void SharedRowList::removeAt(qsizetype i) {
    recordChange({.head = i, .tail = m_rows.size() - 1 - i});
    QList<int> numbers = m_numbers.toList();
    numbers.removeAt(i);
    m_numbers = OrderNumbers(numbers);
    m_rows.removeAt(i);
}

qsizetype SharedRowList::removeIds(const QSet<QString>& rowIds) {
    const QList<int> numbers = m_numbers.toList();
    QList<RowPointer> keptRows;
    QList<int> keptNumbers;
    keptRows.reserve(m_rows.size());
    keptNumbers.reserve(m_rows.size());
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (rowIds.contains(m_rows.at(i)->id)) {
            first = first < 0 ? i : first;
            last = i;
        } else {
            keptRows.append(m_rows.at(i));
            keptNumbers.append(numbers.at(i));
        }
    }
    // Returning before recordChange keeps the version when no id matched.
    if (first < 0) {
        return 0;
    }
    const qsizetype removed = m_rows.size() - keptRows.size();
    // Removing positions 1 and 3 of 6 rows gives head 1 and tail 2; the surviving row between them
    // counts as changed.
    recordChange({.head = first, .tail = m_rows.size() - 1 - last});
    keptRows.squeeze();
    m_rows = std::move(keptRows);
    m_numbers = OrderNumbers(keptNumbers);
    return removed;
}

void SharedRowList::renumber() {
    const OrderNumbers renumbered = OrderNumbers::oneTo(m_rows.size());
    // A list already numbered 1..n keeps its version.
    if (m_numbers == renumbered) {
        return;
    }
    const QList<int> numbers = m_numbers.toList();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // RowOrder::numberAt must agree with OrderNumbers::oneTo, or the recorded range would not
        // match the numbers set below.
        if (numbers.at(i) != RowOrder::numberAt(i)) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    m_numbers = renumbered;
    recordNumbersChanged(first, last);
}

bool SharedRowList::numbersAscend() const {
    return m_numbers.ascend();
}

// Numbers 1, 2, 3, 4 shifted from 3 become 1, 2, 4, 5, which frees 3. Each number is tested by
// itself, so the rows need not be in ascending order.
void SharedRowList::shiftNumbersFrom(int number) {
    QList<int> numbers = m_numbers.toList();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers.at(i) >= number) {
            ++numbers[i];
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first >= 0) {
        m_numbers = OrderNumbers(numbers);
        recordNumbersChanged(first, last);
    }
}

void SharedRowList::takeNumbersFrom(const SharedRowList& numbered) {
    const QHash<QString, qsizetype> at = numbered.positions();
    const QList<int> given = numbered.m_numbers.toList();
    QList<int> numbers = m_numbers.toList();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const auto found = at.constFind(m_rows.at(i)->id);
        // A row unknown to the other list keeps its own number.
        if (found == at.cend()) {
            continue;
        }
        const int number = given.at(*found);
        if (numbers.at(i) != number) {
            numbers[i] = number;
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first >= 0) {
        m_numbers = OrderNumbers(numbers);
        recordNumbersChanged(first, last);
    }
}

// Numbers travel with their rows: a, b, c numbered 1, 2, 3 and arranged by [c, a] give c, a, b
// numbered 3, 1, 2. Unknown ids are skipped, a repeated id counts once, and rows not named follow
// in their present order.
SharedRowList SharedRowList::arrangedBy(const QStringList& rowIds) const {
    const QHash<QString, qsizetype> at = positions();
    const QList<int> numbers = m_numbers.toList();
    QList<bool> placed(m_rows.size(), false);
    QList<int> arrangedNumbers;
    arrangedNumbers.reserve(m_rows.size());
    SharedRowList arranged;
    arranged.m_version = nextVersion();
    arranged.m_rows.reserve(m_rows.size());
    const auto take = [&](qsizetype i) {
        placed[i] = true;
        arranged.m_rows.append(m_rows.at(i));
        arrangedNumbers.append(numbers.at(i));
    };
    for (const QString& rowId : rowIds) {
        const auto found = at.constFind(rowId);
        if (found != at.cend() && !placed.at(*found)) {
            take(*found);
        }
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (!placed.at(i)) {
            take(i);
        }
    }
    arranged.m_numbers = OrderNumbers(arrangedNumbers);
    return arranged;
}

QList<ComputationRow> SharedRowList::toList() const {
    // Expanded once, because at() would search the runs again for each row.
    const QList<int> numbers = m_numbers.toList();
    QList<ComputationRow> rows;
    rows.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        ComputationRow& row = rows.emplaceBack(*m_rows.at(i));
        row.orderNumber = numbers.at(i);
    }
    return rows;
}
