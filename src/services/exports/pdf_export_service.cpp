/*
 * Lays out a takeoff sheet as a PDF: a cover page, then a table, a totals box and a signature
 * block that flow down further pages. generate moves its inputs to a worker and calls build, which
 * fills one Context with the inputs, the names and the total and passes it to the drawing steps.
 * The cover is placed by hand, its helpers returning the y where the next item starts; the later
 * blocks share a PdfFlow, which tracks the page and position. Headers and footers are drawn last,
 * since the footer prints the page count, and save comes after them.
 */
#include "services/exports/pdf_export_service.h"

#include "core/enums/unit_type.h"
#include "core/utils/number_formatter.h"
#include "core/utils/worker_task.h"
#include "services/exports/document_conventions.h"
#include "services/exports/pdf_document.h"
#include "services/exports/pdf_flow.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_table.h"
#include "services/exports/pdf_text_encoding.h"
#include "services/exports/takeoff_table.h"

#include <cmath>

namespace {

constexpr std::uint32_t blue = 0x1565C0;
constexpr std::uint32_t darkBlue = 0x0D47A1;
constexpr std::uint32_t purple = 0x6A1B9A;
constexpr std::uint32_t lavender = 0xF3E5F5;
constexpr std::uint32_t lightBlue = 0xE3F2FD;
constexpr std::uint32_t indigoTint = 0xE8EAF6;
constexpr std::uint32_t stripe = 0xF8F8F8;
constexpr std::uint32_t ink = 0x212121;
constexpr std::uint32_t grey = 0x616161;
constexpr std::uint32_t ruleGrey = 0xCCCCCC;
constexpr std::uint32_t white = 0xFFFFFF;

constexpr double coverMargin = 42;
constexpr PdfEdges tableMargins{36, 32, 36, 32};

// Header: one 9-point line, the rule 8 points under it, 14 points before the content.
constexpr double headerTextSize = 9;
constexpr double headerRuleGap = 8;
constexpr double headerRule = 1;
constexpr double headerSpace = 14;
// Footer: 10 points of space, the rule, 6 points, one 7.5-point line.
constexpr double footerTextSize = 7.5;
constexpr double footerSpace = 10;
constexpr double footerRule = 0.5;
constexpr double footerRuleGap = 6;

// The space the flow keeps free above the content, reserved long before pageHeader draws into it.
// Both use the same constants, so a change to the drawing there must be matched here, or the rows
// would run into the header. Apart from the text line it is 8 + 1 + 14 = 23 points.
double headerHeight() {
    return headerTextSize * PdfTextStyle::lineHeightFactor + headerRuleGap + headerRule +
           headerSpace;
}

// The counterpart for pageFooter: 10 + 0.5 + 6 = 16.5 points and one text line, standing on the
// bottom margin.
double footerHeight() {
    return footerSpace + footerRule + footerRuleGap +
           footerTextSize * PdfTextStyle::lineHeightFactor;
}

QString currencyCode(CurrencyType currency) {
    return toString(currency);
}

} // namespace

// What the drawing steps share during one build. Its references point at build's parameters and
// its local document, so a Context must not outlive that call.
struct PdfExportService::Context {
    const ProjectConfig& config;
    const QList<ComputationRow>& rows;
    const std::optional<QByteArray>& signature;
    const AppLocalizations& tr;
    QDate date;
    PdfDocument& doc;
    QString clientName;
    QString technicianName;
    /// The sum of every row's quantity times unit price, in row order.
    double total = 0;
};

QCoro::Task<QByteArray> PdfExportService::generate(ProjectConfig config, QList<ComputationRow> rows,
                                                   std::optional<QByteArray> signature,
                                                   AppLocalizations translations,
                                                   std::shared_ptr<const Clock> clock) {
    // The document is dated where it is built, so the whole of it is the worker's.
    auto work = [config = std::move(config), rows = std::move(rows),
                 signature = std::move(signature), translations = std::move(translations),
                 clock = std::move(clock)] {
        return build(config, rows, signature, translations, clock->now().date());
    };
    auto task = runOnWorker(std::move(work));
    co_return co_await task;
}

