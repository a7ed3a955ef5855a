#include "services/exports/pdf_table.h"

#include <cmath>

PdfTable::PdfTable(PdfFlow& flow, QList<double> columnWidths, double ruleWidth, PdfColor ruleColor)
    : m_flow(flow)
    , m_widths(std::move(columnWidths))
    , m_ruleWidth(ruleWidth)
    , m_ruleColor(ruleColor) {
    double x = m_flow.left();
    m_edges.append(x);
    for (const double w : m_widths) {
        x += w;
        m_edges.append(x);
    }
}

void PdfTable::addRow(const PdfTableRow& row) {
    const int columns = row.spanned ? 1 : static_cast<int>(m_widths.size());
    QList<LaidCell> cells;
    cells.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        const PdfCell cell = row.cells.value(i);
        const double x = m_edges[i];
        const double width = row.spanned ? m_edges.last() - m_edges.first() : m_widths[i];
        const double inner = std::max(0.0, width - cell.padding.left - cell.padding.right);
        const PdfFontMetrics& metrics = m_flow.page().document().metrics(cell.style.font);
        LaidCell laid{{}, cell.style, cell.align, cell.padding, x, width};
        if (cell.text.isEmpty()) {
            // An empty cell takes no height: the row is as tall as the cells that hold text.
        } else if (cell.singleLine) {
            // Scaled down rather than cut: a figure must stay whole, and on one line as long as
            // it stays readable.
            PdfFontMetrics::Fitted fitted =
                metrics.fit(cell.text, cell.style.size, PdfTextStyle::minFigureSize, inner,
                            cell.style.letterSpacing);
            laid.style.size = fitted.size;
            laid.lines = std::move(fitted.lines);
        } else {
            if (cell.wholeWords) {
                laid.style.size = metrics.headingSize(cell.text, cell.style.size, inner,
                                                      cell.style.letterSpacing);
            }
            laid.lines = metrics.wrap(cell.text, laid.style.size, inner, laid.style.letterSpacing);
        }
        cells.append(std::move(laid));
    }

    // Lines still to draw per cell; a row taller than a page goes out in parts.
    QList<qsizetype> first(columns, 0);
    for (;;) {
        double needed = 0;
        for (int i = 0; i < columns; ++i) {
            const LaidCell& c = cells[i];
            const double lh = c.style.lineHeight();
            needed = std::max(needed, c.padding.top + c.padding.bottom +
                                          static_cast<double>(c.lines.size() - first[i]) * lh);
        }
        m_flow.ensure(needed);
        if (needed <= m_flow.remaining() + 1e-6) {
            QList<qsizetype> count(columns);
            for (int i = 0; i < columns; ++i) {
                count[i] = cells[i].lines.size() - first[i];
            }
            drawPart(cells, row.background, row.spanned, first, count, needed);
            m_flow.advance(needed);
            return;
        }
        // At the top of a page and still too tall: fill this page, carry the rest over.
        QList<qsizetype> count(columns);
        double height = 0;
        for (int i = 0; i < columns; ++i) {
            const LaidCell& c = cells[i];
            const double lh = c.style.lineHeight();
            const double room = m_flow.remaining() - c.padding.top - c.padding.bottom;
            const qsizetype fits = std::max<qsizetype>(1, static_cast<qsizetype>(room / lh));
            count[i] = std::min(fits, c.lines.size() - first[i]);
            height = std::max(height, c.padding.top + c.padding.bottom +
                                          static_cast<double>(count[i]) * lh);
        }
        height = std::min(height, m_flow.remaining());
        drawPart(cells, row.background, row.spanned, first, count, height);
        for (int i = 0; i < columns; ++i) {
            first[i] += count[i];
        }
        m_flow.newPage();
    }
}

void PdfTable::drawPart(const QList<LaidCell>& cells, const std::optional<PdfColor>& background,
                        bool spanned, const QList<qsizetype>& firstLine,
                        const QList<qsizetype>& lineCount, double height) {
    PdfPage& page = m_flow.page();
    const double top = m_flow.y();
    const double x0 = m_edges.first();
    const double x1 = m_edges.last();
    if (background) {
        page.fillRect(x0, top, x1 - x0, height, *background);
    }
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const LaidCell& c = cells[i];
        const double lh = c.style.lineHeight();
        double y = top + c.padding.top;
        for (qsizetype k = 0; k < lineCount[i]; ++k) {
            page.alignedText(c.x + c.padding.left, y, c.width - c.padding.left - c.padding.right,
                             c.lines[firstLine[i] + k], c.style, c.align);
            y += lh;
        }
    }
    if (spanned) {
        // A band is one cell wide: its own box, apart from the column rules around it.
        flushColumnRules();
        const double xs[2] = {x0, x1};
        const double ys[2] = {top, top + height};
        page.rules(xs, 2, top, top + height, ys, 2, x0, x1, m_ruleWidth, m_ruleColor);
        return;
    }
    // Rows that follow each other on a page share their column rules, drawn once per run.
    const bool continuesRun = m_runPage == &page && std::abs(m_runBottom - top) < 1e-6;
    if (!continuesRun) {
        flushColumnRules();
        m_runPage = &page;
        m_runTop = top;
    }
    m_runBottom = top + height;
    const double ys[2] = {top, top + height};
    page.rules(nullptr, 0, 0, 0, continuesRun ? ys + 1 : ys, continuesRun ? 1 : 2, x0, x1,
               m_ruleWidth, m_ruleColor);
}

void PdfTable::flushColumnRules() {
    if (m_runPage == nullptr) {
        return;
    }
    m_runPage->rules(m_edges.constData(), static_cast<int>(m_edges.size()), m_runTop, m_runBottom,
                     nullptr, 0, 0, 0, m_ruleWidth, m_ruleColor);
    m_runPage = nullptr;
}

void PdfTable::finish() {
    flushColumnRules();
}

PdfTable::~PdfTable() {
    try {
        flushColumnRules();
    } catch (...) {
        // The writer's failure surfaces again when the document is saved.
    }
}
