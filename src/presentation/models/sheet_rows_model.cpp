/*
 * Keeps the sheet's rows for the views in step with the computation notifier, filtered by a search
 * and split into sections with subtotals. A change of the sheet enters through showRows, which
 * first tries to replace rows in place, falls back to showAll, and then announces rows whose order
 * number changed. m_sheetRows, m_sheetIndex and m_sections are brought up to date before the base
 * class gets the new rows, because data() reads them as soon as a view asks. Selection and
 * expansion are kept by row id, so they outlast edits, moves and searches.
 */
#include "presentation/models/sheet_rows_model.h"

#include "core/enums/calc_mode.h"
#include "core/enums/unit_type.h"
#include "core/utils/number_formatter.h"
#include "domain/contract/measurement_book.h"
#include "domain/entities/sheet_sections.h"
#include "presentation/app/app_container.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"

#include <algorithm>
#include <cmath>

namespace {

// An unset value becomes an invalid variant, which QML sees as undefined, so a row without a
// length differs from one with a length of 0.
QVariant optionalNumber(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// 2 gives "×2" and 1.5 gives "×1.5". A factor of 1 changes nothing and gives no text, and neither
// does 0 or a negative one.
QString multiplierText(double multiplier) {
    if (multiplier <= 0.0 || multiplier == 1.0) {
        return {};
    }
    return u'×' + RowFieldTexts::plainNumber(multiplier);
}

// What reads the row's order number, which the sheet keeps beside the row's value.
const QList<int> numberRoles{
    SheetRowsModel::orderNumberRole,
    SheetRowsModel::orderTextRole,
    SheetRowsModel::accessibleNameRole,
};

// Announced together when a section's ends, its subtotal or the grouping changes. A new role that
// reads m_sections has to join them, or the views would keep its old value.
const QList<int> sectionRoles{
    SheetRowsModel::sectionHeaderRole, SheetRowsModel::sectionSubtotalRole,
    SheetRowsModel::subtotalRole,      SheetRowsModel::subtotalTextRole,
    SheetRowsModel::subtotalLabelRole,
};

} // namespace

// Without a container the model stays empty and follows nothing. With one, currency and texts are
// taken before followSheet brings in the rows, since views may read amounts and labels right then.
SheetRowsModel::SheetRowsModel(QObject* parent)
    : KeyedListModel(parent)
    , m_container(AppContainer::instance()) {
    if (m_container) {
        followCurrency();
        followLanguage();
        followCertificates();
        followSheet();
        // Connected here and not inside followSheet, which runs again for each new notifier and
        // would add a connection every time.
        connect(m_container, &AppContainer::computationNotifierChanged, this,
                &SheetRowsModel::followSheet);
    }
}

SheetRowsModel::SheetRowsModel(AppContainer& container, QObject* parent)
    : KeyedListModel(parent)
    , m_container(&container) {
    followCurrency();
    followLanguage();
    followCertificates();
    followSheet();
    connect(m_container, &AppContainer::computationNotifierChanged, this,
            &SheetRowsModel::followSheet);
}

void SheetRowsModel::followSheet() {
    // The former sheet may still finish an operation on its own rows: none of it shows here.
    disconnect(m_sheetChanges);
    m_sheet = &m_container->computationNotifierProvider();
    m_sheetChanges = connect(m_sheet, &StateNotifierBase::changed, this,
                             [this] { showRows(m_sheet->state().rows); });
    const int formerCount = count();
    const int formerSheetCount = sheetCount();
    m_sheetRows = m_sheet->state().rows;
    QList<SharedRowList::RowPointer> shown = filtered();
    // The sections are counted before the reset, so that a view asking for strips or subtotals
    // during it gets those of the new sheet.
    m_sections = sectionsOf(shown);
    resetItems(std::move(shown));
    afterRowsChanged(formerCount, formerSheetCount);
}

void SheetRowsModel::followCurrency() {
    m_currency = m_container->activeCurrencyProvider();
    connect(&m_container->projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            [this] {
                // Other changes of the project's configuration arrive here too, so the currency is
                // compared first. The roles refreshed are those formatted with m_currency; a new
                // one of that kind has to be added.
                const CurrencyType currency = m_container->activeCurrencyProvider();
                if (currency != m_currency) {
                    m_currency = currency;
                    refreshAll(
                        {amountTextRole, accessibleNameRole, unitPriceInputRole, subtotalTextRole});
                }
            });
}

void SheetRowsModel::followLanguage() {
    m_texts = m_container->trProvider();
    connect(&m_container->languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            [this] {
                // The texts are replaced before the refresh, because views read the two roles back
                // through them once these are announced.
                m_texts = m_container->trProvider();
                refreshAll({subtotalLabelRole, certificateTextRole});
            });
}

void SheetRowsModel::followCertificates() {
    connect(&m_container->certificateNumbersProvider(), &CertificateNumbers::changed, this, [this] {
        refreshAll({certificateLabelRole, certificateTextRole});
    });
}

void SheetRowsModel::showRows(const SharedRowList& rows) {
    if (rows.version() == m_sheetRows.version()) {
        return; // another part of the state changed
    }
    // Where one list was made from the other, their shared ends need no comparing. The
    // relation holds both ways, so an undo back to the rows before an edit is as cheap.
    std::optional<SharedRowList::SameEnds> same = rows.sameEndsAs(m_sheetRows.version());
    if (!same) {
        same = m_sheetRows.sameEndsAs(rows.version());
    }
    // m_sheetRows is switched before any view is told, since order numbers are read from it; the
    // former list is kept for the comparisons below.
    const SharedRowList former = std::exchange(m_sheetRows, rows);
    const SharedRowList::SameEnds known = same.value_or(SharedRowList::SameEnds{});
    if (former.size() != rows.size() || !showReplacements(former, known.head, known.tail)) {
        // The shown rows' ends match the sheet's only while nothing is hidden.
        showAll(searching() ? 0 : known.head, searching() ? 0 : known.tail);
    }
    announceNumberChanges(former, known);
}

// Handles edits that leave each row in its place, and returns false for anything else: a changed
// id, another section, or a row that enters or leaves the search result. The first loop only
// looks, so a refusal leaves items and sections untouched for showAll. Both lists must have the
// same size, as they are compared place by place. Ids and counts stay the same on success, so the
// selection needs no refresh.
bool SheetRowsModel::showReplacements(const SharedRowList& former, qsizetype head, qsizetype tail) {
    const QList<SharedRowList::RowPointer>& before = former.rowPointers();
    const QList<SharedRowList::RowPointer>& after = m_sheetRows.rowPointers();
    QList<qsizetype> replaced;
    for (qsizetype p = head; p < after.size() - tail; ++p) {
        if (before.at(p) == after.at(p)) {
            continue;
        }
        const ComputationRow& was = *before.at(p);
        const ComputationRow& now = *after.at(p);
        if (was.id != now.id || was.sectionName != now.sectionName) {
            return false;
        }
        if (searching() && matchesSearch(was, m_query) != matchesSearch(now, m_query)) {
            return false;
        }
        replaced.append(p);
    }

    // The sections stand where they stood; only the subtotals of the edited rows move.
    QList<qsizetype> subtotalRows;
    QList<SharedRowList::RowPointer> next = searching() ? items() : after;
    for (const qsizetype p : std::as_const(replaced)) {
        const ComputationRow& now = *after.at(p);
        if (searching()) {
            // m_sheetIndex is ascending, so a binary search turns the sheet place into the shown
            // one. With sheet places 1, 4 and 7 shown, the row at 4 is replaced at shown place 1.
            const auto place = std::lower_bound(m_sheetIndex.cbegin(), m_sheetIndex.cend(), p);
            if (place == m_sheetIndex.cend() || *place != p) {
                continue; // hidden before and after
            }
            next[place - m_sheetIndex.cbegin()] = after.at(p);
        }
        // The subtotal takes just the difference: when a row goes from 100 to 130, a subtotal of
        // 500 becomes 530 without adding up the section again. This happens before updateItems, so
        // that no view reads the old sum.
        const double change = now.total() - before.at(p)->total();
        if (change == 0.0 || now.sectionName.isEmpty()) {
            continue;
        }
        if (const auto section = m_sections.find(now.sectionName); section != m_sections.end()) {
            section->subtotal += change;
            subtotalRows.append(section->lastRow);
        }
    }
    if (searching()) {
        updateItems(std::move(next));
    } else {
        updateItems(std::move(next), head, tail);
    }
    // The subtotal strip stands on the section's last row, which may not be the edited one and so
    // needs its own signal.
    if (m_grouping) {
        for (const qsizetype row : std::as_const(subtotalRows)) {
            announceRow(row, sectionRoles);
        }
    }
    return true;
}

// Collects the rows that match the search and their sheet places: entry k of m_sheetIndex belongs
// to shown row k. Going through the sheet in order keeps the index ascending, which the binary
// searches rely on. Without a search it stays empty, as shown and sheet places are the same.
QList<SharedRowList::RowPointer> SheetRowsModel::filtered() {
    m_sheetIndex.clear();
    if (!searching()) {
        return m_sheetRows.rowPointers();
    }
    QList<SharedRowList::RowPointer> shown;
    const QList<SharedRowList::RowPointer>& all = m_sheetRows.rowPointers();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (matchesSearch(*all.at(i), m_query)) {
            shown.append(all.at(i));
            m_sheetIndex.append(i);
        }
    }
    return shown;
}

