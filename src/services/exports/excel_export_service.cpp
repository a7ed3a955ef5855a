/*
 * Turns a project's configuration and its computation rows into the bytes of a workbook with a
 * cover sheet and a computation sheet. The work is done in compose(), which fills both sheets of
 * one XlsxWorkbook and then finishes it; build(), composeOnWorker() and generate() lead to it. The
 * computation sheet is written from top to bottom on one row counter, because its formulas name
 * cells by sheet row. Figures worked out here are handed over beside the formulas, and the sums
 * gathered line by line become the values of the closing SUM formulas.
 */
#include "services/exports/excel_export_service.h"

#include "core/utils/worker_task.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"
#include "services/exports/xlsx_quantity_formula.h"
#include "services/exports/xlsx_workbook.h"

#include <array>
#include <cmath>

namespace {

using Align = XlsxStyle::Align;
using Line = XlsxStyle::Line;

constexpr std::uint32_t themeBlue = 0x1565C0;
constexpr std::uint32_t darkBlue = 0x0D47A1;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t cellBorderGrey = 0xE0E0E0;
constexpr std::uint32_t bandFill = 0xE3F2FD;
constexpr std::uint32_t bandBorder = 0x90CAF9;
constexpr std::uint32_t shading = 0xF5F5F5;
constexpr std::uint32_t labelGrey = 0x616161;
constexpr std::uint32_t noteGrey = 0x757575;
constexpr std::uint32_t footnoteGrey = 0x9E9E9E;

// Columns of the computation sheet, from 0.
enum Column : int {
    colNumber,
    colDescription,
    colCategory,
    colLength,
    colWidth,
    colHeight,
    colQuantity,
    colUnit,
    colUnitPrice,
    colTotal,
    colLabour,
    colMaterial,
    colEquipment,
    colOverhead,
    colNotes,
    columnCount
};

// One width for each Column, in its order. A list that is too short still compiles and leaves the
// last widths at 0, so a new column needs a value here and a text in header().
constexpr std::array<double, columnCount> columnWidths{6,  35, 16, 10, 10, 10, 12, 8,
                                                       15, 18, 14, 14, 14, 14, 25};

const QString quantityFormat = QStringLiteral("#,##0.00");

QString columnLetter(int column) {
    return QChar(u'A' + column);
}

QString tr(const AppLocalizations& translations, const QString& key) {
    return translations.lookup(key);
}

// The colour after the switch serves custom notes and also a value that matches no enumerator.
// With no default branch, a compiler can warn when a new category is left out.
std::uint32_t categoryColour(CategoryType category) {
    switch (category) {
    case CategoryType::demolition:
        return 0xEF5350;
    case CategoryType::newConstruction:
        return 0x1565C0;
    case CategoryType::customNote:
        break;
    }
    return 0xFF8F00;
}

// ---- cover sheet -------------------------------------------------------------------------

class CoverSheet {
public:
    CoverSheet(XlsxSheet sheet, const AppLocalizations& translations)
        : m_sheet(sheet)
        , m_translations(translations) {}

    // Rows from 1, as the sheet shows them.
    int sectionHeader(int row, const QString& key) {
        m_sheet.mergeText(row - 1, 0, row - 1, 1, tr(m_translations, key),
                          {.bold = true,
                           .fontSize = 12,
                           .fontColour = darkBlue,
                           .bottom = Line::medium,
                           .bottomColour = themeBlue});
        m_sheet.setRowHeight(row - 1, 28);
        return row + 1;
    }