QByteArray PdfExportService::build(const ProjectConfig& config, const QList<ComputationRow>& rows,
                                   const std::optional<QByteArray>& signature,
                                   const AppLocalizations& translations, const QDate& date) {
    PdfDocument doc;
    Context c{config,
              rows,
              signature,
              translations,
              date,
              doc,
              config.clientDisplayName(),
              config.technicianFullName()};
    // The totals box prints this sum, so it has to be complete before buildTotalsBlock runs; with
    // no rows it stays 0.
    for (const ComputationRow& row : rows) {
        c.total += row.total();
    }
    doc.setInfo(translations.exportDocTitle() + QStringLiteral(" — ") + c.clientName,
                c.technicianName, translations.exportAppName());

    buildCoverPage(c);

    PdfFlow flow(doc, tableMargins, headerHeight(), footerHeight());
    buildTable(c, flow);
    flow.gap(24);
    buildTotalsBlock(c, flow);
    flow.gap(36);
    buildSignatureBlock(c, flow);

    // Second pass: every page exists now, so each footer can give the page count.
    flow.decorate([&c](PdfPage& page, int pageNumber, int pageCount) {
        pageHeader(c, page);
        pageFooter(c, page, pageNumber, pageCount);
    });
    return doc.save();
}

QString PdfExportService::fmtDate(const QDate& date) {
    return DocumentConventions::documentDate(date);
}

// ---- cover ----

void PdfExportService::buildCoverPage(Context& c) {
    PdfPage& page = c.doc.addPage();
    const double left = coverMargin;
    const double width = page.width() - 2 * coverMargin;
    // Coordinates run down from the top of the page. On A4 the width between the margins is 595.28
    // - 84 = 511.28 points, and the title box starts at 122.
    double y = coverMargin + 80;

    // Title box.
    const PdfTextStyle titleStyle = PdfTextStyle::of(PdfFontStyle::bold, 28, white);
    const PdfTextStyle appStyle = PdfTextStyle::of(PdfFontStyle::regular, 14, white, 0xBB / 255.0);
    const double inner = width - 2 * 28;
    // Wrapped before anything is drawn, since the line counts set the box's height. The box must
    // also be painted before its text, or it would cover it.
    const auto titleLines =
        c.doc.metrics(titleStyle.font).wrap(c.tr.exportDocTitle(), titleStyle.size, inner);
    const auto appLines =
        c.doc.metrics(appStyle.font).wrap(c.tr.exportAppName(), appStyle.size, inner);
    const double boxHeight = 28 + titleLines.size() * titleStyle.lineHeight() + 10 +
                             appLines.size() * appStyle.lineHeight() + 28;
    page.fillRect(left, y, width, boxHeight, PdfColor::hex(blue), 1, 4);
    double ty = y + 28;
    for (const QByteArray& line : titleLines) {
        page.alignedText(left + 28, ty, inner, line, titleStyle, PdfAlign::center);
        ty += titleStyle.lineHeight();
    }
    ty += 10;
    for (const QByteArray& line : appLines) {
        page.alignedText(left + 28, ty, inner, line, appStyle, PdfAlign::center);
        ty += appStyle.lineHeight();
    }
    y += boxHeight + 50;

    // Project.
    y = coverSection(c, page, y, c.tr.exportProject());
    y = coverRow(c, page, y, c.tr.country(), c.config.country);
    y = coverRow(c, page, y, c.tr.city(), c.config.city);
    y = coverRow(c, page, y, c.tr.municipality(), c.config.municipality);
    y = coverRow(c, page, y, c.tr.currency(), currencyCode(c.config.currency));

    // Client.
    y = coverSection(c, page, y + 28, c.tr.exportClient());
    y = coverRow(c, page, y,
                 c.config.clientType == ClientType::legal ? c.tr.exportCompany()
                                                          : c.tr.exportName(),
                 c.clientName);
    if (c.config.rccmClient && !c.config.rccmClient->isEmpty()) {
        y = coverRow(c, page, y, c.tr.rccm(), *c.config.rccmClient);
    }

    // Technician.
    y = coverSection(c, page, y + 28, c.tr.exportTechnician());
    y = coverRow(c, page, y, c.tr.exportName(), c.technicianName);
    y = coverRow(c, page, y, c.tr.exportTitle(), c.config.technicianTitle);
    // The returned y is dropped because no row follows; the line below is placed from the bottom
    // of the page.
    coverRow(c, page, y, c.tr.exportRegistration(), c.config.technicianRccm);

    // The generated line sits at the foot of the page whatever the blocks above hold.
    const PdfTextStyle generated = PdfTextStyle::of(PdfFontStyle::regular, 10, grey);
    page.text(left, page.height() - coverMargin - generated.lineHeight(), width,
              c.tr.exportGenerated() + QStringLiteral(": ") + fmtDate(c.date), generated,
              PdfAlign::right);
}

