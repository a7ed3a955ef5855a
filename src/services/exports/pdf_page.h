#pragma once

#include "services/exports/pdf_text_style.h"

#include <QByteArray>
#include <QString>

#include <hpdf.h>

class PdfDocument;

/// Drawing on one page, in points from the top-left corner with y growing downwards.
class PdfPage {
public:
    PdfPage(PdfDocument& document, HPDF_Page page, double width, double height);

    double width() const { return m_width; }
    double height() const { return m_height; }
    PdfDocument& document() { return m_document; }

    /// One line of encoded text whose line box starts at `top`; `x` is its left edge.
    void text(double x, double top, const QByteArray& encoded, const PdfTextStyle& style);
    /// One line of text aligned inside [x, x + width].
    void text(double x, double top, double width, const QString& text, const PdfTextStyle& style,
              PdfAlign align);
    void alignedText(double x, double top, double width, const QByteArray& encoded,
                     const PdfTextStyle& style, PdfAlign align);

    void fillRect(double x, double y, double w, double h, const PdfColor& color, double alpha = 1,
                  double radius = 0);
    void line(double x1, double y1, double x2, double y2, double thickness, const PdfColor& color,
              double alpha = 1);
    /// The edges of a grid of rules in one stroke: horizontal lines at `ys` from x0 to x1 and
    /// vertical ones at `xs` from y0 to y1.
    void rules(const double* xs, int xCount, double y0, double y1, const double* ys, int yCount,
               double x0, double x1, double thickness, const PdfColor& color);
    void image(HPDF_Image image, double x, double y, double w, double h);

private:
    double pdfY(double y) const { return m_height - y; }
    void setFill(const PdfColor& color);
    void setStroke(const PdfColor& color);
    void setAlpha(double alpha);

    PdfDocument& m_document;
    HPDF_Page m_page;
    double m_width;
    double m_height;
    // What the page's graphics state already holds, so repeated cells set nothing again.
    PdfColor m_fill{-1, -1, -1};
    PdfColor m_stroke{-1, -1, -1};
    double m_alpha = 1;
    double m_lineWidth = -1;
    HPDF_Font m_font = nullptr;
    double m_fontSize = -1;
    double m_charSpace = 0;
};
