/*
 * Lays out a one-page summary from top to bottom: banner, overview box, tables, then a generation
 * line fixed at the foot. The figures are computed once and turned into text by a few formatting
 * lambdas; the tables are first collected as blocks in memory, so that their total height can be
 * compared with the room left and lines taken away before any table is drawn. Banner, box and
 * titles are drawn straight on the page at the flow's position, after which the flow is advanced
 * by the same height by hand. The height functions and the drawing code therefore have to agree.
 */
#include "services/exports/summary_pdf_service.h"

#include "core/utils/number_formatter.h"
#include "core/utils/worker_task.h"
#include "services/exports/document_conventions.h"
#include "services/exports/pdf_document.h"
#include "services/exports/pdf_flow.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_table.h"
#include "services/exports/pdf_text_encoding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t themeBlue = 0x1565C0;
constexpr std::uint32_t darkBlue = 0x0D47A1;
constexpr std::uint32_t darkGrey = 0x212121;
constexpr std::uint32_t midGrey = 0x616161;
constexpr std::uint32_t lightGrey = 0xF5F5F5;
constexpr std::uint32_t ruleGrey = 0xCCCCCC;
constexpr std::uint32_t white = 0xFFFFFF;

constexpr double margin = 42;
constexpr double blockGap = 20;
constexpr double titleGap = 10;
// Padding and text sizes enter both the cells that are drawn and the row heights the page is
// planned with, so a change here keeps the two in step.
constexpr double cellPadH = 6;
constexpr double cellPadV = 5;
constexpr double headerSize = 9;
constexpr double bodySize = 8;
constexpr double generatedSize = 9;
// Kept free between the last block and the generation line.
constexpr double generatedGap = 8;

const PdfTextStyle titleStyle = PdfTextStyle::of(PdfFontStyle::bold, 12, darkBlue);
const PdfTextStyle headerStyle = PdfTextStyle::of(PdfFontStyle::bold, headerSize, white);

double titleHeight() {
    return titleStyle.lineHeight() + titleGap;
}
double headerRowHeight() {
    return headerSize * PdfTextStyle::lineHeightFactor + 2 * cellPadV;
}
double bodyRowHeight() {
    return bodySize * PdfTextStyle::lineHeightFactor + 2 * cellPadV;
}

/// The text on one line no wider than `maxWidth`, cut with "…" when it is longer.
QString elided(const PdfFontMetrics& metrics, QString text, double size, double maxWidth) {
    // A line break would otherwise count as a character of the one line; it becomes a space before
    // measuring.
    text.replace(u'\n', u' ');
    // Measures the encoded bytes, so a character replaced by "?" counts with the width of the "?".
    const auto widthOf = [&](const QString& t) {
        return metrics.width(PdfTextEncoding::toWinAnsi(t), size);
    };
    if (widthOf(text) <= maxWidth) {
        return text;
    }
    // Binary search for the longest prefix that fits together with the "…". `lo` is the best
    // length found so far and `hi` the longest still possible. When not even the "…" fits, `lo`
    // stays 0 and the "…" alone is returned, wider than asked.
    qsizetype lo = 0;
    qsizetype hi = text.size();
    while (lo < hi) {
        // Rounded up so that the search ends: with lo = 3 and hi = 4, rounding down would try 3
        // again and again.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (widthOf(text.left(mid) + u'…') <= maxWidth) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // Trimming drops a space left before the cut, so "Concrete wall" cut after the space reads
    // "Concrete…".
    return text.left(lo).trimmed() + u'…';
}

struct Cell {
    QString text;
    bool bold = false;
    bool muted = false;
};

/// One titled table of the page, with as many body lines as the page leaves it.
struct Block {
    QString title{};
    QList<double> weights{};
    /// A column of this fixed width in points, or 0 for one that shares the rest by weight.
    QList<double> fixedWidths{};
    QList<PdfAlign> aligns{};
    QStringList header{};
    QList<QList<Cell>> body{};
    /// The column where a shortened table's closing "…" stands.
    int labelColumn = 0;
    /// A table of sections or rows, as long as the sheet makes it.
    bool listsRows = false;
    // Body lines to draw, counted from the top. It starts at 0, so it must be set to the body's
    // size before height() or shortened() means anything.
    qsizetype shown = 0;

    bool shortened() const { return shown < body.size(); }
    // The closing "…" takes a line of its own, so the first line given up saves nothing: a body of
    // 10 needs 10 lines when whole, 9 + 1 when 9 are shown, and 8 + 1 when 8 are shown.
    double height() const {
        return titleHeight() + headerRowHeight() +
               double(shown + (shortened() ? 1 : 0)) * bodyRowHeight();
    }
};

// Fixed columns take their points first and the others divide the rest by weight. With a width of
// 500, fixed widths 20, 0, 0 and weights 0, 2, 1, the columns get 20, 480 * 2 / 3 = 320 and 160. A
// block without fixed widths reads 0 for each column and shares the whole width. A column that is
// not fixed needs a weight above 0 somewhere in its block, or the division has no divisor.
QList<double> columnWidths(const Block& block, double width) {
    double fixed = 0;
    double weights = 0;
    for (qsizetype i = 0; i < block.weights.size(); ++i) {
        fixed += block.fixedWidths.value(i);
        weights += block.fixedWidths.value(i) > 0 ? 0 : block.weights[i];
    }
    QList<double> widths;
    for (qsizetype i = 0; i < block.weights.size(); ++i) {
        const double w = block.fixedWidths.value(i);
        widths.append(w > 0 ? w : (width - fixed) * block.weights[i] / weights);
    }
    return widths;
}

} // namespace