    // An empty value writes nothing and gives the same row back, so a missing field leaves no gap.
    // With the city empty, a country in row 5 is followed by the municipality in row 6.
    int dataRow(int row, const QString& key, const QString& value) {
        if (value.isEmpty()) {
            return row;
        }
        m_sheet.writeText(row - 1, 0, tr(m_translations, key) + u':',
                          {.bold = true, .fontSize = 10, .fontColour = labelGrey});
        m_sheet.writeText(row - 1, 1, value, {.fontSize = 10});
        return row + 1;
    }

private:
    XlsxSheet m_sheet;
    const AppLocalizations& m_translations;
};

void buildCoverSheet(XlsxSheet sheet, const ProjectConfig& config,
                     const AppLocalizations& translations, const QString& date) {
    sheet.setColumnWidth(0, 25);
    sheet.setColumnWidth(1, 45);
    sheet.mergeText(0, 0, 0, 1, tr(translations, QStringLiteral("exportDocTitle")),
                    {.bold = true,
                     .fontSize = 18,
                     .fontColour = white,
                     .fillColour = themeBlue,
                     .horizontal = Align::centre,
                     .verticalCentre = true});
    sheet.setRowHeight(0, 45);
    sheet.mergeText(1, 0, 1, 1, tr(translations, QStringLiteral("exportAppName")),
                    {.fontSize = 10, .fontColour = noteGrey, .horizontal = Align::centre});
    sheet.setRowHeight(1, 22);

    CoverSheet cover(sheet, translations);
    // Rows 1 and 2 hold the titles, so the first section starts after one blank row. Later headers
    // go to row + 1, which leaves one blank row as well: four filled project fields take rows 5 to
    // 8, row becomes 9 and the client header goes to 10.
    int row = cover.sectionHeader(4, QStringLiteral("exportProject"));
    row = cover.dataRow(row, QStringLiteral("country"), config.country);
    row = cover.dataRow(row, QStringLiteral("city"), config.city);
    row = cover.dataRow(row, QStringLiteral("municipality"), config.municipality);
    row = cover.dataRow(row, QStringLiteral("currency"), toString(config.currency));

    row = cover.sectionHeader(row + 1, QStringLiteral("exportClient"));
    // Any client type other than physical is written as a company. Optional fields that are not
    // set become empty strings, which dataRow skips.
    if (config.clientType == ClientType::physical) {
        row = cover.dataRow(row, QStringLiteral("exportName"), config.clientName);
        row = cover.dataRow(row, QStringLiteral("exportSurname"),
                            config.clientSurname.value_or(QString()));
    } else {
        row = cover.dataRow(row, QStringLiteral("exportCompany"),
                            config.companyName.value_or(QString()));
        row = cover.dataRow(row, QStringLiteral("rccm"), config.rccmClient.value_or(QString()));
    }

    row = cover.sectionHeader(row + 1, QStringLiteral("exportTechnician"));
    row = cover.dataRow(row, QStringLiteral("exportName"), config.technicianFullName());
    row = cover.dataRow(row, QStringLiteral("exportTitle"), config.technicianTitle);
    row = cover.dataRow(row, QStringLiteral("exportRegistration"), config.technicianRccm);

    // Here row is already the first free one, so adding 2 leaves two blank rows: after a last
    // field in row 17 it is 18, and the line goes to row 20.
    row += 2;
    sheet.mergeText(row - 1, 0, row - 1, 1,
                    tr(translations, QStringLiteral("exportGenerated")) + QStringLiteral(": ") +
                        date,
                    {.fontSize = 9, .fontColour = footnoteGrey, .horizontal = Align::right});
}

// ---- computation sheet -------------------------------------------------------------------

// The formats of a data line, resolved once for each shading.
struct LineFormats {
    XlsxFormat plain, number, text, dimension, dimensionZero, quantity, unit, price, total, notes;
    // Indexed by the numeric value of CategoryType, so it relies on those values being 0 to 2;
    // another category needs a larger array.
    std::array<XlsxFormat, 3> category;
    std::array<XlsxFormat, 4> shares;

