#pragma once

#include "domain/contract/item_progress.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

/// The measurement book's figures over a sheet's rows, kept in step with them as they change.
/// Following the rows after one edit reads only the rows the edit replaced, inserted or
/// removed, so a long sheet's figures follow an edit within a frame; a list that was not made
/// from the one followed before (another project's, a reload) is read whole.
///
/// The figures are those a reading of every row gives (MeasurementBook): each total, and each
/// sum of an item an edit touched, is added up again over the rows in the sheet's order, never
/// by taking a row's former amount off, so no rounding builds up over the edits.
class MeasurementBookTally {
public:
    /// Brings every figure to `rows`.
    void follow(const SharedRowList& rows);

    /// The rows not booked as measurements, in the sheet's order.
    const SharedRowList& computoRows() const;
    /// The measurements, certified or not, in the sheet's order.
    const SharedRowList& librettoRows() const;
    /// The measurements without a certificate, in the sheet's order.
    const SharedRowList& unpaidRows() const;
    double computoTotal() const { return m_computoTotal; }
    double librettoTotal() const { return m_librettoTotal; }
    double unpaidAmount() const { return m_unpaidAmount; }
    qsizetype unpaidCount() const { return m_unpaidCount; }
    /// One entry per description, by description in UTF-16 code units.
    const QList<ItemProgress>& itemProgress() const { return m_items; }

private:
    enum class Kind : quint8 { bill, certified, uncovered };
    /// What one row brings to the figures, in the row's place.
    struct Entry {
        double quantity = 0.0;
        double unitPrice = 0.0;
        qint32 item = 0;
        Kind kind = Kind::bill;
        bool extra = false;

        double amount() const { return quantity * unitPrice; }
        bool isMeasurement() const { return kind != Kind::bill; }
        /// Two entries of one item that add the same to it.
        bool addsAlike(const Entry& other) const {
            return item == other.item && quantity == other.quantity &&
                   unitPrice == other.unitPrice && extra == other.extra &&
                   isMeasurement() == other.isMeasurement();
        }
    };
    /// An item: one description and the rows that carry it.
    struct Item {
        QString description;
        qsizetype rows = 0;
        /// It stands in the sorted list.
        bool listed = false;
        ItemProgress progress{};
    };

    void readWhole(const SharedRowList& rows);
    /// Reads again the rows between the ends that `rows` shares with the rows followed.
    void readBetween(const SharedRowList& rows, SharedRowList::SameEnds same);
    Entry entryOf(const ComputationRow& row, const std::optional<qint32>& itemBefore);
    /// The item of this description, made when there is none.
    qint32 itemOf(const QString& description);
    void leave(const Entry& entry);
    void touch(qint32 item);
    /// Adds up the totals and the touched items' sums over every row, in the sheet's order.
    void addUp();
    /// Puts the touched items in the sorted list, in their new state, and forgets those no row
    /// carries any more.
    void relist();
    /// The place of the description in the sorted list, or where it would go.
    qsizetype placeOf(const QString& description) const;
    void dropDerivedLists();

    SharedRowList m_rows;
    bool m_followed = false;
    std::vector<Entry> m_entries;
    std::vector<Item> m_itemSlots;
    QHash<QString, qint32> m_itemOf;
    std::vector<qint32> m_freeSlots;
    /// The items whose sums are to be added up again, and a flag per item slot saying so (a
    /// walk over every row reads the flags, which stay in the cache where the items would not).
    std::vector<qint32> m_touched;
    std::vector<quint8> m_isTouched;
    QList<ItemProgress> m_items;
    double m_computoTotal = 0.0;
    double m_librettoTotal = 0.0;
    double m_unpaidAmount = 0.0;
    qsizetype m_unpaidCount = 0;
    // Made when first read after a change: most changes are followed by nobody who reads them.
    mutable std::optional<SharedRowList> m_computoRows;
    mutable std::optional<SharedRowList> m_librettoRows;
    mutable std::optional<SharedRowList> m_unpaidRows;
};