QCoro::Task<QByteArray> SummaryPdfService::generate(ProjectConfig config, CurrencyType currency,
                                                    QList<ComputationRow> rows,
                                                    AppLocalizations translations,
                                                    double marginPercent,
                                                    std::shared_ptr<const Clock> clock) {
    // The lambda owns all it uses, moved or copied in, so the worker holds no reference to the
    // caller's data. The date is read from the clock when the work runs, not when it is requested;
    // `clock` must not be null.
    auto work = [config = std::move(config), currency, rows = std::move(rows),
                 translations = std::move(translations), marginPercent, clock = std::move(clock)] {
        return build(config, currency, rows, translations, marginPercent, clock->now().date());
    };
    auto task = runOnWorker(std::move(work));
    co_return co_await task;
}

QString SummaryPdfService::costTypeLabel(SummaryFigures::CostType type,
                                         const AppLocalizations& tr) {
    // Without a default case, a compiler that checks switches can report a cost type added later.
    // A value outside the enumeration gives an empty label.
    switch (type) {
    case SummaryFigures::CostType::labor:
        return tr.laborShort();
    case SummaryFigures::CostType::material:
        return tr.materialShort();
    case SummaryFigures::CostType::equipment:
        return tr.equipmentShort();
    case SummaryFigures::CostType::overhead:
        return tr.overheadShort();
    }
    return {};
}

// QString::number ignores the locale, which keeps the point the same in every language.
QString SummaryPdfService::oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