    LineFormats(XlsxWorkbook& workbook, bool shaded, const std::string& money) {
        XlsxStyle base{.fontSize = 9, .border = Line::thin, .borderColour = cellBorderGrey};
        if (shaded) {
            base.fillColour = shading;
        }
        // Starts each format from a fresh copy of base, so a change made for one column does not
        // reach the next, while border, font size and shading stay common.
        const auto with = [&](auto change) {
            XlsxStyle style = base;
            change(style);
            return workbook.format(style);
        };
        plain = workbook.format(base);
        number = with([](XlsxStyle& s) { s.horizontal = Align::centre; });
        text = plain;
        dimension = with([](XlsxStyle& s) {
            s.horizontal = Align::right;
            s.numberFormat = quantityFormat.toStdString();
        });
        dimensionZero = with([](XlsxStyle& s) { s.horizontal = Align::right; });
        quantity = dimension;
        unit = number;
        price = with([&](XlsxStyle& s) {
            s.horizontal = Align::right;
            s.numberFormat = money;
        });
        total = with([&](XlsxStyle& s) {
            s.horizontal = Align::right;
            s.numberFormat = money;
            s.bold = true;
        });
        notes = with([](XlsxStyle& s) { s.fontColour = noteGrey; });
        for (CategoryType type : allCategoryTypeValues) {
            category[static_cast<int>(type)] = with([&](XlsxStyle& s) {
                s.bold = true;
                s.horizontal = Align::centre;
                s.fontColour = categoryColour(type);
            });
        }
        const std::array<std::uint32_t, 4> shareColours{0x1565C0, 0x2E7D32, 0xE65100, 0x6A1B9A};
        for (int i = 0; i < 4; ++i) {
            shares[i] = with([&](XlsxStyle& s) {
                s.horizontal = Align::right;
                s.numberFormat = money;
                s.fontColour = shareColours[i];
            });
        }
    }
};

// Running sums over the data lines: build() owns them, dataLine() adds to them and grandTotal()
// passes them on as the values of its SUM formulas, so both must cover the same lines.
struct Totals {
    double amount = 0.0;
    std::array<double, 4> shares{};
};

// Writes the computation sheet in a single build() call. Methods taking n or t receive a sheet row
// from 1, as formulas name it; those taking r receive the index from 0 that the sheet's write
// calls use.
class ComputationSheet {
public:
    ComputationSheet(XlsxWorkbook& workbook, XlsxSheet sheet, const ProjectConfig& config,
                     const AppLocalizations& translations, const QString& date)
        : m_sheet(sheet)
        , m_config(config)
        , m_translations(translations)
        , m_date(date)
        , m_money(ExcelExportService::moneyFormat(config.currency).toStdString())
        , m_lines{LineFormats(workbook, false, m_money), LineFormats(workbook, true, m_money)}
        , m_band(workbook.format({.bold = true,
                                  .fontSize = 11,
                                  .fontColour = darkBlue,
                                  .fillColour = bandFill,
                                  .border = Line::thin,
                                  .borderColour = bandBorder}))
        , m_tooLarge(translations.lookup(u"exportValueTooLarge")) {}

