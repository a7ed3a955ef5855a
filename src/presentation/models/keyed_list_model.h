#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

/// A list model over items that each carry a key. Handing it a new list brings its views there
/// with the fewest signals: rows whose key is gone are removed, rows with a new key inserted,
/// kept rows that changed places moved (one row) or laid out anew (any other reorder), and kept
/// rows whose item changed are announced by dataChanged, one signal per run of neighbours. A
/// reload that brings the same items emits nothing.
///
/// `Item` is a default-constructible value. `keyOf` gives its key; `isSameItem` says whether a
/// view may keep what it read of an item (its `==` unless a subclass knows a cheaper test).
///
/// Only the rows between the longest run of unchanged items at the front and the one at the
/// back are looked at by key, so a change to one item of a long list costs a comparison per
/// item and no more.
template <typename Item, typename Key = QString> class KeyedListModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index,
                        CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        return itemData(m_items.at(index.row()), role);
    }

    /// The items shown, in row order.
    const QList<Item>& items() const { return m_items; }
    const Item& itemAt(qsizetype row) const { return m_items.at(row); }

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual Key keyOf(const Item& item) const = 0;
    virtual bool isSameItem(const Item& a, const Item& b) const { return a == b; }
    virtual QVariant itemData(const Item& item, int role) const = 0;

    /// Shows `next` in place of the items shown, with the signals described above. The first
    /// `sameHead` and the last `sameTail` items are known to be the ones shown (a caller that
    /// knows where a list changed saves the comparisons); the rest is compared.
    void updateItems(QList<Item> next, qsizetype sameHead = 0, qsizetype sameTail = 0);

    /// Shows `next` as another list altogether: views forget every row they had.
    void resetItems(QList<Item> next) {
        beginResetModel();
        m_items = std::move(next);
        endResetModel();
    }

    /// Every row reads anew in the given roles (all roles when none is given): for a change
    /// outside the items that alters how each of them reads.
    void refreshAll(const QList<int>& roles = {}) {
        if (!m_items.isEmpty()) {
            emit dataChanged(index(0), index(static_cast<int>(m_items.size() - 1)), roles);
        }
    }

private:
    /// The rows that differ: [head, formerEnd) of the items shown, [head, nextEnd) of the next.
    struct Span {
        qsizetype head;
        qsizetype formerEnd;
        qsizetype nextEnd;
    };

    bool keysInPlace(const QList<Item>& next, const Span& span) const;
    /// Removes, moves and inserts rows until the keys shown are those of `next`. False, with
    /// nothing changed, when a key repeats among the rows to compare.
    bool restructure(const QList<Item>& next, const Span& span);
    /// Brings the kept rows [head, head + target.size()) to the order of `target`, each row's
    /// place in the next list.
    void reorder(qsizetype head, const std::vector<qsizetype>& target);

    QList<Item> m_items;
};

template <typename Item, typename Key>
void KeyedListModel<Item, Key>::updateItems(QList<Item> next, qsizetype sameHead,
                                            qsizetype sameTail) {
    const qsizetype formerSize = m_items.size();
    const qsizetype nextSize = next.size();
    const qsizetype shorter = std::min(formerSize, nextSize);
    qsizetype head = std::clamp<qsizetype>(sameHead, 0, shorter);
    while (head < shorter && isSameItem(m_items.at(head), next.at(head))) {
        ++head;
    }
    qsizetype tail = std::clamp<qsizetype>(sameTail, 0, shorter - head);
    while (tail < shorter - head &&
           isSameItem(m_items.at(formerSize - 1 - tail), next.at(nextSize - 1 - tail))) {
        ++tail;
    }
    const Span span{head, formerSize - tail, nextSize - tail};
    if (!keysInPlace(next, span) && !restructure(next, span)) {
        resetItems(std::move(next));
        return;
    }
    // The rows now stand where `next` has them; those whose item changed read anew.
    QList<std::pair<int, int>> changed;
    for (qsizetype row = span.head; row < span.nextEnd;) {
        if (isSameItem(m_items.at(row), next.at(row))) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < span.nextEnd && !isSameItem(m_items.at(row), next.at(row))) {
            ++row;
        }
        changed.append({static_cast<int>(first), static_cast<int>(row - 1)});
    }
    m_items = std::move(next);
    for (const auto& [first, last] : changed) {
        emit dataChanged(index(first), index(last));
    }
}

template <typename Item, typename Key>
bool KeyedListModel<Item, Key>::keysInPlace(const QList<Item>& next, const Span& span) const {
    if (span.formerEnd != span.nextEnd) {
        return false;
    }
    for (qsizetype row = span.head; row < span.nextEnd; ++row) {
        if (keyOf(m_items.at(row)) != keyOf(next.at(row))) {
            return false;
        }
    }
    return true;
}

