/*
 * Maps a sheet's header to column indexes, then turns the cells of a data line into a row.
 * ImportColumns::find cleans the header and looks up each keyword column on its own; a header
 * recognised as the application's own then overrides part of that result and sets the category and
 * band columns. The indexes and keyword lengths it leaves steer the later calls: tellsNumbers
 * weighs them against each other, and bandSection answers only when a band column is set. buildRow
 * settles category, note and texts, but leaves the numbers in their NumberCell form for the
 * caller.
 */
#include "services/imports/import_columns.h"

#include "core/l10n/app_localizations.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"
#include "services/imports/excel_import_service.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
QStringList list(std::initializer_list<const char16_t*> words) {
    QStringList out;
    for (const char16_t* word : words) {
        out << QString::fromUtf16(word);
    }
    return out;
}
// The languages the application writes its workbooks in.
const std::array<AppLocalizations, 3>& workbookLanguages() {
    static const std::array<AppLocalizations, 3> languages{
        AppLocalizations::of(QStringLiteral("en")), AppLocalizations::of(QStringLiteral("fr")),
        AppLocalizations::of(QStringLiteral("it"))};
    return languages;
}

// Header cells arrive lower-cased and trimmed, so a translated label must take the same form
// before the two are compared with ==.
QString lowered(const AppLocalizations& tr, QStringView key) {
    return tr.lookup(key).toLower().trimmed();
}

// The computation sheet's header as the application writes it: "#", the description, the
// category and, in its fifteenth and last column, the notes, all in one language. Gives the
// notes' column, or -1 for any other header.
int ownNotesColumn(const QStringList& cells) {
    constexpr int notesColumn = 14;
    // The size test comes first because it guards the reads of cells 0 and 14. It is exact: a
    // sixteenth cell, even an empty one, makes the header a foreign one.
    if (cells.size() != notesColumn + 1 || cells[0] != u"#") {
        return -1;
    }
    for (const AppLocalizations& tr : workbookLanguages()) {
        if (cells[1] == lowered(tr, u"description") &&
            cells[2] == lowered(tr, DocumentConventions::categoryHeaderKey()) &&
            cells[notesColumn] == lowered(tr, u"rowNotes")) {
            return notesColumn;
        }
    }
    return -1;
}

// The category whose label, in any of the workbook's languages, the cell holds.
std::optional<CategoryType> categoryOfLabel(QStringView cell) {
    cell = cell.trimmed();
    // A sheet without a category column gives an empty cell on each line, which leaves here
    // without a search through the labels.
    if (cell.isEmpty()) {
        return std::nullopt;
    }
    static const std::vector<std::pair<QString, CategoryType>> labels = [] {
        std::vector<std::pair<QString, CategoryType>> out;
        for (const CategoryType category :
             {CategoryType::demolition, CategoryType::newConstruction, CategoryType::customNote}) {
            for (const AppLocalizations& tr : workbookLanguages()) {
                out.emplace_back(lowered(tr, DocumentConventions::categoryLabelKey(category)),
                                 category);
            }
        }
        return out;
    }();
    for (const auto& [label, category] : labels) {
        if (cell.compare(label, Qt::CaseInsensitive) == 0) {
            return category;
        }
    }
    return std::nullopt;
}

// A custom note's description as the application writes it, "[" + note + "] " + description:
// the note and the bare description, or none when the description is not so written.
std::optional<std::pair<QString, QString>> notedDescription(const QString& description) {
    if (!description.startsWith(u'[')) {
        return std::nullopt;
    }
    // The first "] " ends the note. In "[Provisoire] Nettoyage" it stands at 11, so the note is
    // the 10 characters from 1 and the description starts at 13. "[A]B" has no such end and gives
    // none.
    const qsizetype close = description.indexOf(QStringLiteral("] "));
    if (close < 0) {
        return std::nullopt;
    }
    QString note = description.mid(1, close - 1).trimmed();
    QString bare = description.mid(close + 2).trimmed();
    // "[] Mur" has no note and "[A] " no description; either way the caller keeps the text whole,
    // brackets included.
    if (note.isEmpty() || bare.isEmpty()) {
        return std::nullopt;
    }
    return std::pair{std::move(note), std::move(bare)};
}

} // namespace

const QStringList& ImportColumns::keywords(Column column) {
    // The lists must stand in the order of Column, which indexes them. The array has count
    // entries, so category and band, which have no keywords, get empty lists.
    static const std::array<QStringList, count> table{
        list({u"description", u"désignation", u"descrizione", u"designation", u"item", u"libellé",
              u"libelle"}),
        list({u"unit price", u"prix unitaire", u"prezzo unitario", u"price", u"prix", u"prezzo",
              u"pu", u"p.u.", u"p.u"}),
        list({u"quantity", u"quantité", u"quantita", u"quantità", u"qty", u"qté", u"qte"}),
        list({u"length", u"longueur", u"lunghezza", u"long", u"l"}),
        list({u"width", u"largeur", u"larghezza", u"larg", u"w"}),
        list({u"height", u"hauteur", u"altezza", u"haut", u"h"}),
        list({u"unit", u"unité", u"unita", u"unità", u"u"}),
        list({u"notes", u"remarques", u"note", u"comments", u"commentaire", u"commenti", u"obs"}),
        list({u"section", u"catégorie", u"sezione", u"category", u"categorie", u"lot"}),
        list({u"total", u"montant", u"totale", u"amount"}),
    };
    return table[column];
}