// Draws a heading with a rule under it and returns the y for the first row. The title is wrapped
// with its letter spacing counted, as the spacing makes it wider than its bare characters. A
// one-line title takes 6 + its height + 6 points, then 2 for the rule and 10 of space.
double PdfExportService::coverSection(Context& c, PdfPage& page, double y, const QString& title) {
    const PdfTextStyle titleStyle = PdfTextStyle::of(PdfFontStyle::bold, 12, darkBlue, 1, 1);
    const double left = coverMargin;
    const double width = page.width() - 2 * coverMargin;
    const auto lines = c.doc.metrics(titleStyle.font)
                           .wrap(title, titleStyle.size, width - 20, titleStyle.letterSpacing);
    double ty = y + 6;
    for (const QByteArray& line : lines) {
        page.text(left + 10, ty, line, titleStyle);
        ty += titleStyle.lineHeight();
    }
    const double boxBottom = ty + 6;
    page.line(left, boxBottom + 1, left + width, boxBottom + 1, 2, PdfColor::hex(blue));
    return boxBottom + 2 + 10;
}

// Draws a label and its value side by side, each wrapped in its own column, and returns the y of
// the next row. An empty value draws nothing and gives y back unchanged, so no gap shows where a
// field was left out.
double PdfExportService::coverRow(Context& c, PdfPage& page, double y, const QString& label,
                                  const QString& value) {
    if (value.isEmpty()) {
        return y;
    }
    const PdfTextStyle labelStyle = PdfTextStyle::of(PdfFontStyle::bold, 11, grey);
    const PdfTextStyle valueStyle = PdfTextStyle::of(PdfFontStyle::regular, 11, ink);
    const double left = coverMargin + 10;
    const double labelWidth = 130;
    const double valueWidth = page.width() - coverMargin - left - labelWidth;
    const auto labelLines =
        c.doc.metrics(labelStyle.font).wrap(label + u':', labelStyle.size, labelWidth);
    const auto valueLines = c.doc.metrics(valueStyle.font).wrap(value, valueStyle.size, valueWidth);
    for (qsizetype i = 0; i < labelLines.size(); ++i) {
        page.text(left, y + i * labelStyle.lineHeight(), labelLines[i], labelStyle);
    }
    for (qsizetype i = 0; i < valueLines.size(); ++i) {
        page.text(left + labelWidth, y + i * valueStyle.lineHeight(), valueLines[i], valueStyle);
    }
    // The column with more lines decides: a one-line label beside a three-line value moves on by
    // three lines and 5 points. One line height serves both because label and value have the same
    // size, 11.
    const auto lineCount = std::max(labelLines.size(), valueLines.size());
    return y + lineCount * valueStyle.lineHeight() + 5;
}

// ---- header and footer ----

void PdfExportService::pageHeader(Context& c, PdfPage& page) {
    const PdfTextStyle leftStyle = PdfTextStyle::of(PdfFontStyle::bold, headerTextSize, darkBlue);
    const PdfTextStyle rightStyle = PdfTextStyle::of(PdfFontStyle::bold, headerTextSize, blue);
    const double left = tableMargins.left;
    const double width = page.width() - tableMargins.left - tableMargins.right;
    const double top = tableMargins.top;
    const QByteArray right = PdfTextEncoding::toWinAnsi(currencyCode(c.config.currency) +
                                                        QStringLiteral("  |  ") + fmtDate(c.date));
    const double rightWidth = c.doc.metrics(rightStyle.font).width(right, rightStyle.size);
    // A long client name is cut short rather than run into the date.
    const QByteArray title =
        c.doc.metrics(leftStyle.font)
            .elide(PdfTextEncoding::toWinAnsi(c.tr.exportDocTitle() + QStringLiteral(" — ") +
                                              c.clientName),
                   leftStyle.size, width - rightWidth - 12);
    page.text(left, top, title, leftStyle);
    page.alignedText(left, top, width, right, rightStyle, PdfAlign::right);
    // Half the thickness is added because a stroke is centred on its line; the rule then fills
    // exactly the 1 point that headerHeight counts.
    const double ruleY = top + leftStyle.lineHeight() + headerRuleGap + headerRule / 2;
    page.line(left, ruleY, left + width, ruleY, headerRule, PdfColor::hex(blue));
}