template <typename Item, typename Key>
bool KeyedListModel<Item, Key>::restructure(const QList<Item>& next, const Span& span) {
    const qsizetype head = span.head;
    QHash<Key, qsizetype> nextPlace;
    nextPlace.reserve(span.nextEnd - head);
    for (qsizetype row = head; row < span.nextEnd; ++row) {
        Key key = keyOf(next.at(row));
        if (nextPlace.contains(key)) {
            return false;
        }
        nextPlace.insert(std::move(key), row);
    }
    QSet<Key> formerKeys;
    formerKeys.reserve(span.formerEnd - head);
    for (qsizetype row = head; row < span.formerEnd; ++row) {
        const qsizetype before = formerKeys.size();
        formerKeys.insert(keyOf(m_items.at(row)));
        if (formerKeys.size() == before) {
            return false;
        }
    }

    // Removals from the back, so that the rows still to look at keep their places.
    qsizetype keptEnd = span.formerEnd;
    for (qsizetype row = span.formerEnd; row > head;) {
        if (nextPlace.contains(keyOf(m_items.at(row - 1)))) {
            --row;
            continue;
        }
        const qsizetype last = row - 1;
        while (row > head && !nextPlace.contains(keyOf(m_items.at(row - 1)))) {
            --row;
        }
        beginRemoveRows({}, static_cast<int>(row), static_cast<int>(last));
        m_items.remove(row, last - row + 1);
        keptEnd -= last - row + 1;
        endRemoveRows();
    }

    std::vector<qsizetype> target;
    target.reserve(static_cast<std::size_t>(keptEnd - head));
    for (qsizetype row = head; row < keptEnd; ++row) {
        target.push_back(nextPlace.value(keyOf(m_items.at(row))));
    }
    if (!std::is_sorted(target.begin(), target.end())) {
        reorder(head, target);
    }

    // Insertions from the front: every row before an insertion already stands in its place.
    for (qsizetype row = head; row < span.nextEnd;) {
        if (formerKeys.contains(keyOf(next.at(row)))) {
            ++row;
            continue;
        }
        const qsizetype first = row;
        while (row < span.nextEnd && !formerKeys.contains(keyOf(next.at(row)))) {
            ++row;
        }
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(row - 1));
        m_items.insert(first, row - first, Item{});
        std::copy(next.cbegin() + first, next.cbegin() + row, m_items.begin() + first);
        endInsertRows();
    }
    return true;
}

template <typename Item, typename Key>
void KeyedListModel<Item, Key>::reorder(qsizetype head, const std::vector<qsizetype>& target) {
    // order[p]: the kept row (counted from head) that ends at place p among the kept rows.
    // The targets are distinct places in the next list, so a bucket per place sorts them.
    const auto count = static_cast<qsizetype>(target.size());
    const qsizetype lowest = *std::min_element(target.begin(), target.end());
    const qsizetype highest = *std::max_element(target.begin(), target.end());
    std::vector<qsizetype> bucket(static_cast<std::size_t>(highest - lowest + 1), -1);
    for (qsizetype k = 0; k < count; ++k) {
        bucket[static_cast<std::size_t>(target[k] - lowest)] = k;
    }
    std::vector<qsizetype> order;
    order.reserve(target.size());
    for (const qsizetype k : bucket) {
        if (k >= 0) {
            order.push_back(k);
        }
    }

    // One row taken out and put back elsewhere is one move.
    qsizetype first = 0;
    while (order[first] == first) {
        ++first;
    }
    qsizetype last = count - 1;
    while (order[last] == last) {
        --last;
    }
    const auto shiftedBy = [&](qsizetype from, qsizetype to, qsizetype shift) {
        for (qsizetype p = from; p <= to; ++p) {
            if (order[p] != p + shift) {
                return false;
            }
        }
        return true;
    };
    const int top = static_cast<int>(head + first);
    const int bottom = static_cast<int>(head + last);
    if (order[last] == first && shiftedBy(first, last - 1, 1)) {
        // The row at `first` went down to `last`.
        beginMoveRows({}, top, top, {}, bottom + 1);
        m_items.move(top, bottom);
        endMoveRows();
        return;
    }
    if (order[first] == last && shiftedBy(first + 1, last, -1)) {
        // The row at `last` went up to `first`.
        beginMoveRows({}, bottom, bottom, {}, top);
        m_items.move(bottom, top);
        endMoveRows();
        return;
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<qsizetype> placeOf(order.size());
    for (qsizetype p = 0; p < count; ++p) {
        placeOf[static_cast<std::size_t>(order[p])] = p;
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& kept : before) {
        const qsizetype k = kept.row() - head;
        after.append(k >= 0 && k < count
                         ? index(static_cast<int>(head + placeOf[static_cast<std::size_t>(k)]),
                                 kept.column())
                         : kept);
    }
    const QList<Item> formerOrder = m_items.mid(head, count);
    for (qsizetype p = 0; p < count; ++p) {
        m_items[head + p] = formerOrder.at(order[p]);
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
