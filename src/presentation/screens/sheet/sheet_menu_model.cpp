/*
 * Presents the sheet's menu as a flat list model built from one constant table of headers, entries
 * and dividers. The table is filtered by width into the shown lines, while availability, ticks and
 * changing glyphs are worked out from the current state whenever a view reads them. Setters
 * therefore store the new state first and then announce it, and views read it back through data().
 * A width change alters the set of lines and resets the model; the other changes leave the rows in
 * place.
 */
#include "presentation/screens/sheet/sheet_menu_model.h"

#include "presentation/app/app_container.h"

#include <algorithm>

namespace {
// Copies a zero-terminated UTF-16 literal into a QString, which keeps the table below short.
QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}
} // namespace

// The whole menu in display order, built on the first call and shared by every model. An entry's
// value is what code matches on, while its label is a translation key unless fixedLabel is set.
// Designated initialisers must follow the declaration order of Line's fields, so a new field has
// to be placed accordingly in each line that sets it.
const QList<SheetMenuModel::Line>& SheetMenuModel::allLines() {
    using K = Kind;
    using R = Rule;
    static const QList<Line> lines{
        {.kind = K::header, .label = text(u"Elenco Prezzi"), .fixedLabel = true},
        {.kind = K::entry,
         .value = text(u"price_list"),
         .label = text(u"openPriceList"),
         .glyph = text(u"priceCheck")},
        {.kind = K::entry,
         .value = text(u"paste_elenco"),
         .label = text(u"pasteFromElenco"),
         .glyph = text(u"clipboard")},
        {.kind = K::divider},
        {.kind = K::header, .label = text(u"menuDocuments")},
        {.kind = K::entry,
         .value = text(u"preview"),
         .label = text(u"preview"),
         .glyph = text(u"eye")},
        {.kind = K::entry,
         .value = text(u"summary"),
         .label = text(u"summary"),
         .glyph = text(u"pieChart"),
         .rule = R::oneRow},
        {.kind = K::divider},
        {.kind = K::header, .label = text(u"Export"), .fixedLabel = true},
        {.kind = K::entry,
         .value = text(u"pdf"),
         .label = text(u"exportPdf"),
         .glyph = text(u"pdf"),
         .rule = R::pdfIdle},
        {.kind = K::entry,
         .value = text(u"excel"),
         .label = text(u"exportExcel"),
         .glyph = text(u"table"),
         .rule = R::excelIdle},
        {.kind = K::divider},
        {.kind = K::header, .label = text(u"Import & Templates"), .fixedLabel = true},
        {.kind = K::entry,
         .value = text(u"import_csv"),
         .label = text(u"importBOQ"),
         .glyph = text(u"upload"),
         .teal = true},
        {.kind = K::entry,
         .value = text(u"save_template"),
         .label = text(u"saveAsTemplate"),
         .glyph = text(u"save"),
         .rule = R::oneRow},
        {.kind = K::entry,
         .value = text(u"load_template"),
         .label = text(u"loadTemplate"),
         .glyph = text(u"openFile")},
        {.kind = K::divider},
        {.kind = K::header, .label = text(u"menuSearchSort")},
        {.kind = K::entry,
         .value = text(u"search"),
         .label = text(u"searchComputation"),
         .glyph = text(u"search")},
        {.kind = K::entry,
         .value = text(u"autogroup"),
         .label = text(u"autoGroupSections"),
         .glyph = text(u"checkBox"),
         .teal = true},
        {.kind = K::entry,
         .value = text(u"sort_zone"),
         .label = text(u"sortByZone"),
         .glyph = text(u"place"),
         .rule = R::twoRows,
         .wideOnly = true},
        {.kind = K::entry,
         .value = text(u"sort_section"),
         .label = text(u"section"),
         .glyph = text(u"folder"),
         .rule = R::twoRows},
        {.kind = K::entry,
         .value = text(u"sort_category"),
         .label = text(u"sortByCategory"),
         .glyph = text(u"label"),
         .rule = R::twoRows},
        {.kind = K::entry,
         .value = text(u"sort_name"),
         .label = text(u"sortByDescription"),
         .glyph = text(u"sortAZ"),
         .rule = R::twoRows},
        {.kind = K::entry,
         .value = text(u"sort_total"),
         .label = text(u"sortByTotal"),
         .glyph = text(u"money"),
         .rule = R::twoRows},
        {.kind = K::divider},
        {.kind = K::header, .label = text(u"menuActions")},
        {.kind = K::entry,
         .value = text(u"bulk"),
         .label = text(u"selectAll"),
         .glyph = text(u"checklist"),
         .rule = R::oneRow},
        {.kind = K::entry,
         .value = text(u"clear"),
         .label = text(u"clearAll"),
         .glyph = text(u"sweep"),
         .rule = R::oneRow,
         .danger = true},
    };
    return lines;
}

SheetMenuModel::SheetMenuModel(QObject* parent)
    : SheetMenuModel(AppContainer::current(), parent) {}

SheetMenuModel::SheetMenuModel(AppContainer& container, QObject* parent)
    : QAbstractListModel(parent)
    , m_container(&container)
    , m_texts(container.trProvider()) {
    // The texts are replaced before the signal goes out, because views read the labels again while
    // dataChanged is being emitted. Passing this as the context ends the connection with the
    // model.
    connect(&container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            [this] {
                m_texts = m_container->trProvider();
                if (!m_lines.isEmpty()) {
                    emit dataChanged(index(0), index(int(m_lines.size()) - 1), {labelRole});
                }
            });
    // No reset is signalled here, since no view can be attached before the constructor returns.
    rebuild();
}