void PdfExportService::pageFooter(Context& c, PdfPage& page, int pageNumber, int pageCount) {
    const PdfTextStyle textStyle = PdfTextStyle::of(PdfFontStyle::regular, footerTextSize, grey);
    const double left = tableMargins.left;
    const double width = page.width() - tableMargins.left - tableMargins.right;
    // Worked upwards from the bottom margin: the text, the gap, then the rule. The 10 points of
    // footerSpace lie above the rule and stay blank.
    const double textTop = page.height() - tableMargins.bottom - textStyle.lineHeight();
    const double ruleY = textTop - footerRuleGap - footerRule / 2;
    page.line(left, ruleY, left + width, ruleY, footerRule, PdfColor::hex(ruleGrey));
    page.text(left, textTop, width, c.tr.exportAppName(), textStyle, PdfAlign::left);
    page.text(left, textTop, width,
              c.tr.exportPage() + u' ' + QString::number(pageNumber) + QStringLiteral(" / ") +
                  QString::number(pageCount),
              textStyle, PdfAlign::right);
}

// ---- table ----

PdfTableRow PdfExportService::spanRow(const QString& text, double size, std::uint32_t textColor,
                                      std::uint32_t background) {
    // A band is a row of one cell, whatever the number of columns, and sets the flag that the
    // header and section total rows pass as false.
    return {{{text, PdfTextStyle::of(PdfFontStyle::bold, size, textColor), PdfAlign::left,
              PdfEdges::symmetric(6, 5)}},
            PdfColor::hex(background),
            true};
}

void PdfExportService::buildTable(Context& c, PdfFlow& flow) {
    // Widths in points, in the column order of TakeoffTable. The 0 holds the place of the
    // description, which takes what the others leave: they add up to 350, so a flow 520 wide gives
    // it 170. The 0 must stay at descriptionColumn, or a fixed width would be overwritten and
    // still be counted.
    QList<double> widths{20, 0, 48, 24, 34, 34, 34, 46, 52, 58};
    double fixed = 0;
    for (const double w : widths) {
        fixed += w;
    }
    widths[TakeoffTable::descriptionColumn] = flow.width() - fixed;
    PdfTable table(flow, widths, 0.25, PdfColor::hex(ruleGrey));

    const PdfTextStyle headerStyle = PdfTextStyle::of(PdfFontStyle::bold, 8, white);
    const PdfEdges headerPadding = PdfEdges::symmetric(4, 5);
    PdfTableRow header{{}, PdfColor::hex(blue), false};
    for (const QString& text : TakeoffTable::headerTexts(c.tr)) {
        header.cells.append({text, headerStyle, PdfAlign::center, headerPadding, false, true});
    }
    table.addRow(header);

    const PdfTextStyle cellStyle = PdfTextStyle::of(PdfFontStyle::regular, 8, ink);
    const PdfTextStyle totalStyle = PdfTextStyle::of(PdfFontStyle::bold, 8, ink);
    const PdfTextStyle noteStyle = PdfTextStyle::of(PdfFontStyle::oblique, 7, grey);
    const PdfTextStyle sectionTotalStyle = PdfTextStyle::of(PdfFontStyle::bold, 8, darkBlue);
    const PdfEdges pad = PdfEdges::all(4);
    const QString sectionTotalText = c.tr.sectionTotal();

    // One row object serves all data lines. Its cells and background are set anew for each, so
    // nothing carries over; a line without a stripe has to clear the background explicitly.
    PdfTableRow data;
    data.cells.resize(TakeoffTable::columnCount);
    const auto visit = [&](const TakeoffTableLine& line) {
        switch (line.kind) {
        case TakeoffTableLine::Kind::zoneBand:
            table.addRow(spanRow(line.text, 9, purple, lavender));
            return;
        case TakeoffTableLine::Kind::sectionBand:
            table.addRow(spanRow(line.text, 8.5, darkBlue, lightBlue));
            return;
        case TakeoffTableLine::Kind::data:
            for (int k = 0; k < TakeoffTable::columnCount; ++k) {
                data.cells[k] = {line.cells[k],
                                 k == TakeoffTable::totalColumn ? totalStyle : cellStyle,
                                 TakeoffTable::alignment(k), pad, TakeoffTable::isFigure(k)};
            }
            data.background = line.striped ? std::optional(PdfColor::hex(stripe)) : std::nullopt;
            table.addRow(data);
            return;
        case TakeoffTableLine::Kind::note:
            // The empty first cell pushes the note into the second column, the one left for the
            // description.
            table.addRow({{{}, {line.text, noteStyle, PdfAlign::left, {6, 1, 0, 2}}}});
            return;
        case TakeoffTableLine::Kind::sectionTotal: {
            PdfTableRow total{{}, PdfColor::hex(indigoTint), false};
            // Eight blank cells put the label in the ninth column and the amount in the tenth, the
            // last. The closing true marks the amount as a figure, as isFigure does for data
            // cells.
            total.cells.resize(8);
            total.cells.append({sectionTotalText, sectionTotalStyle, PdfAlign::right, pad});
            total.cells.append({line.text, sectionTotalStyle, PdfAlign::right, pad, true});
            table.addRow(total);
            return;
        }
        }
    };
    // walk decides the order of bands, rows, notes and section totals and hands each to visit,
    // which only styles it. finish has to come after the last row.
    TakeoffTable::walk(c.rows, c.config.currency, c.tr, visit);
    table.finish();
}