    void build(const QList<ComputationRow>& rows) {
        header();
        int n = 2; // sheet rows from 1
        const SheetSections sections = SheetSections::of(rows);
        Totals totals;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ComputationRow& row = rows[i];
            // A band uses up a sheet row, so the sheet row runs further ahead of i with each one,
            // and formulas must use n, not i. One band and three lines take rows 2 to 5, and the
            // total goes to row 6.
            if (sections.sectionBandBefore(i)) {
                band(n++, row.sectionName);
            }
            // Shading goes by the row's index in the list, so a band in between does not disturb
            // the alternation.
            dataLine(n++, row, i % 2 == 1, totals);
        }
        const int t = n;
        grandTotal(t, totals);
        footer(t);
    }

private:
    void header() {
        for (int column = 0; column < columnCount; ++column) {
            m_sheet.setColumnWidth(column, columnWidths[column]);
        }
        const std::array<QString, columnCount> headers{
            QStringLiteral("#"),
            tr(m_translations, QStringLiteral("description")),
            tr(m_translations, DocumentConventions::categoryHeaderKey()),
            tr(m_translations, QStringLiteral("exportLength")),
            tr(m_translations, QStringLiteral("exportWidth")),
            tr(m_translations, QStringLiteral("exportHeight")),
            tr(m_translations, QStringLiteral("exportQuantity")),
            QStringLiteral("Unit"),
            tr(m_translations, QStringLiteral("unitPrice")),
            tr(m_translations, QStringLiteral("total")),
            tr(m_translations, QStringLiteral("laborShort")),
            tr(m_translations, QStringLiteral("materialShort")),
            tr(m_translations, QStringLiteral("equipmentShort")),
            tr(m_translations, QStringLiteral("overheadShort")),
            tr(m_translations, QStringLiteral("rowNotes")),
        };
        const XlsxStyle style{.bold = true,
                              .fontSize = 10,
                              .fontColour = white,
                              .fillColour = themeBlue,
                              .horizontal = Align::centre,
                              .verticalCentre = true,
                              .border = Line::thin,
                              .borderColour = cellBorderGrey};
        for (int column = 0; column < columnCount; ++column) {
            m_sheet.writeText(0, column, headers[column], style);
        }
        m_sheet.setRowHeight(0, 28);
    }

    // A figure no cell can hold (a row of an older file, or rows whose sum passes the largest
    // double) is left without a number and shows the mark, so the rest of the sheet is still
    // written. A formula in its place would be recalculated by the spreadsheet program into a
    // figure that silently leaves the row out of the sums.
    template <typename Format> void number(int r, int column, double value, Format format) {
        // False for infinities and NaN. Only those get the mark here: a finite value of any size
        // stays a number, whereas DocumentConventions::figure goes by the limits of FigureBounds.
        if (std::isfinite(value)) {
            m_sheet.writeNumber(r, column, value, format);
        } else {
            m_sheet.writeText(r, column, m_tooLarge, format);
        }
    }

    template <typename Format>
    void formula(int r, int column, const QString& text, double value, Format format) {
        if (std::isfinite(value)) {
            m_sheet.writeFormula(r, column, text, value, format);
        } else {
            m_sheet.writeText(r, column, m_tooLarge, format);
        }
    }

    void band(int n, const QString& sectionName) {
        m_sheet.mergeText(n - 1, 0, n - 1, columnCount - 1, SheetSections::label(sectionName),
                          m_band);
        m_sheet.setRowHeight(n - 1, 24);
    }

    void dimension(int r, int column, std::optional<double> value, const LineFormats& f) {
        // Negative dimensions are kept: the sheet multiplies by them, so the quantity formula
        // must see them too.
        if (value && *value != 0.0) {
            // A NaN also lands here, since it compares unequal to 0, and number() then writes the
            // mark.
            number(r, column, *value, f.dimension);
        } else {
            // An absent dimension and a zero one look the same on the sheet: both are written as
            // the number 0.
            m_sheet.writeNumber(r, column, 0.0, f.dimensionZero);
        }
    }

