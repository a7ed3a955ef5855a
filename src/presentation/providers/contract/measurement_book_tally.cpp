/*
 * Keeps one entry per sheet row, in row order, and one slot per distinct description, and derives
 * totals and a sorted progress list from them. follow compares the new rows with the former ones
 * and reads either everything or just the stretch between their equal ends. Reading marks the
 * affected items as touched; addUp then recomputes the totals and those items' progress, after
 * which the list is brought up to date and the marks are cleared. The filtered row lists are built
 * on demand and kept until the rows change.
 */
#include "presentation/providers/contract/measurement_book_tally.h"

#include "domain/contract/measurement_book.h"

#include <algorithm>

namespace {

// Must order as the search in placeOf does, since that search runs over lists sorted with this.
bool byDescription(const ItemProgress& a, const ItemProgress& b) {
    // QString's operator< compares UTF-16 code units.
    return a.description < b.description;
}

// Up to this many touched items are put in place one by one, each with a search and a shift of
// the list; beyond it the list is merged anew in one pass.
constexpr std::size_t itemsPlacedOneByOne = 8;

} // namespace

void MeasurementBookTally::follow(const SharedRowList& rows) {
    // The flag is needed because the first list may carry the same version as the default one held
    // before anything was followed.
    if (m_followed && rows.version() == m_rows.version()) {
        return;
    }
    std::optional<SharedRowList::SameEnds> same;
    if (m_followed) {
        // The relation holds both ways: an undo back to the rows before an edit is as cheap.
        same = rows.sameEndsAs(m_rows.version());
        if (!same) {
            same = m_rows.sameEndsAs(rows.version());
        }
    }
    if (same) {
        readBetween(rows, *same);
    } else {
        readWhole(rows);
    }
    // Replaced only after the reading, because readBetween compares against the former rows
    // through m_rows.
    m_rows = rows;
    m_followed = true;
    // The filtered lists belong to the former rows. References handed out by the getters end here.
    dropDerivedLists();
}

const SharedRowList& MeasurementBookTally::computoRows() const {
    // Built on first request. The filter's index serves both m_rows and m_entries, which follow
    // keeps the same length and order.
    if (!m_computoRows) {
        m_computoRows = m_rows.filteredAt([this](qsizetype i) {
            return !m_entries[static_cast<std::size_t>(i)].isMeasurement();
        });
    }
    return *m_computoRows;
}

const SharedRowList& MeasurementBookTally::librettoRows() const {
    if (!m_librettoRows) {
        m_librettoRows = m_rows.filteredAt(
            [this](qsizetype i) { return m_entries[static_cast<std::size_t>(i)].isMeasurement(); });
    }
    return *m_librettoRows;
}

const SharedRowList& MeasurementBookTally::unpaidRows() const {
    if (!m_unpaidRows) {
        m_unpaidRows = m_rows.filteredAt([this](qsizetype i) {
            return m_entries[static_cast<std::size_t>(i)].kind == Kind::uncovered;
        });
    }
    return *m_unpaidRows;
}

void MeasurementBookTally::readWhole(const SharedRowList& rows) {
    m_entries.clear();
    m_itemSlots.clear();
    m_itemOf.clear();
    m_freeSlots.clear();
    m_touched.clear();
    m_isTouched.clear();
    m_entries.reserve(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_entries.push_back(entryOf(rows.fieldsAt(i), std::nullopt));
        touch(m_entries.back().item);
    }
    // Must come before the slots' progress is copied into the list below, as it fills that
    // progress in. Every slot is touched here, so all are computed.
    addUp();
    // Every item is new: one sort rather than a search for each.
    m_items.clear();
    m_items.reserve(static_cast<qsizetype>(m_itemSlots.size()));
    for (Item& item : m_itemSlots) {
        item.listed = true;
        m_items.append(item.progress);
    }
    std::sort(m_items.begin(), m_items.end(), byDescription);
    for (const qint32 item : m_touched) {
        m_isTouched[static_cast<std::size_t>(item)] = 0;
    }
    m_touched.clear();
}