// ---- totals and signature ----

void PdfExportService::buildTotalsBlock(Context& c, PdfFlow& flow) {
    const double boxWidth = 240;
    const double padding = 14;
    const double inner = boxWidth - 2 * padding;
    const PdfTextStyle subStyle = PdfTextStyle::of(PdfFontStyle::regular, 10, white, 0.8);
    const PdfTextStyle grandLabelStyle = PdfTextStyle::of(PdfFontStyle::bold, 14, white, 1, 1);
    const PdfTextStyle grandAmountStyle = PdfTextStyle::of(PdfFontStyle::bold, 15, white);
    // Subtotal and grand total both show this text: no tax or discount stands between them here.
    const QString amount = DocumentConventions::figure(c.total, c.tr, [&c](double total) {
        return NumberFormatter::formatCurrency(total, c.config.currency);
    });
    const QByteArray subLabel = PdfTextEncoding::toWinAnsi(c.tr.subtotal());
    const QByteArray grandLabel = PdfTextEncoding::toWinAnsi(c.tr.grandTotal());

    // Each amount keeps to the box: smaller when it is wide, wrapped when even that is too
    // wide. A label and its amount share a line when both fit; a long amount goes under its
    // label instead of running over it.
    struct Line {
        PdfTextStyle amountStyle;
        QList<QByteArray> amountLines;
        bool shared = false;
        double height = 0;
    };
    auto lineOf = [&](const QByteArray& label, const PdfTextStyle& labelStyle,
                      const PdfTextStyle& amountStyle) {
        // The amount has 240 - 28 = 212 points to fit in. This step comes first because the size
        // it settles on decides whether the label still fits beside the amount.
        PdfFontMetrics::Fitted fitted =
            c.doc.metrics(amountStyle.font)
                .fit(amount, amountStyle.size, PdfTextStyle::minFigureSize, inner);
        Line line{amountStyle, std::move(fitted.lines)};
        line.amountStyle.size = fitted.size;
        // The 8 is the least gap between the two: a label of 80 and an amount of 120 make 208 and
        // share the line, while an amount of 130 makes 218 and goes below. A wrapped amount never
        // shares.
        line.shared =
            line.amountLines.size() == 1 &&
            c.doc.metrics(labelStyle.font).width(label, labelStyle.size, labelStyle.letterSpacing) +
                    c.doc.metrics(amountStyle.font)
                        .width(line.amountLines[0], line.amountStyle.size) +
                    8 <=
                inner;
        const double amountHeight =
            line.amountStyle.lineHeight() * static_cast<double>(line.amountLines.size());
        line.height = line.shared ? std::max(labelStyle.lineHeight(), amountHeight)
                                  : labelStyle.lineHeight() + amountHeight;
        return line;
    };
    const Line sub = lineOf(subLabel, subStyle, subStyle);
    const Line grand = lineOf(grandLabel, grandLabelStyle, grandAmountStyle);
    const double height = padding + sub.height + 6 + 16 + 6 + grand.height + padding;

    // The whole height is asked for at once so that the box stays in one piece. This may move the
    // flow to a new page, so page and y are read only afterwards.
    flow.ensure(height);
    PdfPage& page = flow.page();
    const double x = flow.right() - boxWidth;
    double y = flow.y();
    page.fillRect(x, y, boxWidth, height, PdfColor::hex(darkBlue), 1, 4);
    y += padding;
    auto draw = [&](const Line& line, const QByteArray& label, const PdfTextStyle& labelStyle) {
        page.alignedText(x + padding, y, inner, label, labelStyle, PdfAlign::left);
        // Centres the amount on the label's line. A taller amount gives a negative offset: at size
        // 15 against a label of 14 it starts slightly above y.
        double amountTop = line.shared
                               ? y + (labelStyle.lineHeight() - line.amountStyle.lineHeight()) / 2
                               : y + labelStyle.lineHeight();
        for (const QByteArray& part : line.amountLines) {
            page.alignedText(x + padding, amountTop, inner, part, line.amountStyle,
                             PdfAlign::right);
            amountTop += line.amountStyle.lineHeight();
        }
        y += line.height;
    };
    draw(sub, subLabel, subStyle);
    y += 6;
    // The separator lies in the middle of a 16-point band with 6 points above and below it, the 28
    // points counted in height.
    page.line(x + padding, y + 8, x + padding + inner, y + 8, 0.5, PdfColor::hex(white),
              0x44 / 255.0);
    y += 16 + 6;
    draw(grand, grandLabel, grandLabelStyle);
    flow.advance(height);
}