// Filters and counts afresh, for rows added, removed or moved and for another search. The two
// numbers say how many shown rows at each end the caller knows to be unchanged.
void SheetRowsModel::showAll(qsizetype sameHead, qsizetype sameTail) {
    const int formerCount = count();
    const int formerSheetCount = sheetCount();
    QList<SharedRowList::RowPointer> next = filtered();
    // Counted before the views hear of the rows, so that a row inserted reads its place.
    const Sections former = std::exchange(m_sections, sectionsOf(next));
    updateItems(std::move(next), sameHead, sameTail);
    announceSectionChanges(former);
    afterRowsChanged(formerCount, formerSheetCount);
}

void SheetRowsModel::afterRowsChanged(int formerCount, int formerSheetCount) {
    if (count() != formerCount || sheetCount() != formerSheetCount) {
        emit countChanged();
    }
    // Checked even when the counts stand, since an exchange of rows can change whether all the
    // shown ones are selected.
    refreshSelection();
}

// Indexes the sections of the given rows by name. During a search these are the shown rows, so a
// subtotal covers only what is shown. The end rows are kept by id as well as by position, because
// positions shift when rows are inserted while ids still tell which row carried a strip.
SheetRowsModel::Sections SheetRowsModel::sectionsOf(const QList<SharedRowList::RowPointer>& rows) {
    const SheetSections counted = SheetSections::of(
        rows.size(), [&rows](qsizetype i) -> const ComputationRow& { return *rows.at(i); });
    Sections sections;
    sections.reserve(counted.sections().size());
    for (const SheetSections::Section& section : counted.sections()) {
        sections.insert(section.name, Section{
                                          .firstId = rows.at(section.firstRow)->id,
                                          .lastId = rows.at(section.lastRow)->id,
                                          .firstRow = section.firstRow,
                                          .lastRow = section.lastRow,
                                          .subtotal = section.subtotal,
                                      });
    }
    return sections;
}

