#pragma once

#include "domain/entities/computation_row.h"
#include "presentation/providers/computation/order_numbers.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>

/// A sheet's rows as shared, immutable values, each with its order number kept beside it.
/// Copying the list copies one pointer and one number per row, so the state and every undo
/// snapshot share the rows a change leaves alone: a change to one row of a long sheet costs a
/// pointer per row, and a change that renumbers rows (an insert at the top, a reorder) a
/// number per row, never a copy of a row.
///
/// It reads like a list of rows, each read giving a copy with its number; a change replaces
/// whole rows or numbers and never alters what another copy of the list holds.
class SharedRowList {
public:
    /// The fields of one row as the list holds them: two lists hold the same version of a row
    /// when they hold the same pointer. The shared value's order number is always 0; the
    /// number is the list's (`orderNumberAt`), so a row that only moves stays the same value.
    using RowPointer = std::shared_ptr<const ComputationRow>;

    /// Walks the rows in order, giving each as a copy with its number.
    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = ComputationRow;
        using difference_type = std::ptrdiff_t;
        using reference = ComputationRow;
        /// `it->field` reads a copy that lives as long as the expression.
        struct pointer {
            ComputationRow row;
            const ComputationRow* operator->() const { return &row; }
        };

        const_iterator() = default;
        const_iterator(const SharedRowList* list, qsizetype at)
            : m_list(list)
            , m_at(at) {}