void PdfExportService::buildSignatureBlock(Context& c, PdfFlow& flow) {
    // The block hangs on the name: without one nothing is drawn, and a supplied signature image is
    // not even read.
    if (c.technicianName.isEmpty()) {
        return;
    }
    const PdfTextStyle nameStyle = PdfTextStyle::of(PdfFontStyle::bold, 11, ink);
    const PdfTextStyle detailStyle = PdfTextStyle::of(PdfFontStyle::regular, 9, grey);
    const double imageBoxWidth = 200;
    const double imageBoxHeight = 80;
    const double lineLength = 180;

    HPDF_Image image = nullptr;
    // No bytes at all is no signature; bytes that are not an image are a failure.
    if (c.signature && !c.signature->isEmpty()) {
        // Loaded for the same box it is drawn in below, so the pixels kept suit the drawn size.
        image = c.doc.loadPng(*c.signature, imageBoxWidth, imageBoxHeight);
    }
    QList<std::pair<QByteArray, PdfTextStyle>> lines{
        {PdfTextEncoding::toWinAnsi(c.technicianName), nameStyle}};
    for (const QString& detail : {c.config.technicianTitle, c.config.technicianRccm}) {
        if (!detail.isEmpty()) {
            lines.append({PdfTextEncoding::toWinAnsi(detail), detailStyle});
        }
    }
    // The column is as wide as its widest line, and stands at the right of the page.
    double columnWidth = image ? imageBoxWidth : lineLength;
    columnWidth = std::max(columnWidth, lineLength);
    for (auto& [text, lineStyle] : lines) {
        // The text is replaced in the list itself, so the drawing loop below uses the shortened
        // form. Cut at the flow's width, it cannot make the column wider than the content area.
        text = c.doc.metrics(lineStyle.font).elide(text, lineStyle.size, flow.width());
        columnWidth =
            std::max(columnWidth, c.doc.metrics(lineStyle.font).width(text, lineStyle.size));
    }
    // With an image this is 80 + 6.5 = 86.5 points before the text lines; without one it is 50 +
    // 6.5 = 56.5, the 50 staying blank above the rule.
    double height = (image ? imageBoxHeight : 50) + 0.5 + 6;
    for (const auto& line : lines) {
        height += line.second.lineHeight();
    }

    flow.ensure(height);
    PdfPage& page = flow.page();
    const double x = flow.right() - columnWidth;
    double y = flow.y();
    if (image) {
        const double w = HPDF_Image_GetWidth(image);
        const double h = HPDF_Image_GetHeight(image);
        // The smaller ratio keeps the whole image inside the box with its proportions. An image of
        // 600 by 300 gives min(0.333, 0.267), is drawn 160 by 80 and centred, with 20 points free
        // on either side of a 200-point column.
        const double scale = std::min(imageBoxWidth / w, imageBoxHeight / h);
        const double drawnW = w * scale;
        const double drawnH = h * scale;
        page.image(image, x + (columnWidth - drawnW) / 2, y + (imageBoxHeight - drawnH) / 2, drawnW,
                   drawnH);
        y += imageBoxHeight;
    } else {
        y += 50;
    }
    const double lineX = x + (columnWidth - lineLength) / 2;
    // The 0.25 is half the stroke, so the rule fills exactly the 0.5 counted in height.
    page.line(lineX, y + 0.25, lineX + lineLength, y + 0.25, 0.5, PdfColor::hex(grey));
    y += 0.5 + 6;
    for (const auto& [text, lineStyle] : lines) {
        page.alignedText(x, y, columnWidth, text, lineStyle, PdfAlign::center);
        y += lineStyle.lineHeight();
    }
    flow.advance(height);
}