QByteArray SummaryPdfService::build(const ProjectConfig& config, CurrencyType currency,
                                    const QList<ComputationRow>& rows, const AppLocalizations& tr,
                                    double marginPercent, const QDate& date) {
    const SummaryFigures f = SummaryFigures::of(rows, config.hourlyRate, marginPercent);
    const QString clientName = config.clientDisplayName();
    const QString today = DocumentConventions::documentDate(date);
    // A figure beyond the sheet's bounds (rows of an older file) prints the mark, and so does
    // every share of a total that is one.
    const auto money = [currency, &tr](double amount) {
        return DocumentConventions::figure(amount, tr, [currency](double a) {
            return NumberFormatter::formatCurrency(a, currency);
        });
    };
    const auto decimal = [&tr](double value, const QString& unit) {
        return DocumentConventions::figure(value, tr,
                                           [unit](double v) { return oneDecimal(v) + unit; });
    };
    // When the total is out of bounds, the total itself is handed on in place of the share, so
    // that the bounds check sees it even if the share looks ordinary.
    const auto percent = [&f, &decimal](double share) {
        return decimal(FigureBounds::amountFits(f.total) ? share : f.total, QStringLiteral("%"));
    };
    // 250 of a total of 1000 gives "25.0%". A total of zero gives 0.0 and avoids the division.
    const auto shareOfTotal = [&f, &percent](double amount) {
        return percent(f.total > 0 ? amount / f.total * 100 : 0.0);
    };

    PdfDocument doc;
    doc.setInfo(tr.summary() + QStringLiteral(" — ") + clientName, config.technicianFullName(),
                tr.exportAppName());
    PdfFlow flow(doc, PdfEdges::all(margin), 0, 0);
    // This one page is used down to the last line of the document. The tables write through the
    // flow, which may start a new page, so they have to be shortened to fit before drawing, or
    // later titles would land on the wrong page.
    PdfPage& page = flow.page();
    const double left = flow.left();
    const double width = flow.width();

    // Banner.
    {
        const PdfTextStyle heading = PdfTextStyle::of(PdfFontStyle::bold, 24, white);
        const PdfTextStyle sub = PdfTextStyle::of(PdfFontStyle::regular, 10, white, 0xBB / 255.0);
        const double pad = 20;
        // The sum of the steps `y` takes below: 20 + 28.8 + 6 + 12 + 20 = 86.8 points. The flow
        // itself moves by that amount once the banner is drawn.
        const double height = pad + heading.lineHeight() + 6 + sub.lineHeight() + pad;
        const double inner = width - 2 * pad;
        double y = flow.y();
        page.fillRect(left, y, width, height, PdfColor::hex(themeBlue), 1, 4);
        y += pad;
        page.text(left + pad, y, inner,
                  elided(doc.metrics(heading.font), tr.summary(), heading.size, inner), heading,
                  PdfAlign::left);
        y += heading.lineHeight() + 6;
        page.text(left + pad, y, inner,
                  elided(doc.metrics(sub.font), clientName + QStringLiteral(" • ") + today,
                         sub.size, inner),
                  sub, PdfAlign::left);
        flow.advance(height);
    }

    // Overview box.
    flow.gap(24);
    {
        const PdfTextStyle label = PdfTextStyle::of(PdfFontStyle::bold, 9, midGrey);
        const PdfTextStyle count = PdfTextStyle::of(PdfFontStyle::bold, 18, darkBlue);
        const PdfTextStyle grand = PdfTextStyle::of(PdfFontStyle::bold, 18, themeBlue);
        const PdfTextStyle hours = PdfTextStyle::of(PdfFontStyle::bold, 14, darkGrey);
        const double pad = 16;
        // Without labour hours the second line and its rule are left out, and the box shrinks to
        // match.
        const bool withHours = f.hours > 0;
        // Taken from the left figure's style, which is as large as the right one's; if the two
        // sizes differ, the larger must set the height.
        const double firstLine = label.lineHeight() + count.lineHeight();
        const double secondLine = label.lineHeight() + hours.lineHeight();
        // 16 + 32.4 + 16 = 64.4 points without hours. The rule with its gaps and the second line
        // add 12 + 1 + 12 + 27.6, for 117 in all.
        const double height = pad + firstLine + (withHours ? 12 + 1 + 12 + secondLine : 0) + pad;
        const double inner = width - 2 * pad;
        const double half = inner / 2;
        double y = flow.y();
        // The 1-point border: the rule colour under the fill, one point larger all round.
        page.fillRect(left, y, width, height, PdfColor::hex(ruleGrey), 1, 4);
        page.fillRect(left + 1, y + 1, width - 2, height - 2, PdfColor::hex(lightGrey), 1, 3);
        // A figure is never cut: it shrinks to its half of the box (a figure within the
        // sheet's bounds fits there on one line long before the smallest size).
        const auto figure = [&](double x, double top, const QString& value,
                                const PdfTextStyle& style, PdfAlign align) {
            const PdfFontMetrics::Fitted fitted =
                doc.metrics(style.font).fit(value, style.size, PdfTextStyle::minFigureSize, half);
            PdfTextStyle shown = style;
            // The size may be smaller than the style's. An 18-point figure shrunk to 9 has a line
            // of 10.8 points in place of 21.6, so it starts 5.4 lower and stays centred.
            shown.size = fitted.size;
            // Kept on the value's line, centred on it, however much smaller it is.
            double y = top + (style.lineHeight() - shown.lineHeight()) / 2;
            for (const QByteArray& part : fitted.lines) {
                page.alignedText(x, y, half, part, shown, align);
                y += shown.lineHeight();
            }
        };
        // One line of the box: a label above its figure in each half, the left pair aligned left
        // and the right pair aligned right. `top` is the top of the labels.
        const auto pair = [&](double top, const QString& leftLabel, const QString& leftValue,
                              const PdfTextStyle& leftStyle, const QString& rightLabel,
                              const QString& rightValue, const PdfTextStyle& rightStyle) {
            const double x = left + pad;
            page.text(x, top, half, elided(doc.metrics(label.font), leftLabel, label.size, half),
                      label, PdfAlign::left);
            figure(x, top + label.lineHeight(), leftValue, leftStyle, PdfAlign::left);
            page.text(x + half, top, half,
                      elided(doc.metrics(label.font), rightLabel, label.size, half), label,
                      PdfAlign::right);
            figure(x + half, top + label.lineHeight(), rightValue, rightStyle, PdfAlign::right);
        };
        y += pad;
        pair(y, tr.items(), QString::number(f.rowCount), count, tr.grandTotal(),
             money(f.grandTotal), grand);
        y += firstLine;
        if (withHours) {
            y += 12;
            // Half a point down, so that the 1-point stroke fills exactly the point reserved for
            // it in the height.
            page.line(left + pad, y + 0.5, left + pad + inner, y + 0.5, 1, PdfColor::hex(ruleGrey));
            y += 1 + 12;
            pair(y, tr.laborHours(), decimal(f.hours, QStringLiteral("h")), hours, tr.workingDays(),
                 decimal(f.days, QString()), hours);
        }
        // Everything above moved a local `y`; the flow still stands at the top of the box until
        // here.
        flow.advance(height);
    }
    flow.gap(20);

    // The tables, top to bottom.
    QList<Block> blocks;
    if (f.showsCostByType()) {
        // No widths of its own: three equal columns.
        Block b{.title = tr.costBreakdownByType(),
                .weights = {1, 1, 1},
                .aligns = {PdfAlign::left, PdfAlign::right, PdfAlign::right},
                .header = {tr.costType(), tr.amount(), QStringLiteral("%")}};
        // Cost lines carry an amount, so their share is worked out here; the categories further
        // down bring their own. Cells are given as text, bold, muted.
        for (const SummaryFigures::CostLine& line : f.costLines()) {
            b.body.append({{costTypeLabel(line.type, tr)},
                           {money(line.amount), true},
                           {shareOfTotal(line.amount), false, true}});
        }
        blocks.append(b);
    }
    {
        Block b{.title = tr.costBreakdown(),
                .weights = {2, 1.5, 1.5, 1},
                .aligns = {PdfAlign::left, PdfAlign::center, PdfAlign::right, PdfAlign::right},
                .header = {tr.catCustomNote(), tr.items(), tr.total(), QStringLiteral("%")}};
        for (const SummaryFigures::Category& c : f.categories) {
            b.body.append({{DocumentConventions::categoryLabel(c.category, tr)},
                           {QString::number(c.rowCount)},
                           {money(c.total), true},
                           {percent(c.share), false, true}});
        }
        blocks.append(b);
    }
    // Left out when empty, since a title and header over no lines would still take room. The same
    // goes for the largest rows below.
    if (!f.sections.isEmpty()) {
        Block b{.title = tr.section(),
                .weights = {2, 1},
                .aligns = {PdfAlign::left, PdfAlign::right},
                .header = {tr.section(), tr.total()},
                .listsRows = true};
        for (const SummaryFigures::Section& s : f.sections) {
            b.body.append({{s.label}, {money(s.total), true}});
        }
        blocks.append(b);
    }
    if (!f.topRows.isEmpty()) {
        Block b{.title = tr.top5(),
                .weights = {0, 2, 1},
                .fixedWidths = {20, 0, 0},
                .aligns = {PdfAlign::center, PdfAlign::left, PdfAlign::right},
                .header = {QStringLiteral("#"), tr.description(), tr.total()},
                .labelColumn = 1,
                .listsRows = true};
        for (qsizetype i = 0; i < f.topRows.size(); ++i) {
            b.body.append({{QString::number(i + 1), true},
                           {f.topRows[i].description},
                           {money(f.topRows[i].amount), true}});
        }
        blocks.append(b);
    }

    // What the page leaves: the longest tables give up lines first, down to their closing "…".
    const PdfTextStyle generated = PdfTextStyle::of(PdfFontStyle::regular, generatedSize, midGrey);
    // Measured from where the flow stands now, below the overview box, so this must come after
    // everything drawn above the tables and before the first of them.
    const double room = flow.contentBottom() - generated.lineHeight() - generatedGap - flow.y();
    // Counts the gaps between blocks but none before the first, just as the drawing loop does:
    // three blocks have two gaps, 40 points.
    const auto needed = [&blocks] {
        double total = 0;
        for (const Block& b : blocks) {
            total += b.height();
        }
        return total + blockGap * double(std::max<qsizetype>(0, blocks.size() - 1));
    };
    for (Block& b : blocks) {
        b.shown = b.body.size();
    }
    // The section and top-five tables go first: the tables of cost types and categories hold
    // four lines at most and fit on any page once the others are short.
    for (const bool anyTable : {false, true}) {
        // The height is summed again after every line taken, because giving up a line does not
        // always lower it. The loop ends when all fits or when no eligible table has a line left;
        // the second pass then starts from what the first one reached.
        while (needed() > room) {
            // The table showing most lines gives one up; among equals the lowest one.
            Block* longest = nullptr;
            for (Block& b : blocks) {
                // The >= lets a later block win a tie. With 7 sections and 5 largest rows, the
                // sections go down to 5 first, then the largest rows give one up, then the
                // sections again.
                if ((anyTable || b.listsRows) && b.shown > 0 &&
                    (!longest || b.shown >= longest->shown)) {
                    longest = &b;
                }
            }
            if (!longest) {
                break;
            }
            --longest->shown;
        }
    }

    const PdfEdges pad = PdfEdges::symmetric(cellPadH, cellPadV);
    for (qsizetype k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks[k];
        if (k > 0) {
            flow.gap(blockGap);
        }
        page.text(left, flow.y(), width,
                  elided(doc.metrics(titleStyle.font), b.title, titleStyle.size, width), titleStyle,
                  PdfAlign::left);
        // The title was drawn on the page without moving the flow; this step also covers the gap
        // between title and table.
        flow.advance(titleHeight());

        const QList<double> widths = columnWidths(b, width);
        PdfTable table(flow, widths, 0.5, PdfColor::hex(ruleGrey));
        // Cuts to the column's width less the padding on both sides, the space the text really
        // has.
        const auto fitted = [&](const QString& text, const PdfTextStyle& s, qsizetype column) {
            return elided(doc.metrics(s.font), text, s.size, widths[column] - 2 * cellPadH);
        };
        PdfTableRow header{{}, PdfColor::hex(themeBlue), false};
        // Alignments and widths are read at the header's index, so a block needs as many of them
        // as it has headings.
        for (qsizetype c = 0; c < b.header.size(); ++c) {
            header.cells.append(
                {fitted(b.header[c], headerStyle, c), headerStyle, b.aligns[c], pad, true});
        }
        table.addRow(header);
        // `line` sets the stripes: odd lines are grey, so the first body line, number 0, stays
        // plain under the header.
        const auto addBody = [&](const QList<Cell>& cells, qsizetype line) {
            PdfTableRow row{{}, std::nullopt, false};
            if (line % 2 == 1) {
                row.background = PdfColor::hex(lightGrey);
            }
            for (qsizetype c = 0; c < b.aligns.size(); ++c) {
                const Cell cell = cells.value(c);
                const PdfTextStyle s =
                    PdfTextStyle::of(cell.bold ? PdfFontStyle::bold : PdfFontStyle::regular,
                                     bodySize, cell.muted ? midGrey : darkGrey);
                // Labels are cut to their column; figures shrink to it whole.
                const QString text = c == b.labelColumn ? fitted(cell.text, s, c) : cell.text;
                // The last value keeps the text on one line, which lets the table shrink a long
                // figure and keeps the row at its planned height.
                row.cells.append({text, s, b.aligns[c], pad, true});
            }
            table.addRow(row);
        };
        for (qsizetype line = 0; line < b.shown; ++line) {
            addBody(b.body[line], line);
        }
        if (b.shortened()) {
            QList<Cell> more(b.aligns.size());
            more[b.labelColumn].text = QStringLiteral("…");
            addBody(more, b.shown);
        }
        table.finish();
    }

    // Placed from the page's bottom edge and not from the flow, so it stands at the same height
    // however short the tables are. The room set aside earlier keeps them off it.
    page.text(left, page.height() - margin - generated.lineHeight(), width,
              tr.exportGenerated() + QStringLiteral(": ") + today, generated, PdfAlign::right);
    return doc.save();
}