void MeasurementBookTally::readBetween(const SharedRowList& rows, SharedRowList::SameEnds same) {
    const auto formerSize = static_cast<qsizetype>(m_entries.size());
    const qsizetype shorter = std::min(formerSize, rows.size());
    // The clamps keep head and tail from overlapping in the shorter list. With 10 former rows, 11
    // new ones, head 4 and tail 6, the former stretch is 4..4 (empty) and the new one 4..5: one
    // row was inserted at 4.
    const qsizetype head = std::clamp<qsizetype>(same.head, 0, shorter);
    const qsizetype tail = std::clamp<qsizetype>(same.tail, 0, shorter - head);
    const qsizetype formerEnd = formerSize - tail;
    const qsizetype nextEnd = rows.size() - tail;
    const QList<SharedRowList::RowPointer>& before = m_rows.rowPointers();
    const QList<SharedRowList::RowPointer>& after = rows.rowPointers();
    if (formerEnd == nextEnd) {
        // Rows replaced in place (an edit, a certificate's stamps) or only renumbered: a row
        // that is the same value adds what it added.
        for (qsizetype p = head; p < nextEnd; ++p) {
            if (before.at(p) == after.at(p)) {
                continue;
            }
            Entry& was = m_entries[static_cast<std::size_t>(p)];
            const Entry now = entryOf(*after.at(p), was.item);
            if (!now.addsAlike(was)) {
                touch(was.item);
                touch(now.item);
            }
            // entryOf has already counted the new row, so the former one is uncounted before `was`
            // is overwritten. With the same item the two cancel out.
            --m_itemSlots[static_cast<std::size_t>(was.item)].rows;
            was = now;
        }
    } else {
        // The former rows are uncounted before the new ones are counted. An item that drops to
        // zero here keeps its slot until relist, so a new row with its description finds it again.
        for (qsizetype p = head; p < formerEnd; ++p) {
            leave(m_entries[static_cast<std::size_t>(p)]);
        }
        std::vector<Entry> inserted;
        inserted.reserve(static_cast<std::size_t>(nextEnd - head));
        for (qsizetype p = head; p < nextEnd; ++p) {
            inserted.push_back(entryOf(*after.at(p), std::nullopt));
            touch(inserted.back().item);
        }
        const auto from = m_entries.begin() + head;
        m_entries.erase(from, m_entries.begin() + formerEnd);
        m_entries.insert(m_entries.begin() + head, inserted.cbegin(), inserted.cend());
    }
    addUp();
    relist();
}

MeasurementBookTally::Entry MeasurementBookTally::entryOf(const ComputationRow& row,
                                                          const std::optional<qint32>& itemBefore) {
    // The accounting flag decides first: a row without it counts as bill even if it has a
    // certificate key.
    Entry entry{.quantity = row.quantity(),
                .unitPrice = row.unitPrice,
                .kind = !row.isAccounting ? Kind::bill
                        : row.salId       ? Kind::certified
                                          : Kind::uncovered,
                .extra = row.isExtra};
    // An edit mostly keeps the description: no look-up then.
    const bool sameItem =
        itemBefore &&
        m_itemSlots[static_cast<std::size_t>(*itemBefore)].description == row.description;
    entry.item = sameItem ? *itemBefore : itemOf(row.description);
    // The count rises with each call, so each result must be stored as an entry and uncounted once
    // when that entry goes.
    ++m_itemSlots[static_cast<std::size_t>(entry.item)].rows;
    return entry;
}

qint32 MeasurementBookTally::itemOf(const QString& description) {
    if (const auto found = m_itemOf.constFind(description); found != m_itemOf.cend()) {
        return *found;
    }
    qint32 slot = 0;
    if (!m_freeSlots.empty()) {
        // A freed slot is reused rather than erased, so the slot indexes held by the other entries
        // stay valid. relist has already reset it.
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<qint32>(m_itemSlots.size());
        m_itemSlots.emplace_back();
        m_isTouched.push_back(0);
    }
    m_itemSlots[static_cast<std::size_t>(slot)].description = description;
    m_itemOf.insert(description, slot);
    return slot;
}

void MeasurementBookTally::leave(const Entry& entry) {
    --m_itemSlots[static_cast<std::size_t>(entry.item)].rows;
    touch(entry.item);
}

void MeasurementBookTally::touch(qint32 item) {
    quint8& touched = m_isTouched[static_cast<std::size_t>(item)];
    // The flag keeps an item from entering the list twice, however many of its rows change.
    if (touched == 0) {
        touched = 1;
        m_touched.push_back(item);
    }
}

