#pragma once

#include "domain/entities/computation_row.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>

/// A sheet's rows as shared, immutable values. Copying the list copies one pointer per row, so
/// the state and every undo snapshot share the rows a change leaves alone: a change to one row
/// of a long sheet costs a pointer per row, not a copy of every row.
///
/// It reads like a list of rows; a change replaces whole rows and never alters one that another
/// copy of the list holds.
class SharedRowList {
public:
    /// One row as the list holds it: two lists hold the same version of a row when they hold
    /// the same pointer.
    using RowPointer = std::shared_ptr<const ComputationRow>;

private:
    using Slot = RowPointer;
    using Slots = QList<Slot>;

public:
    /// Walks the rows themselves, not their pointers.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ComputationRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const ComputationRow*;
        using reference = const ComputationRow&;

        const_iterator() = default;
        explicit const_iterator(Slots::const_iterator at)
            : m_at(at) {}

        reference operator*() const { return **m_at; }
        pointer operator->() const { return m_at->get(); }
        reference operator[](difference_type n) const { return **(m_at + n); }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        const_iterator& operator--() {
            --m_at;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_at--); }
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
            return (a.m_at - b.m_at) <=> 0;
        }

    private:
        Slots::const_iterator m_at{};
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
    /// shown row with its identifier is that very row, and one that differs from it only in its
    /// order number is a copy of it with the new number, its texts shared. After a reload or a
    /// reordering the state and the undo history thus keep one copy of each unchanged row.
    static SharedRowList sharing(QList<ComputationRow> rows, const SharedRowList& shown);

    qsizetype size() const { return m_slots.size(); }
    bool isEmpty() const { return m_slots.isEmpty(); }
    const ComputationRow& operator[](qsizetype i) const { return *m_slots[i]; }
    const ComputationRow& at(qsizetype i) const { return *m_slots.at(i); }
    const ComputationRow& first() const { return *m_slots.first(); }
    const ComputationRow& last() const { return *m_slots.last(); }
    const ComputationRow& constFirst() const { return first(); }
    const ComputationRow& constLast() const { return last(); }
    const_iterator begin() const { return const_iterator(m_slots.cbegin()); }
    const_iterator end() const { return const_iterator(m_slots.cend()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    /// The rows' pointers in display order, for comparing two lists by row version.
    const QList<RowPointer>& rowPointers() const { return m_slots; }

    /// Names the list's content: lists with the same version hold the same pointers in the
    /// same order. Copies keep it; every change gives a new one.
    quint64 version() const { return m_version; }
    /// How many rows at the front and at the back a list shares with an earlier one.
    struct SameEnds {
        qsizetype head = 0;
        qsizetype tail = 0;
    };
    /// The rows this list shares at its ends with the list of `version`, when that is this
    /// version or one of the last few it was changed from; none otherwise. A watcher that
    /// shows an earlier version compares only the rows between, so following one edited row
    /// of a long sheet does not walk the sheet.
    std::optional<SameEnds> sameEndsAs(quint64 version) const;

    /// The position of the row with this identifier, -1 when none has it.
    qsizetype indexOfId(const QString& rowId) const;

    void append(ComputationRow row);
    /// `i` is clamped to 0..size().
    void insert(qsizetype i, ComputationRow row);
    void replace(qsizetype i, ComputationRow row);
    void removeAt(qsizetype i);
    /// Removes every row the predicate holds for; gives how many went.
    template <typename Predicate> qsizetype removeIf(Predicate matches) {
        Slots kept;
        kept.reserve(m_slots.size());
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < m_slots.size(); ++i) {
            if (matches(*m_slots.at(i))) {
                first = first < 0 ? i : first;
                last = i;
            } else {
                kept.append(m_slots.at(i));
            }
        }
        if (first < 0) {
            return 0;
        }
        const qsizetype removed = m_slots.size() - kept.size();
        recordChange({.head = first, .tail = m_slots.size() - 1 - last});
        m_slots = std::move(kept);
        return removed;
    }
    /// Numbers the rows 1..n by position; only a row whose number changes is replaced.
    void renumber();
    /// Gives each row the order number that the row with its identifier has in `numbered`; a
    /// row `numbered` does not hold keeps its own.
    void takeNumbersFrom(const SharedRowList& numbered);
    /// The rows in the order of the given identifiers, then the rows not named in their own
    /// order; an identifier of no row is passed over, a repeated one counts once.
    SharedRowList arrangedBy(const QStringList& rowIds) const;

    /// The rows as a plain list (a copy of every row).
    QList<ComputationRow> toList() const;

private:
    /// Gives the list a new version after a change that kept `kept` of the rows before it.
    void recordChange(SameEnds kept);

    struct Ancestor {
        quint64 version = 0;
        SameEnds same{};
    };
    // Enough for the few changes one operation makes before it publishes its rows (an insert
    // and a renumbering).
    static constexpr qsizetype ancestorCount = 4;
    /// `candidate` itself when it equals `row`, a copy of it with the row's number when that is
    /// all they differ in, else a new slot for `row`.
    static Slot reuse(const Slot& candidate, ComputationRow row);
    /// Each identifier's position.
    QHash<QString, qsizetype> positions() const;

    Slots m_slots;
    quint64 m_version = 0; // the empty list's
    std::array<Ancestor, ancestorCount> m_ancestors{};
    qsizetype m_ancestorsKept = 0;
};