        reference operator*() const { return m_list->at(m_at); }
        pointer operator->() const { return pointer{m_list->at(m_at)}; }
        reference operator[](difference_type n) const { return m_list->at(m_at + n); }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_list, m_at++); }
        const_iterator& operator--() {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_list, m_at--); }
        const_iterator& operator+=(difference_type n) {
            m_at += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            m_at -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.m_at - b.m_at;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_at == b.m_at;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.m_at <=> b.m_at;
        }

    private:
        const SharedRowList* m_list = nullptr;
        qsizetype m_at = 0;
    };
    using iterator = const_iterator;
    using value_type = ComputationRow;
    using size_type = qsizetype;

    SharedRowList() = default;
    // Implicit: a plain list of rows is what loads and tests hand over.
    SharedRowList(QList<ComputationRow> rows); // NOLINT(google-explicit-constructor)
    SharedRowList(std::initializer_list<ComputationRow> rows);
    SharedRowList(const SharedRowList&) = default;
    SharedRowList& operator=(const SharedRowList&) = default;
    // A list moved from is left empty, and so takes the empty list's version.
    SharedRowList(SharedRowList&& other) noexcept;
    SharedRowList& operator=(SharedRowList&& other) noexcept;

    /// The given rows in their order, sharing what `shown` already holds: a row equal to the
    /// shown row with its identifier but for its order number is that very row, with the given
    /// number beside it. After a reload or a reordering the state and the undo history thus
    /// keep one copy of each unchanged row.
    static SharedRowList sharing(QList<ComputationRow> rows, const SharedRowList& shown);

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    /// The row at `i` with its number: a copy, its texts shared.
    ComputationRow at(qsizetype i) const;
    ComputationRow operator[](qsizetype i) const { return at(i); }
    ComputationRow first() const { return at(0); }
    ComputationRow last() const { return at(size() - 1); }
    ComputationRow constFirst() const { return first(); }
    ComputationRow constLast() const { return last(); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    /// Every field of the row at `i` but its order number, which reads 0 here, without a copy:
    /// for walks over the whole sheet that need no number (totals, searches).
    const ComputationRow& fieldsAt(qsizetype i) const { return *m_rows.at(i); }
    int orderNumberAt(qsizetype i) const { return m_numbers.at(i); }

    /// The rows' shared values in display order, for comparing two lists by row version.
    const QList<RowPointer>& rowPointers() const { return m_rows; }
    /// The rows' order numbers in display order.
    const OrderNumbers& orderNumbers() const { return m_numbers; }

    /// Names the list's content: lists with the same version hold the same pointers in the
    /// same order. Copies keep it; every change gives a new one.
    quint64 version() const { return m_version; }
    /// How many rows at the front and at the back a list shares with an earlier one.
    struct SameEnds {
        qsizetype head = 0;
        qsizetype tail = 0;
    };
    /// The rows (values and numbers) this list shares at its ends with the list of `version`, when
    /// that is this version or one of the last few it was changed from; none otherwise. A watcher
    /// that shows an earlier version compares only the rows between, so following one edited row of
    /// a long sheet does not walk the sheet.
    std::optional<SameEnds> sameEndsAs(quint64 version) const;

    /// The position of the row with this identifier, -1 when none has it.
    qsizetype indexOfId(const QString& rowId) const;

    /// The row goes in with its own order number.
    void append(ComputationRow row);
    /// `i` is clamped to 0..size().
    void insert(qsizetype i, ComputationRow row);
    void replace(qsizetype i, ComputationRow row);
    void removeAt(qsizetype i);
    /// Replaces each row whose identifier is among `rowIds` by what `change` makes of its fields
    /// (its order number aside, which it keeps), in one walk and one change; gives how many it
    /// replaced.
    template <typename Change> qsizetype replaceIds(const QSet<QString>& rowIds, Change change) {
        QList<RowPointer> rows = m_rows;
        qsizetype first = -1;
        qsizetype last = -1;
        qsizetype replaced = 0;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (rowIds.contains(m_rows.at(i)->id)) {
                rows[i] = shared(change(*m_rows.at(i)));
                first = first < 0 ? i : first;
                last = i;
                ++replaced;
            }
        }
        if (replaced > 0) {
            recordChange({.head = first, .tail = m_rows.size() - 1 - last});
            m_rows = std::move(rows);
        }
        return replaced;
    }
    /// Removes the rows with these identifiers; gives how many went.
    qsizetype removeIds(const QSet<QString>& rowIds);
    /// Removes the rows the predicate holds for, the rest keeping their values and numbers; the
    /// predicate sees each row's fields, its order number aside (it reads 0). Gives how many
    /// went.
    template <typename Predicate> qsizetype removeIf(Predicate holds) {
        QSet<QString> rowIds;
        for (qsizetype i = 0; i < size(); ++i) {
            if (holds(fieldsAt(i))) {
                rowIds.insert(fieldsAt(i).id);
            }
        }
        return removeIds(rowIds);
    }
    /// The rows at the positions `keeps` holds for, in order, each sharing its value and
    /// number with this list: a filtered copy that copies no row and reads none. It is a list
    /// of its own, derived from no other.
    template <typename Keeps> SharedRowList filteredAt(Keeps keeps) const {
        const QList<int> numbers = m_numbers.toList();
        QList<RowPointer> keptRows;
        QList<int> keptNumbers;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (keeps(i)) {
                keptRows.append(m_rows.at(i));
                keptNumbers.append(numbers.at(i));
            }
        }
        return madeOf(std::move(keptRows), keptNumbers);
    }
    /// Numbers the rows 1..n by position; only the numbers are written.
    void renumber();
    /// Whether each row's number is above the one before it, as the store orders them.
    bool numbersAscend() const;
    /// Every row numbered `number` or more takes the next number, as the store shifts the rows
    /// after one put in their place.
    void shiftNumbersFrom(int number);
    /// Gives each row the order number that the row with its identifier has in `numbered`; a
    /// row `numbered` does not hold keeps its own.
    void takeNumbersFrom(const SharedRowList& numbered);
    /// The rows in the order of the given identifiers, then the rows not named in their own
    /// order, each with its number; an identifier of no row is passed over, a repeated one
    /// counts once.
    SharedRowList arrangedBy(const QStringList& rowIds) const;

    /// The rows as a plain list (a copy of every row).
    QList<ComputationRow> toList() const;

private:
    /// Gives the list a new version after a change that kept `kept` of the rows before it.
    void recordChange(SameEnds kept);
    /// Gives the list a new version after its numbers in [first, last] changed, when any did.
    void recordNumbersChanged(qsizetype first, qsizetype last);

    struct Ancestor {
        quint64 version = 0;
        SameEnds same{};
    };
    // Enough for the few changes one operation makes before it publishes its rows (an insert
    // and a renumbering).
    static constexpr qsizetype ancestorCount = 4;
    /// A list of these rows and numbers, of the same length, with a version of its own.
    static SharedRowList madeOf(QList<RowPointer> rows, const QList<int>& numbers);
    /// The row's fields as a shared value, its number left out.
    static RowPointer shared(ComputationRow row);
    /// Each identifier's position.
    QHash<QString, qsizetype> positions() const;

    // Of the same length: a renumbering makes new numbers only (most often one run), an edit of
    // a row a new list of pointers only.
    QList<RowPointer> m_rows;
    OrderNumbers m_numbers;
    quint64 m_version = 0; // the empty list's
    std::array<Ancestor, ancestorCount> m_ancestors{};
    qsizetype m_ancestorsKept = 0;
};