void MeasurementBookTally::addUp() {
    // Touched items restart from zero, since the loop below adds up all their rows and not just
    // the changed ones.
    for (const qint32 item : m_touched) {
        Item& slot = m_itemSlots[static_cast<std::size_t>(item)];
        slot.progress = ItemProgress{.description = slot.description};
    }
    const bool itemsTouched = !m_touched.empty();
    double computo = 0.0;
    double libretto = 0.0;
    double unpaid = 0.0;
    qsizetype unpaidCount = 0;
    // The totals are summed afresh over all entries, so rounding errors don't pile up from edit to
    // edit. Bill rows of 10 and 5 and a measurement of 6 under one description give planned 15 and
    // executed 6.
    for (const Entry& entry : m_entries) {
        const double amount = entry.amount();
        if (entry.kind == Kind::bill) {
            computo += amount;
        } else {
            libretto += amount;
            if (entry.kind == Kind::uncovered) {
                unpaid += amount;
                ++unpaidCount;
            }
        }
        if (!itemsTouched || m_isTouched[static_cast<std::size_t>(entry.item)] == 0) {
            continue;
        }
        ItemProgress& item = m_itemSlots[static_cast<std::size_t>(entry.item)].progress;
        if (entry.kind == Kind::bill) {
            item.plannedQuantity += entry.quantity;
            // With several bill rows for one description, the last in sheet order sets the price.
            item.unitPrice = entry.unitPrice;
        } else {
            item.executedQuantity += entry.quantity;
        }
        item.isExtra = item.isExtra || entry.extra;
    }
    // The percentage needs both full sums, so it waits until all rows are added.
    for (const qint32 item : m_touched) {
        ItemProgress& progress = m_itemSlots[static_cast<std::size_t>(item)].progress;
        progress.percent =
            MeasurementBook::itemPercent(progress.plannedQuantity, progress.executedQuantity);
    }
    m_computoTotal = computo;
    m_librettoTotal = libretto;
    m_unpaidAmount = unpaid;
    m_unpaidCount = unpaidCount;
}

void MeasurementBookTally::relist() {
    if (m_touched.size() <= itemsPlacedOneByOne) {
        for (const qint32 item : m_touched) {
            Item& slot = m_itemSlots[static_cast<std::size_t>(item)];
            // An item without rows leaves the list; one that was not listed needs nothing, its
            // slot is freed below.
            if (slot.rows == 0) {
                if (slot.listed) {
                    m_items.removeAt(placeOf(slot.description));
                }
            } else if (slot.listed) {
                m_items[placeOf(slot.description)] = slot.progress;
            } else {
                m_items.insert(placeOf(slot.description), slot.progress);
                slot.listed = true;
            }
        }
    } else {
        // The untouched items keep their order; the touched ones, sorted, are merged in.
        std::vector<quint8> leaving(static_cast<std::size_t>(m_items.size()), 0);
        QList<ItemProgress> arriving;
        for (const qint32 item : m_touched) {
            Item& slot = m_itemSlots[static_cast<std::size_t>(item)];
            if (slot.listed) {
                // Positions are only marked here, as removing at once would shift the places found
                // for the items that follow.
                leaving[static_cast<std::size_t>(placeOf(slot.description))] = 1;
            }
            slot.listed = slot.rows > 0;
            if (slot.listed) {
                arriving.append(slot.progress);
            }
        }
        std::sort(arriving.begin(), arriving.end(), byDescription);
        QList<ItemProgress> merged;
        merged.reserve(m_items.size() + arriving.size());
        auto next = arriving.cbegin();
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (leaving[static_cast<std::size_t>(i)] != 0) {
                continue;
            }
            const ItemProgress& kept = m_items.at(i);
            // With A, C, D listed, C leaving and B, E arriving: A is kept, C skipped, B placed
            // before D, and E added by the loop after this one.
            while (next != arriving.cend() && byDescription(*next, kept)) {
                merged.append(*next++);
            }
            merged.append(kept);
        }
        while (next != arriving.cend()) {
            merged.append(*next++);
        }
        m_items = std::move(merged);
    }
    for (const qint32 item : m_touched) {
        m_isTouched[static_cast<std::size_t>(item)] = 0;
        Item& slot = m_itemSlots[static_cast<std::size_t>(item)];
        // Slots are freed only now, because the searches above still needed their descriptions.
        // The look-up entry goes first, as the reset clears the description it is found by.
        if (slot.rows == 0) {
            // No row carries the description any more: its slot serves the next new one.
            m_itemOf.remove(slot.description);
            slot = Item{};
            m_freeSlots.push_back(item);
        }
    }
    m_touched.clear();
}

qsizetype MeasurementBookTally::placeOf(const QString& description) const {
    // For a listed description this is its own position, otherwise the one where it belongs: in A,
    // C both B and C give 1. The caller must know which case it has.
    const auto place = std::lower_bound(
        m_items.cbegin(), m_items.cend(), description,
        [](const ItemProgress& item, const QString& wanted) { return item.description < wanted; });
    return place - m_items.cbegin();
}

void MeasurementBookTally::dropDerivedLists() {
    m_computoRows.reset();
    m_librettoRows.reset();
    m_unpaidRows.reset();
}