    void dataLine(int n, const ComputationRow& row, bool shaded, Totals& totals) {
        const LineFormats& f = m_lines[shaded ? 1 : 0];
        const int r = n - 1;
        const QString line = QString::number(n);
        m_sheet.writeNumber(r, colNumber, row.orderNumber, f.number);
        m_sheet.writeText(r, colDescription, row.fullDescription(), f.text);
        m_sheet.writeText(r, colCategory,
                          tr(m_translations, DocumentConventions::categoryLabelKey(row.category)),
                          f.category[static_cast<int>(row.category)]);
        dimension(r, colLength, row.length, f);
        dimension(r, colWidth, row.width, f);
        dimension(r, colHeight, row.height, f);

        const double quantity = row.quantity();
        const QString quantityFormula =
            xlsxQuantityFormula(row.calcMode, row.multiplier, row.manualQuantity, n);
        // No formula text means the quantity goes in as a plain number, which does not follow
        // later changes to the dimension cells.
        if (quantityFormula.isEmpty()) {
            number(r, colQuantity, quantity, f.quantity);
        } else {
            formula(r, colQuantity, quantityFormula, quantity, f.quantity);
        }
        m_sheet.writeText(r, colUnit, label(row.unitType), f.unit);
        number(r, colUnitPrice, row.unitPrice, f.price);
        const double total = row.total();
        formula(r, colTotal, QStringLiteral("=G%1*I%1").arg(line), total, f.total);
        // Added without a check: once a total is not finite the sum cannot become finite again, so
        // grandTotal() shows the mark as well instead of a sum that omits this line.
        totals.amount += total;

        // Must keep the order of colLabour to colOverhead, because i picks the column, the format
        // and the running sum together.
        const std::array<double, 4> percents{row.laborPercent, row.materialPercent,
                                             row.equipmentPercent, row.overheadPercent};
        for (int i = 0; i < 4; ++i) {
            if (percents[i] > 0.0) {
                // A total of 50,000 with a labour percentage of 30 gives a share of 15,000. The
                // formula repeats this from column J, so the share follows when the total is
                // recalculated.
                const double share = total * percents[i] / 100.0;
                formula(r, colLabour + i,
                        QStringLiteral("=J%1*%2/100").arg(line, xlsxDecimalText(percents[i])),
                        share, f.shares[i]);
                totals.shares[i] += share;
            } else {
                // A percentage of 0 or less, or a NaN, leaves the cell blank but formatted, so the
                // grid has no hole and the column's sum is unaffected.
                m_sheet.writeBlank(r, colLabour + i, f.plain);
            }
        }
        if (row.notes.isEmpty()) {
            m_sheet.writeBlank(r, colNotes, f.plain);
        } else {
            m_sheet.writeText(r, colNotes, row.notes, f.notes);
        }
    }

    void grandTotal(int t, const Totals& totals) {
        const int r = t - 1;
        // With the total in row 6, the amount becomes =SUM(J2:J5) and labour =SUM(K2:K5). Band
        // rows inside the range hold no figure in these columns.
        const QString last = QString::number(t - 1);
        const XlsxStyle label{.bold = true,
                              .fontSize = 12,
                              .fontColour = white,
                              .fillColour = darkBlue,
                              .horizontal = Align::right,
                              .verticalCentre = true,
                              .border = Line::thin,
                              .borderColour = darkBlue};
        m_sheet.mergeText(r, colNumber, r, colUnitPrice,
                          tr(m_translations, QStringLiteral("grandTotal")), label);
        XlsxStyle amount = label;
        amount.numberFormat = m_money;
        formula(r, colTotal, QStringLiteral("=SUM(J2:J%1)").arg(last), totals.amount, amount);
        XlsxStyle share = amount;
        share.fontSize = 10;
        share.verticalCentre = false;
        for (int i = 0; i < 4; ++i) {
            const QString letter = columnLetter(colLabour + i);
            formula(r, colLabour + i,
                    QStringLiteral("=SUM(") + letter + QStringLiteral("2:") + letter + last + u')',
                    totals.shares[i], share);
        }
        m_sheet.setRowHeight(r, 32);
    }

    void footer(int t) {
        const QString currency = toString(m_config.currency);
        const QString generated = tr(m_translations, QStringLiteral("exportGenerated"));
        // Here t counts from 1 but is used as an index from 0, so t + 1 is two rows below the
        // total. With the total in row 6, this line goes to row 8, the signature line to row 10
        // and the RCCM line to row 11.
        m_sheet.mergeText(t + 1, colNumber, t + 1, colTotal,
                          tr(m_translations, QStringLiteral("currency")) + QStringLiteral(": ") +
                              currency + QStringLiteral(" | 1 EUR = 655.957 FCFA | ") + generated +
                              QStringLiteral(": ") + m_date,
                          {.fontSize = 8, .fontColour = footnoteGrey, .horizontal = Align::centre});
        m_sheet.mergeText(t + 3, colNumber, t + 3, colLength,
                          m_config.city + QStringLiteral(", ") + m_date,
                          {.fontSize = 10, .horizontal = Align::left});
        m_sheet.mergeText(t + 3, colWidth, t + 3, colTotal,
                          m_config.technicianTitle + QStringLiteral(": ") +
                              m_config.technicianFullName(),
                          {.bold = true, .fontSize = 10, .horizontal = Align::right});
        if (!m_config.technicianRccm.isEmpty()) {
            m_sheet.mergeText(t + 4, colWidth, t + 4, colTotal,
                              QStringLiteral("RCCM: ") + m_config.technicianRccm,
                              {.fontSize = 9, .fontColour = noteGrey, .horizontal = Align::right});
        }
    }

