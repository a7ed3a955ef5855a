/*
 * Turns computation rows into the display lines of the takeoff table. The header texts, alignments
 * and cell texts are parallel lists tied together by column position only, so a column added or
 * moved in one has to change in the others too. The walk asks SheetSections where bands and totals
 * fall, builds data lines from the cell texts and passes each line to the visitor as soon as it is
 * ready. Amounts are formatted in the currency passed in.
 */
#include "services/exports/takeoff_table.h"

#include "core/enums/unit_type.h"
#include "core/utils/number_formatter.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"

#include <cmath>

QStringList TakeoffTable::headerTexts(const AppLocalizations& tr) {
    return {QStringLiteral("#"), tr.description(), tr.catCustomNote(), QStringLiteral("n"),
            tr.dimL(),           tr.dimW(),        tr.dimH(),          tr.qty(),
            tr.unitPrice(),      tr.total()};
}

PdfAlign TakeoffTable::alignment(int column) {
    static constexpr std::array<PdfAlign, columnCount> aligns{
        PdfAlign::center, PdfAlign::left,  PdfAlign::center, PdfAlign::center, PdfAlign::right,
        PdfAlign::right,  PdfAlign::right, PdfAlign::right,  PdfAlign::right,  PdfAlign::right};
    // A column outside 0 to 9 makes at() throw std::out_of_range; a negative one does too, as the
    // cast turns it into a huge index.
    return aligns.at(static_cast<std::size_t>(column));
}

bool TakeoffTable::isFigure(int column) {
    return column != descriptionColumn && column != 2;
}

// 1 gives an empty text, 3 gives "3" and 2.5 gives "2.50". Infinity and NaN fail the whole-number
// test and reach the last line.
QString TakeoffTable::multiplierText(double multiplier) {
    if (multiplier == 1) {
        return {};
    }
    if (std::isfinite(multiplier) && std::floor(multiplier) == multiplier) {
        return QString::number(multiplier, 'f', 0);
    }
    return QString::number(multiplier, 'f', 2);
}

QString TakeoffTable::dimensionText(std::optional<double> value) {
    // Only an exact 0 becomes the dash: 0.004 is still a dimension and prints as "0.00".
    if (!value || *value == 0) {
        return QStringLiteral("-");
    }
    return QString::number(*value, 'f', 2);
}

QStringList TakeoffTable::cellTexts(const ComputationRow& row, CurrencyType currency,
                                    const AppLocalizations& tr) {
    // Read once, so that the quantity cell and the total start from the same unrounded figure.
    const double quantity = row.quantity();
    const auto value = [currency](double amount) {
        return NumberFormatter::formatValue(currency, amount);
    };
    return {QString::number(row.orderNumber),
            row.description,
            DocumentConventions::categoryCode(row.category, tr),
            multiplierText(row.multiplier),
            dimensionText(row.length),
            dimensionText(row.width),
            dimensionText(row.height),
            DocumentConventions::measure(quantity, tr,
                                         [&row](double q) {
                                             return NumberFormatter::formatQuantity(q) + u' ' +
                                                    label(row.unitType);
                                         }),
            DocumentConventions::figure(row.unitPrice, tr, value),
            DocumentConventions::figure(quantity * row.unitPrice, tr, value)};
}

void TakeoffTable::walk(qsizetype rowCount, const RowAt& rowAt, CurrencyType currency,
                        const AppLocalizations& tr, const Visit& visit) {
    // A section's total covers every row of the section, wherever it stands in the list, and
    // follows the section's last row.
    const SheetSections sections = SheetSections::of(rowCount, rowAt);
    // One line object is reused for the whole walk. A visitor that keeps a line must copy it, and
    // each step below must reset the fields the step before it filled.
    TakeoffTableLine line;
    for (qsizetype i = 0; i < rowCount; ++i) {
        const ComputationRow& row = rowAt(i);
        line.row = i;
        line.cells.clear();
        line.striped = false;
        if (sections.zoneBandBefore(i)) {
            line.kind = TakeoffTableLine::Kind::zoneBand;
            line.text = row.zoneName;
            visit(line);
        }
        if (sections.sectionBandBefore(i)) {
            line.kind = TakeoffTableLine::Kind::sectionBand;
            line.text = SheetSections::label(row.sectionName);
            visit(line);
        }
        line.kind = TakeoffTableLine::Kind::data;
        line.text.clear();
        line.cells = cellTexts(row, currency, tr);
        // Striping follows the row's position and not the printed lines, so bands, notes and
        // totals in between do not shift it: row 0 is plain, row 1 striped.
        line.striped = i % 2 == 1;
        visit(line);
        // The note and total that may follow belong to the same row but carry text only.
        line.cells.clear();
        line.striped = false;
        if (!row.notes.isEmpty()) {
            line.kind = TakeoffTableLine::Kind::note;
            line.text = QStringLiteral("> ") + row.notes;
            visit(line);
        }
        if (sections.endsSection(i)) {
            line.kind = TakeoffTableLine::Kind::sectionTotal;
            line.text = DocumentConventions::figure(
                sections.sectionOf(i)->subtotal, tr, [currency](double amount) {
                    return NumberFormatter::formatValue(currency, amount);
                });
            visit(line);
        }
    }
}