// Refills the shown lines from the table. Once views are attached it must run between
// beginResetModel and endResetModel, as setCompact does, because the row count changes: 29 lines
// when wide, 28 when compact, where sorting by zone is left out.
void SheetMenuModel::rebuild() {
    m_lines.clear();
    for (const Line& line : allLines()) {
        if (!(m_compact && line.wideOnly)) {
            m_lines.append(line);
        }
    }
}

int SheetMenuModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is one of the lines, and lines have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

// QML delegates bind to these names, so renaming one breaks them at run time without a compile
// error. Several differ from their constants, such as "available" for enabledRole.
QHash<int, QByteArray> SheetMenuModel::roleNames() const {
    return {{kindRole, "kind"},
            {valueRole, "value"},
            {labelRole, "label"},
            {glyphRole, "glyph"},
            {dangerRole, "danger"},
            {tealRole, "teal"},
            {checkableRole, "hasCheckBox"},
            {checkedRole, "ticked"},
            {enabledRole, "available"}};
}

// Decides from the current state whether a line can be chosen; headers and dividers never can.
// With one row on the sheet, "clear" is available but "sort_name" is not, as sorting needs two
// rows. An export entry is closed only while its own export runs, so Excel can start during a PDF
// export.
bool SheetMenuModel::enabled(const Line& line) const {
    if (line.kind != Kind::entry) {
        return false;
    }
    switch (line.rule) {
    case Rule::always:
        return true;
    case Rule::oneRow:
        return m_sheetRows >= 1;
    case Rule::twoRows:
        return m_sheetRows >= 2;
    case Rule::pdfIdle:
        return !m_pdfRunning;
    case Rule::excelIdle:
        return !m_excelRunning;
    }
    return false;
}

// Two entries show their state through the glyph: search switches to the "off" icon while the
// search is shown, and autogroup shows an empty box while grouping is off. The table holds the
// opposite state's glyph for each.
QString SheetMenuModel::glyphOf(const Line& line) const {
    if (line.value == u"search" && m_searchShown) {
        return QStringLiteral("searchOff");
    }
    if (line.value == u"autogroup" && !m_grouping) {
        return QStringLiteral("checkBoxOff");
    }
    return line.glyph;
}

QVariant SheetMenuModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Line& line = m_lines.at(index.row());
    switch (role) {
    case kindRole:
        return line.kind == Kind::header    ? QStringLiteral("header")
               : line.kind == Kind::divider ? QStringLiteral("divider")
                                            : QStringLiteral("entry");
    case valueRole:
        return line.value;
    case Qt::DisplayRole:
    case labelRole:
        // Fixed labels are shown as written in every language, and a divider's empty label is
        // never looked up as a key.
        return line.fixedLabel || line.label.isEmpty() ? line.label : m_texts.lookup(line.label);
    case glyphRole:
        return glyphOf(line);
    case dangerRole:
        return line.danger;
    case tealRole:
        return line.teal;
    case checkableRole:
        return line.value == u"autogroup";
    case checkedRole:
        return line.value == u"autogroup" && m_grouping;
    case enabledRole:
        return enabled(line);
    default:
        return {};
    }
}

// The flag changes before the rebuild, which reads it, and both happen inside the reset so that
// views drop their old indexes. compactChanged follows the reset, so its handlers already see the
// new lines.
void SheetMenuModel::setCompact(bool compact) {
    if (compact == m_compact) {
        return;
    }
    beginResetModel();
    m_compact = compact;
    rebuild();
    endResetModel();
    emit compactChanged();
}

// Tells views to read the state-dependent roles again for all lines, which is simpler than
// tracking which entries a change touches. The rows stay the same, so no reset is needed. The
// guard avoids a range ending at row -1, while stateChanged is emitted even for an empty list.
void SheetMenuModel::announceState() {
    if (!m_lines.isEmpty()) {
        emit dataChanged(index(0), index(int(m_lines.size()) - 1),
                         {glyphRole, checkedRole, enabledRole});
    }
    emit stateChanged();
}

// Each change of the count is announced, even from 5 to 6, where no entry's availability differs.
// An unchanged count emits nothing.
void SheetMenuModel::setSheetRowCount(int count) {
    if (count != m_sheetRows) {
        m_sheetRows = count;
        announceState();
    }
}

void SheetMenuModel::setSearchShown(bool shown) {
    if (shown != m_searchShown) {
        m_searchShown = shown;
        announceState();
    }
}

void SheetMenuModel::setGrouping(bool on) {
    if (on != m_grouping) {
        m_grouping = on;
        announceState();
    }
}

void SheetMenuModel::setPdfRunning(bool running) {
    if (running != m_pdfRunning) {
        m_pdfRunning = running;
        announceState();
    }
}

void SheetMenuModel::setExcelRunning(bool running) {
    if (running != m_excelRunning) {
        m_excelRunning = running;
        announceState();
    }
}

// Counts the entries shown at the current width, without headers and dividers: 18 when wide, 17
// when compact.
int SheetMenuModel::entryCount() const {
    return int(std::count_if(m_lines.cbegin(), m_lines.cend(),
                             [](const Line& line) { return line.kind == Kind::entry; }));
}

QStringList SheetMenuModel::values() const {
    QStringList out;
    for (const Line& line : m_lines) {
        if (line.kind == Kind::entry) {
            out.append(line.value);
        }
    }
    return out;
}

// Searches the shown lines only, so "sort_zone" is reported as unavailable in a compact menu
// however many rows there are. An unknown value gives false as well.
bool SheetMenuModel::isEnabled(const QString& value) const {
    const auto line = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                   [&](const Line& l) { return l.value == value; });
    return line != m_lines.cend() && enabled(*line);
}