// Finds the rows whose header or subtotal strip appears, goes or changes, by comparing each
// section's end rows and subtotal with the former ones. If row d is added behind a, b and c, both
// c and d are announced: c loses the subtotal strip and d gets it. Without grouping no row has a
// strip, and setGrouping refreshes them all when it is turned on.
void SheetRowsModel::announceSectionChanges(const Sections& former) {
    if (!m_grouping) {
        return;
    }
    QSet<QString> ids;
    for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) {
        const auto was = former.constFind(it.key());
        if (was == former.cend()) {
            ids << it->firstId << it->lastId;
            continue;
        }
        if (was->firstId != it->firstId) {
            ids << was->firstId << it->firstId;
        }
        if (was->lastId != it->lastId) {
            ids << was->lastId << it->lastId;
        } else if (was->subtotal != it->subtotal) {
            ids << it->lastId;
        }
    }
    // The end rows of a section that is gone may live on in another one and must drop their
    // strips.
    for (auto was = former.cbegin(); was != former.cend(); ++was) {
        if (!m_sections.contains(was.key())) {
            ids << was->firstId << was->lastId;
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    // The rows that head or close a section now are known; a row that lost its strip is
    // looked for among the shown rows.
    QList<qsizetype> rows;
    QSet<QString> unplaced = ids;
    for (const Section& section : std::as_const(m_sections)) {
        for (const auto& [id, row] : {std::pair{section.firstId, section.firstRow},
                                      std::pair{section.lastId, section.lastRow}}) {
            // remove() succeeds only once per id, so a section of a single row is listed once
            // although that row is both first and last.
            if (unplaced.remove(id)) {
                rows.append(row);
            }
        }
    }
    for (qsizetype row = 0; !unplaced.isEmpty() && row < items().size(); ++row) {
        if (unplaced.remove(itemAt(row)->id)) {
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    for (const qsizetype row : std::as_const(rows)) {
        announceRow(row, sectionRoles);
    }
}

// Positions outside the shown rows are ignored, so callers can pass the -1 of a hidden row or a
// drop slot behind the last row unchecked.
void SheetRowsModel::announceRow(qsizetype row, const QList<int>& roles) {
    if (row >= 0 && row < items().size()) {
        const QModelIndex at = index(static_cast<int>(row));
        emit dataChanged(at, at, roles);
    }
}

// Null for a row without a section, which callers must allow for. The pointer leads into
// m_sections and must not be kept across a change to it.
const SheetRowsModel::Section* SheetRowsModel::sectionOf(const ComputationRow& row) const {
    if (row.sectionName.isEmpty()) {
        return nullptr;
    }
    const auto found = m_sections.constFind(row.sectionName);
    return found == m_sections.cend() ? nullptr : &*found;
}

bool SheetRowsModel::matchesSearch(const ComputationRow& row, const QString& query) {
    // The full description ends with the description itself.
    return row.fullDescription().contains(query, Qt::CaseInsensitive);
}

void SheetRowsModel::setSearchQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    showAll();
    emit searchQueryChanged();
}

void SheetRowsModel::setGrouping(bool grouping) {
    if (grouping == m_grouping) {
        return;
    }
    m_grouping = grouping;
    // Grouping changes neither the rows nor their order, so announcing the strips is enough.
    refreshAll(sectionRoles);
    emit groupingChanged();
}

// Marks the row before which a drop would land. -1 stands for no slot, and lower numbers are
// brought to it. A slot equal to the row count marks no row, since dropBeforeRole compares it with
// row positions.
void SheetRowsModel::setDropSlot(int slot) {
    slot = std::max(slot, -1);
    if (slot == m_dropSlot) {
        return;
    }
    const int former = std::exchange(m_dropSlot, slot);
    announceRow(former, {dropBeforeRole});
    announceRow(slot, {dropBeforeRole});
    emit dropSlotChanged();
}

// Answers the roles that depend on a row's position and leaves the rest to the base class;
// itemData receives only the row's value and could not tell them.
QVariant SheetRowsModel::data(const QModelIndex& index, int role) const {
    if (role == dropBeforeRole) {
        return index.isValid() && m_dropSlot >= 0 && index.row() == m_dropSlot;
    }
    if (numberRoles.contains(role) &&
        checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return numberedData(*itemAt(index.row()), numberOfShown(index.row()), role);
    }
    return KeyedListModel::data(index, role);
}

// Turns a shown position into the sheet's order number. The row found at the expected place is
// compared by pointer, since shown rows and sheet can differ during an update; in that case the
// whole sheet is searched. A row no longer on the sheet gets 0.
int SheetRowsModel::numberOfShown(int shownRow) const {
    const SharedRowList::RowPointer& row = itemAt(shownRow);
    const QList<SharedRowList::RowPointer>& sheet = m_sheetRows.rowPointers();
    qsizetype at = shownRow;
    if (searching()) {
        at = shownRow < m_sheetIndex.size() ? m_sheetIndex.at(shownRow) : -1;
    }
    if (at >= 0 && at < sheet.size() && sheet.at(at) == row) {
        return m_sheetRows.orderNumberAt(at);
    }
    // Only while the shown rows are being brought to a new sheet, row by row.
    at = sheet.indexOf(row);
    return at >= 0 ? m_sheetRows.orderNumberAt(at) : 0;
}

QVariant SheetRowsModel::numberedData(const ComputationRow& row, int number, int role) const {
    switch (role) {
    case orderNumberRole:
        return number;
    case orderTextRole:
        return QStringLiteral("#%1").arg(number);
    case accessibleNameRole:
        // One arg() call fills all three places at once; with chained calls, a "%3" inside a
        // description would be filled in as well.
        return QStringLiteral("Row %1: %2, %3")
            .arg(QString::number(number), row.description,
                 NumberFormatter::formatCurrency(row.total(), m_currency));
    default:
        return {};
    }
}

// Tells the views about rows whose order number changed although their value did not, which
// comparing row pointers alone cannot show.
void SheetRowsModel::announceNumberChanges(const SharedRowList& former,
                                           SharedRowList::SameEnds same) {
    if (m_sheetRows.orderNumbers().isSharedWith(former.orderNumbers())) {
        return; // no number changed
    }
    // The numbers the rows between the shared ends had, by row value: a row that kept its
    // value and moved or took another number is announced; a new value was read anew already.
    const qsizetype formerEnd = std::max(same.head, former.size() - same.tail);
    QHash<const ComputationRow*, int> numberWas;
    numberWas.reserve(formerEnd - same.head);
    for (qsizetype i = same.head; i < formerEnd; ++i) {
        numberWas.insert(former.rowPointers().at(i).get(), former.orderNumberAt(i));
    }
    QList<qsizetype> renumbered;
    for (qsizetype i = same.head; i < m_sheetRows.size() - same.tail; ++i) {
        const auto was = numberWas.constFind(m_sheetRows.rowPointers().at(i).get());
        if (was == numberWas.cend() || *was == m_sheetRows.orderNumberAt(i)) {
            continue;
        }
        // A row the search hides has no shown place and is passed over.
        if (!searching()) {
            renumbered.append(i);
        } else if (const auto place =
                       std::lower_bound(m_sheetIndex.cbegin(), m_sheetIndex.cend(), i);
                   place != m_sheetIndex.cend() && *place == i) {
            renumbered.append(place - m_sheetIndex.cbegin());
        }
    }
    // One signal per run of neighbours.
    for (qsizetype k = 0; k < renumbered.size();) {
        // Places 2, 3, 4 and 7 give two signals, one for 2 to 4 and one for 7.
        qsizetype end = k + 1;
        while (end < renumbered.size() && renumbered.at(end) == renumbered.at(end - 1) + 1) {
            ++end;
        }
        emit dataChanged(index(static_cast<int>(renumbered.at(k))),
                         index(static_cast<int>(renumbered.at(end - 1))), numberRoles);
        k = end;
    }
}

// Gives -1 outside the shown rows. If a search shows sheet rows 1 and 4, shown row 1 gives 4.
int SheetRowsModel::sheetIndexOf(int shownRow) const {
    if (shownRow < 0 || shownRow >= count()) {
        return -1;
    }
    return searching() ? static_cast<int>(m_sheetIndex.at(shownRow)) : shownRow;
}

int SheetRowsModel::shownIndexOf(const QString& rowId) const {
    for (qsizetype row = 0; row < items().size(); ++row) {
        if (itemAt(row)->id == rowId) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

QString SheetRowsModel::rowIdAt(int shownRow) const {
    return shownRow >= 0 && shownRow < count() ? itemAt(shownRow)->id : QString();
}

// Works out the id order of the whole sheet after shown row `from` is dropped into gap `to`,
// without moving anything itself. Gaps run from 0 to the number of shown rows. Hidden rows keep
// their places: with A, B, C and D on the sheet and B hidden, dropping A into gap 3 gives C, B, D,
// A. An empty list means an invalid position or a drop that changes nothing.
QStringList SheetRowsModel::reorderedIds(int from, int to) const {
    const int shown = count();
    if (from < 0 || from >= shown || to < 0 || to > shown) {
        return {};
    }
    // Taking the row out moves the later gaps up by one: row 0 dropped into gap 2 ends at position
    // 1. Gaps `from` and `from` + 1 therefore both leave the row where it is.
    if (to > from) {
        --to;
    }
    if (to == from) {
        return {};
    }
    QStringList shownIds;
    shownIds.reserve(shown);
    for (const SharedRowList::RowPointer& row : items()) {
        shownIds.append(row->id);
    }
    shownIds.move(from, to);
    QStringList all;
    all.reserve(m_sheetRows.size());
    for (const SharedRowList::RowPointer& row : m_sheetRows.rowPointers()) {
        all.append(row->id);
    }
    // The shown rows fill the places the shown rows had, in their new order.
    for (int k = 0; k < shown; ++k) {
        all[sheetIndexOf(k)] = shownIds.at(k);
    }
    return all;
}

// The upper half of a row gives the gap before it, the rest the gap after: in row 3 of height 40,
// an offset of 10 gives slot 3 and 20 gives slot 4. Outside the rows, aboveRows decides between
// the first gap and the last.
int SheetRowsModel::dropSlotAt(int shownRow, double offsetInRow, double rowHeight,
                               bool aboveRows) const {
    if (shownRow < 0 || shownRow >= count()) {
        return aboveRows ? 0 : count();
    }
    return offsetInRow < rowHeight / 2 ? shownRow : shownRow + 1;
}

// Turns a gap among the shown rows into one of the sheet. With sheet rows 1 and 4 shown, slots 0,
// 1 and 2 give 1, 4 and 5: the last gap lies right behind the last shown row, not at the sheet's
// end.
int SheetRowsModel::sheetSlotOf(int shownSlot) const {
    if (shownSlot >= 0 && shownSlot < count()) {
        return sheetIndexOf(shownSlot);
    }
    return count() == 0 ? sheetCount() : sheetIndexOf(count() - 1) + 1;
}

void SheetRowsModel::setSelected(const QString& rowId, bool selected) {
    // Deselecting already takes place in this test, as remove() reports whether the id was there;
    // selecting is only tested here and done below.
    const bool changed = selected ? !m_selected.contains(rowId) : m_selected.remove(rowId);
    if (!changed) {
        return;
    }
    if (selected) {
        m_selected.insert(rowId);
    }
    announceRow(shownIndexOf(rowId), {selectedRole});
    refreshSelection();
}

void SheetRowsModel::toggleSelectShown() {
    // With all shown rows selected, the whole selection goes, hidden rows included; otherwise the
    // shown rows are added to what is already selected.
    if (allShownSelected()) {
        m_selected.clear();
    } else {
        for (const SharedRowList::RowPointer& row : items()) {
            m_selected.insert(row->id);
        }
    }
    refreshAll({selectedRole});
    refreshSelection();
}

void SheetRowsModel::clearSelection() {
    if (m_selected.isEmpty()) {
        return;
    }
    m_selected.clear();
    refreshAll({selectedRole});
    refreshSelection();
}

// Ids of rows that have left the sheet can remain in m_selected, so they are sifted out here. The
// result follows the sheet's order, not the order of selecting, and includes selected rows the
// search hides.
QStringList SheetRowsModel::selectedLiveIds() const {
    QStringList ids;
    if (m_selected.isEmpty()) {
        return ids;
    }
    for (const SharedRowList::RowPointer& row : m_sheetRows.rowPointers()) {
        if (m_selected.contains(row->id)) {
            ids.append(row->id);
        }
    }
    return ids;
}

// Emits only when the number of live selected rows or the flag for all shown rows differs. The
// flag is false when no row is shown, since all_of alone would be true for an empty list.
void SheetRowsModel::refreshSelection() {
    int live = 0;
    bool allShown = false;
    if (!m_selected.isEmpty()) {
        live = static_cast<int>(selectedLiveIds().size());
        allShown = !items().isEmpty() &&
                   std::all_of(items().cbegin(), items().cend(),
                               [this](const auto& row) { return m_selected.contains(row->id); });
    }
    if (live != m_selectedLive || allShown != m_allShownSelected) {
        m_selectedLive = live;
        m_allShownSelected = allShown;
        emit selectionChanged();
    }
}

void SheetRowsModel::toggleExpanded(const QString& rowId) {
    // remove() tells whether the row was expanded, so a second call undoes the first.
    if (!m_expanded.remove(rowId)) {
        m_expanded.insert(rowId);
    }
    announceRow(shownIndexOf(rowId), {expandedRole});
}

QHash<int, QByteArray> SheetRowsModel::roleNames() const {
    return {
        {rowIdRole, "rowId"},
        {orderNumberRole, "orderNumber"},
        {descriptionRole, "description"},
        {categoryRole, "category"},
        {categoryLockedRole, "categoryLocked"},
        {customNoteRole, "customNote"},
        {multiplierRole, "multiplier"},
        {lengthRole, "length"},
        {widthRole, "width"},
        {heightRole, "height"},
        {unitPriceRole, "unitPrice"},
        {sectionNameRole, "sectionName"},
        {manualQuantityRole, "manualQuantity"},
        {unitTypeRole, "unitType"},
        {zoneIdRole, "zoneId"},
        {zoneNameRole, "zoneName"},
        {calcModeRole, "calcMode"},
        {notesRole, "notes"},
        {isLinkedToPriceRole, "isLinkedToPrice"},
        {quantityRole, "quantity"},
        {totalRole, "total"},
        {orderTextRole, "orderText"},
        {amountTextRole, "amountText"},
        {quantityTextRole, "quantityText"},
        {multiplierTextRole, "multiplierText"},
        {hasNegativeMultiplierRole, "hasNegativeMultiplier"},
        {hasNotesRole, "hasNotes"},
        {sectionLabelRole, "sectionLabel"},
        {accessibleNameRole, "accessibleName"},
        {certifiedRole, "certified"},
        {certificateLabelRole, "certificateLabel"},
        {certificateTextRole, "certificateText"},
        {multiplierInputRole, "multiplierInput"},
        {lengthInputRole, "lengthInput"},
        {widthInputRole, "widthInput"},
        {heightInputRole, "heightInput"},
        {unitPriceInputRole, "unitPriceInput"},
        {manualQuantityInputRole, "manualQuantityInput"},
        {sectionHeaderRole, "sectionHeader"},
        {sectionSubtotalRole, "sectionSubtotal"},
        {subtotalRole, "subtotal"},
        {subtotalTextRole, "subtotalText"},
        {subtotalLabelRole, "subtotalLabel"},
        {dropBeforeRole, "dropBefore"},
        {selectedRole, "selected"},
        {expandedRole, "expanded"},
    };
}

// Besides the row's value this reads state of the model, such as currency, texts, sections and
// selection. A role that depends on such state has to be announced when the state changes, as the
// follow methods and setters do.
QVariant SheetRowsModel::itemData(const SharedRowList::RowPointer& pointer, int role) const {
    const ComputationRow& row = *pointer;
    switch (role) {
    case rowIdRole:
        return row.id;
    case descriptionRole:
        return row.description;
    case categoryRole:
        return toString(row.category);
    case categoryLockedRole:
        return row.categoryLocked;
    case customNoteRole:
        return row.customNote.value_or(QString());
    case multiplierRole:
        return row.multiplier;
    case lengthRole:
        return optionalNumber(row.length);
    case widthRole:
        return optionalNumber(row.width);
    case heightRole:
        return optionalNumber(row.height);
    case unitPriceRole:
        return row.unitPrice;
    case sectionNameRole:
        return row.sectionName;
    case manualQuantityRole:
        return optionalNumber(row.manualQuantity);
    case unitTypeRole:
        return toString(row.unitType);
    case zoneIdRole:
        return row.zoneId;
    case zoneNameRole:
        return row.zoneName;
    case calcModeRole:
        return toString(row.calcMode);
    case notesRole:
        return row.notes;
    case isLinkedToPriceRole:
        return row.isLinkedToPrice();
    case quantityRole:
        return row.quantity();
    case totalRole:
        return row.total();
    case amountTextRole:
        return NumberFormatter::formatValue(m_currency, row.total());
    case quantityTextRole:
        return NumberFormatter::formatQuantity(row.quantity()) + u' ' + label(row.unitType);
    case multiplierTextRole:
        return multiplierText(row.multiplier);
    case hasNegativeMultiplierRole:
        return row.multiplier < 0.0;
    case hasNotesRole:
        return !row.notes.isEmpty();
    case sectionLabelRole:
        return SheetSections::label(row.sectionName);
    // Unlike multiplierText, this keeps 0 and negative factors readable: -1 gives "-1.0".
    case multiplierInputRole:
        return RowFieldTexts::multiplier(row.multiplier);
    case lengthInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.length);
    case widthInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.width);
    case heightInputRole:
        return NumberFormatter::formatDimensionForDisplay(row.height);
    case unitPriceInputRole:
        return RowFieldTexts::price(m_currency, row.unitPrice);
    case manualQuantityInputRole:
        return RowFieldTexts::manualQuantity(row.manualQuantity);
    // Both strip roles need grouping, while the subtotal itself is answered either way. A section
    // of one row carries both strips on that row.
    case sectionHeaderRole: {
        const Section* section = m_grouping ? sectionOf(row) : nullptr;
        return section != nullptr && section->firstId == row.id;
    }
    case sectionSubtotalRole: {
        const Section* section = m_grouping ? sectionOf(row) : nullptr;
        return section != nullptr && section->lastId == row.id;
    }
    case subtotalRole: {
        const Section* section = sectionOf(row);
        return section != nullptr ? section->subtotal : 0.0;
    }
    case subtotalTextRole: {
        const Section* section = sectionOf(row);
        return section != nullptr ? NumberFormatter::formatCurrency(section->subtotal, m_currency)
                                  : QString();
    }
    case subtotalLabelRole:
        return row.sectionName.isEmpty() ? QString()
                                         : m_texts.subtotalBeforeMargin() + QStringLiteral(": ") +
                                               SheetSections::label(row.sectionName);
    case certifiedRole:
        return MeasurementBook::isCertified(row);
    case certificateLabelRole:
        return row.salId ? m_container->certificateNumbersProvider().labelOf(*row.salId)
                         : QString();
    // The label goes into the translated sentence in place of {sal}, so each language can put it
    // where its wording needs it.
    case certificateTextRole:
        return row.salId ? AppLocalizations::fill(
                               m_texts.lookup(u"certifiedBy"),
                               {{u"{sal}",
                                 m_container->certificateNumbersProvider().labelOf(*row.salId)}})
                         : QString();
    case selectedRole:
        return m_selected.contains(row.id);
    case expandedRole:
        return m_expanded.contains(row.id);
    default:
        return {};
    }
}
