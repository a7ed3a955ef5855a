#pragma once

#include "services/exports/pdf_flow.h"
#include "services/exports/pdf_text_style.h"

#include <QList>
#include <QString>

#include <optional>

struct PdfCell {
    QString text;
    PdfTextStyle style;
    PdfAlign align = PdfAlign::left;
    PdfEdges padding;
    /// Keeps the text on one line, at a smaller size when it would not fit, down to
    /// PdfTextStyle::minFigureSize, below which it wraps between its digit groups (figures,
    /// never cut and never broken inside a group).
    bool singleLine = false;
    /// Wraps between words only, at a smaller size when one word is wider than the cell
    /// (column headings, whose words must stay readable in every language).
    bool wholeWords = false;
};

struct PdfTableRow {
    /// One cell per column; missing cells at the end are empty. Empty cells add no height.
    QList<PdfCell> cells;
    std::optional<PdfColor> background;
    /// The first cell runs across the whole row, under one background (band rows).
    bool spanned = false;
};

/// A ruled table written straight into a flow, row after row, so that a long table never sits
/// in memory. A row that does not fit on the rest of a page moves to the next one; a row taller
/// than a whole page is split between its lines.
class PdfTable {
public:
    PdfTable(PdfFlow& flow, QList<double> columnWidths, double ruleWidth, PdfColor ruleColor);
    ~PdfTable();
    PdfTable(const PdfTable&) = delete;
    PdfTable& operator=(const PdfTable&) = delete;

    void addRow(const PdfTableRow& row);
    /// Draws the column rules still pending; call it once the last row is in.
    void finish();

private:
    struct LaidCell {
        QList<QByteArray> lines;
        PdfTextStyle style;
        PdfAlign align;
        PdfEdges padding;
        double x;
        double width;
    };

    void drawPart(const QList<LaidCell>& cells, const std::optional<PdfColor>& background,
                  bool spanned, const QList<qsizetype>& firstLine,
                  const QList<qsizetype>& lineCount, double height);

    void flushColumnRules();

    PdfFlow& m_flow;
    QList<double> m_widths;
    QList<double> m_edges;
    double m_ruleWidth;
    PdfColor m_ruleColor;
    // The run of ruled rows whose column rules are not drawn yet.
    PdfPage* m_runPage = nullptr;
    double m_runTop = 0;
    double m_runBottom = 0;
};