    XlsxSheet m_sheet;
    const ProjectConfig& m_config;
    const AppLocalizations& m_translations;
    QString m_date;
    // Must stay declared before m_lines: members are initialised in the order of their
    // declaration, and both LineFormats read this text while they are built.
    std::string m_money;
    std::array<LineFormats, 2> m_lines;
    XlsxFormat m_band;
    QString m_tooLarge;
};

} // namespace

// FCFA amounts show no decimals, other currencies two: 1500 appears as 1,500 or as 1,500.00. Only
// the display is rounded; the number in the cell keeps its decimals.
QString ExcelExportService::moneyFormat(CurrencyType currency) {
    return currency == CurrencyType::fcfa ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
}

// Works on its arguments and a workbook of its own and keeps nothing between calls, which lets
// composeOnWorker() run it away from the calling thread.
ExcelExportService::Result ExcelExportService::compose(const ProjectConfig& config,
                                                       const QList<ComputationRow>& rows,
                                                       const AppLocalizations& translations,
                                                       const QDate& today) {
    const QString date = DocumentConventions::documentDate(today);
    XlsxWorkbook workbook;
    XlsxSheet cover = workbook.addSheet(translations.lookup(u"exportCoverSheet"));
    XlsxSheet computation = workbook.addSheet(translations.lookup(u"exportComputationSheet"));
    buildCoverSheet(cover, config, translations, date);
    ComputationSheet(workbook, computation, config, translations, date).build(rows);
    // Read once both sheets are written, so that texts from either are counted, and before
    // finish() ends the workbook.
    const int shortened = workbook.shortenedTexts();
    return {workbook.finish(), shortened};
}

QByteArray ExcelExportService::build(const ProjectConfig& config, const QList<ComputationRow>& rows,
                                     const AppLocalizations& translations, const QDate& today) {
    return compose(config, rows, translations, today).bytes;
}

// Takes its arguments by value because the coroutine can outlast the caller's own objects. They
// are moved into the worker's closure, which then owns what compose() refers to and shares
// ownership of the clock.
QCoro::Task<ExcelExportService::Result>
ExcelExportService::composeOnWorker(ProjectConfig config, QList<ComputationRow> rows,
                                    AppLocalizations translations,
                                    std::shared_ptr<const Clock> clock) {
    // The workbook is dated where it is built, so the whole of it is the worker's.
    auto work = [config = std::move(config), rows = std::move(rows),
                 translations = std::move(translations), clock = std::move(clock)] {
        return compose(config, rows, translations, clock->now().date());
    };
    auto task = runOnWorker(std::move(work));
    co_return co_await task;
}

QCoro::Task<QByteArray> ExcelExportService::generate(ProjectConfig config,
                                                     QList<ComputationRow> rows,
                                                     AppLocalizations translations,
                                                     std::shared_ptr<const Clock> clock) {
    auto composing = composeOnWorker(std::move(config), std::move(rows), std::move(translations),
                                     std::move(clock));
    Result composed = co_await composing;
    // A member of a local object is not moved implicitly by co_return, hence the std::move; the
    // count of shortened texts is dropped here.
    co_return std::move(composed.bytes);
}