ImportColumns ImportColumns::find(const QStringList& headerCells) {
    // Cleaned once for all ten columns: a sheet's header may run to column XFD.
    const QStringList cleaned = cleanHeader(headerCells);
    ImportColumns columns;
    // Columns are searched independently, so one cell can serve two of them: a lone "unit price"
    // is the price's by 10 characters and also the unit's by 4. The lengths kept here let
    // tellsNumbers settle such a clash.
    for (int column = 0; column < keywordCount; ++column) {
        const QStringList& words = keywords(static_cast<Column>(column));
        columns.index[column] = findCleaned(cleaned, words);
        if (columns.index[column] >= 0) {
            const QString& cell = cleaned[columns.index[column]];
            for (const QString& keyword : words) {
                if (cell.startsWith(keyword)) {
                    columns.keywordLength[column] =
                        std::max(columns.keywordLength[column], keyword.size());
                }
            }
        }
    }
    // The raw cells are tested, since cleaning drops the "#" that marks this header. It runs after
    // the keyword search so that its columns replace what the keywords found.
    if (const int notesColumn = ownNotesColumn(headerCells); notesColumn >= 0) {
        // Its category header would read as the notes in French; its bands give the sections.
        columns.index[notes] = notesColumn;
        // The whole cell's length is at least that of any keyword it starts with, so no number
        // column matched on this cell can outrank the notes.
        columns.keywordLength[notes] = headerCells[notesColumn].size();
        columns.index[category] = 2;
        columns.index[band] = 0;
        // The category header can itself match a section keyword such as "category"; left in
        // place, category labels would be taken for section names.
        columns.index[section] = -1;
    }
    return columns;
}

QStringList ImportColumns::cleanHeader(const QStringList& headerCells) {
    QStringList out;
    out.reserve(headerCells.size());
    for (const QString& cell : headerCells) {
        QString cleaned;
        for (const QChar c : cell) {
            const char16_t u = c.unicode();
            // Capitals fall outside these ranges, so the cells must already be lower-cased: "prix
            // (€)" becomes "prix", but "Prix" would become "rix".
            if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFF) || (u >= u'0' && u <= u'9') ||
                u == u'.' || u == u' ') {
                cleaned += c;
            }
        }
        // A cell cleaned down to nothing still takes its place, which keeps the indexes equal to
        // those of the original header.
        out << cleaned.trimmed();
    }
    return out;
}

int ImportColumns::findCleaned(const QStringList& cleanedCells, const QStringList& keywords) {
    // Cells form the outer loop, so the leftmost match wins whatever the order of the keywords:
    // "designation" before "description" gives 0.
    for (qsizetype i = 0; i < cleanedCells.size(); ++i) {
        if (cleanedCells[i].isEmpty()) {
            continue;
        }
        for (const QString& keyword : keywords) {
            if (cleanedCells[i].startsWith(keyword)) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

std::optional<QString>
ImportColumns::bandSection(const std::array<QStringView, count>& cells) const {
    if (!ownSheet() || !cells[description].trimmed().isEmpty()) {
        return std::nullopt;
    }
    return SheetSections::nameOfLabel(cells[band].trimmed());
}

bool ImportColumns::tellsNumbers(Column column) const {
    const auto textColumn = [this, column](Column text) {
        // A tie goes to the text column. A number column absent from the header also counts as
        // text when a text column is absent too, both being -1 with length 0.
        return index[column] == index[text] && keywordLength[text] >= keywordLength[column];
    };
    return !textColumn(description) && !textColumn(unit) && !textColumn(notes) &&
           !textColumn(section);
}

ImportedRow ImportColumns::buildRow(const QString& description,
                                    const std::array<QStringView, count>& cells,
                                    NumberCells& numbers) const {
    // Slot i belongs to numberColumns[i], not to the Column of value i; ImportRows reads the slots
    // in that same order.
    for (std::size_t i = 0; i < numberColumns.size(); ++i) {
        numbers[i] = NumberCell::of(cells[numberColumns[i]]);
    }
    ImportedRow row;
    row.description = description;
    const std::optional<CategoryType> labelled = categoryOfLabel(cells[category]);
    bool prefixed = false;
    // Under this label the category prefixes are not tried. A description without a bracketed note
    // stays as it is, and the row is still a custom note.
    if (labelled == CategoryType::customNote) {
        if (auto noted = notedDescription(description)) {
            row.customNote = std::move(noted->first);
            row.description = std::move(noted->second);
        }
    } else {
        // A prefix outranks the label: "[DEMOLIZIONE] Mur" is a demolition even when the category
        // column says new construction.
        for (const CategoryType prefixCategory :
             {CategoryType::demolition, CategoryType::newConstruction}) {
            const QString prefix = ComputationRow::categoryPrefix(prefixCategory);
            const QString bare = description.startsWith(prefix)
                                     ? description.mid(prefix.size()).trimmed()
                                     : QString();
            // Empty when the prefix is absent, but also when nothing follows it; the description
            // then stays whole and the label decides the category.
            if (!bare.isEmpty()) {
                row.category = prefixCategory;
                row.description = bare;
                prefixed = true;
                break;
            }
        }
    }
    if (!prefixed) {
        row.category = labelled.value_or(CategoryType::newConstruction);
    }
    row.unitType = ExcelImportService::_parseUnit(cells[unit]);
    // The cells are views into the line's text, so the row takes its own copies.
    row.notes = cells[notes].trimmed().toString();
    row.sectionName = cells[section].trimmed().toString();
    return row;
}
