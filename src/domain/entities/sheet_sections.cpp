/*
 * A single walk over the rows groups them by section name, adds up their totals and marks where
 * bands stand, so later queries are lookups by row position. Each row keeps an index into the
 * section list, which the header, footer and subtotal queries follow. Labels are separate: one
 * table, indexed by the category's value, serves both directions of translation.
 */
#include "domain/entities/sheet_sections.h"

#include "core/enums/item_category.h"

#include <QHash>

#include <array>

namespace {

// Indexed by ItemCategory, in declaration order.
constexpr std::array<const char16_t*, 15> sectionLabels{
    u"Maçonnerie",      u"Électricité",      u"Plomberie", u"Système d'Aération", u"Menuiserie",
    u"Menuiserie Bois", u"Menuiserie Métal", u"Coffrage",  u"Location",           u"Charpente",
    u"Terrassement",    u"Structure",        u"Toiture",   u"Finition",           u"Elenco Prezzi",
};

} // namespace

SheetSections SheetSections::of(qsizetype rowCount, const RowAt& rowAt) {
    SheetSections result;
    result.m_rows.resize(rowCount);
    QHash<QString, qint32> indexOfName;
    // Rows of one section mostly stand together: the previous row's section spares a lookup.
    qint32 previous = -1;
    // Copies, since the row reference may not outlive the next read. For names A, B, A, empty, A
    // the bands stand before rows 0, 1 and 2, yet A is one section with firstRow 0, lastRow 4 and
    // rowCount 3.
    QString lastBandSection;
    QString lastBandZone;
    for (qsizetype i = 0; i < rowCount; ++i) {
        const ComputationRow& row = rowAt(i);
        RowPlace& place = result.m_rows[i];
        // Added before the skip below, so rows without a section still count in the sheet's total.
        result.m_total += row.total();
        if (!row.zoneName.isEmpty() && row.zoneName != lastBandZone) {
            place.zoneBand = true;
            lastBandZone = row.zoneName;
        }
        if (row.sectionName.isEmpty()) {
            continue;
        }
        if (row.sectionName != lastBandSection) {
            place.sectionBand = true;
            lastBandSection = row.sectionName;
        }
        qint32 index = previous;
        if (index < 0 || result.m_sections[index].name != row.sectionName) {
            const auto found = indexOfName.constFind(row.sectionName);
            if (found != indexOfName.cend()) {
                index = *found;
            } else {
                index = static_cast<qint32>(result.m_sections.size());
                indexOfName.insert(row.sectionName, index);
                result.m_sections.append({.name = row.sectionName, .firstRow = i});
            }
        }
        // Bound only after the append above, which may move the stored sections.
        Section& section = result.m_sections[index];
        section.lastRow = i;
        ++section.rowCount;
        section.subtotal += row.total();
        place.section = index;
        previous = index;
    }
    return result;
}

QString SheetSections::label(const QString& sectionName) {
    if (sectionName.isEmpty()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(fromString<ItemCategory>(sectionName));
    return QString::fromUtf16(sectionLabels[index]);
}

std::optional<QString> SheetSections::nameOfLabel(QStringView label) {
    // The match is exact, case and accents included.
    for (std::size_t index = 0; index < sectionLabels.size(); ++index) {
        if (label == QStringView(sectionLabels[index])) {
            return toString(static_cast<ItemCategory>(index));
        }
    }
    return std::nullopt;
}

const SheetSections::Section* SheetSections::sectionOf(qsizetype row) const {
    // The position must lie within the rows walked; the pointer returned points into this object's
    // own list.
    const qint32 index = m_rows.at(row).section;
    return index < 0 ? nullptr : &m_sections[index];
}

bool SheetSections::startsSection(qsizetype row) const {
    const Section* section = sectionOf(row);
    return section && section->firstRow == row;
}

bool SheetSections::endsSection(qsizetype row) const {
    const Section* section = sectionOf(row);
    return section && section->lastRow == row;
}
