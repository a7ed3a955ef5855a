/*
 * Turns drawing calls measured from the top-left corner into PDF operators, flipping each y on
 * output because PDF counts from the bottom. Text passes from the string overload through
 * alignment to the encoded overload, which places the baseline. Colours, opacity, font, spacing
 * and line width are remembered and sent only when they change, so setting them on the page handle
 * directly would leave the remembered values stale.
 */
#include "services/exports/pdf_page.h"

#include "services/exports/pdf_document.h"
#include "services/exports/pdf_text_encoding.h"

#include <cmath>

namespace {
// Control-point distance of a cubic Bézier quarter circle.
constexpr double kappa = 0.5522847498;

HPDF_REAL real(double v) {
    return static_cast<HPDF_REAL>(v);
}
} // namespace

PdfPage::PdfPage(PdfDocument& document, HPDF_Page page, double width, double height)
    : m_document(document)
    , m_page(page)
    , m_width(width)
    , m_height(height) {}

void PdfPage::setFill(const PdfColor& color) {
    // The remembered colour starts at -1 per channel, which no real colour equals, so the first
    // one is sent.
    if (!(color == m_fill)) {
        HPDF_Page_SetRGBFill(m_page, real(color.r), real(color.g), real(color.b));
        m_fill = color;
    }
}

void PdfPage::setStroke(const PdfColor& color) {
    if (!(color == m_stroke)) {
        HPDF_Page_SetRGBStroke(m_page, real(color.r), real(color.g), real(color.b));
        m_stroke = color;
    }
}

void PdfPage::setAlpha(double alpha) {
    // Starts at 1, the opacity of a new PDF page, so opaque drawing needs no graphics state until
    // something translucent has been drawn.
    if (alpha != m_alpha) {
        HPDF_Page_SetExtGState(m_page, m_document.alphaState(alpha));
        m_alpha = alpha;
    }
}

void PdfPage::text(double x, double top, const QByteArray& encoded, const PdfTextStyle& style) {
    if (encoded.isEmpty()) {
        return;
    }
    setAlpha(style.alpha);
    setFill(style.color);
    HPDF_Font font = m_document.font(style.font);
    // One operator sets font and size together, so a change in either sends both.
    if (font != m_font || style.size != m_fontSize) {
        HPDF_Page_SetFontAndSize(m_page, font, real(style.size));
        m_font = font;
        m_fontSize = style.size;
    }
    if (style.letterSpacing != m_charSpace) {
        HPDF_Page_SetCharSpace(m_page, real(style.letterSpacing));
        m_charSpace = style.letterSpacing;
    }
    // PDF places text by its baseline, not its top. With an offset of 8.5, a top of 100 on a page
    // 842 high becomes a baseline of 108.5 and a PDF y of 733.5.
    const double baseline =
        top + m_document.metrics(style.font).baselineOffset(style.size, style.lineHeight());
    HPDF_Page_BeginText(m_page);
    HPDF_Page_TextOut(m_page, real(x), real(pdfY(baseline)), encoded.constData());
    HPDF_Page_EndText(m_page);
}

void PdfPage::alignedText(double x, double top, double width, const QByteArray& encoded,
                          const PdfTextStyle& style, PdfAlign align) {
    double left = x;
    if (align != PdfAlign::left) {
        // The spacing after the last character is not part of the text's visible width.
        const double textWidth =
            m_document.metrics(style.font).width(encoded, style.size, style.letterSpacing) -
            (encoded.isEmpty() ? 0 : style.letterSpacing);
        // For x 50, width 100 and a text 30 wide, right alignment starts at 120 and centring at
        // 85. Text wider than the box sticks out on the left, or on both sides when centred;
        // nothing is clipped here.
        left = align == PdfAlign::right ? x + width - textWidth : x + (width - textWidth) / 2;
    }
    text(left, top, encoded, style);
}

void PdfPage::text(double x, double top, double width, const QString& text,
                   const PdfTextStyle& style, PdfAlign align) {
    alignedText(x, top, width, PdfTextEncoding::toWinAnsi(text), style, align);
}

void PdfPage::fillRect(double x, double y, double w, double h, const PdfColor& color, double alpha,
                       double radius) {
    // Opacity and colour are set before the path begins, because the writer refuses state changes
    // while a path is open.
    setAlpha(alpha);
    setFill(color);
    // Capped at half the shorter side so that opposite corners cannot overlap: a 40 by 10 box with
    // radius 8 gets 5.
    const double r = std::min({radius, w / 2, h / 2});
    if (r <= 0) {
        // The writer wants the lower-left corner, hence y + h: a box at y 100, 20 high, on a page
        // of 842 starts at 722.
        HPDF_Page_Rectangle(m_page, real(x), real(pdfY(y + h)), real(w), real(h));
    } else {
        // Clockwise in page space from the top-left corner's end, y flipped on output.
        const double k = r * kappa;
        auto moveTo = [&](double px, double py) {
            HPDF_Page_MoveTo(m_page, real(px), real(pdfY(py)));
        };
        auto lineTo = [&](double px, double py) {
            HPDF_Page_LineTo(m_page, real(px), real(pdfY(py)));
        };
        auto curveTo = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
            HPDF_Page_CurveTo(m_page, real(x1), real(pdfY(y1)), real(x2), real(pdfY(y2)), real(x3),
                              real(pdfY(y3)));
        };
        moveTo(x + r, y);
        lineTo(x + w - r, y);
        // Each corner curve starts where the edge before it ends, and its control points lie k
        // along the two edges' directions, so edge and arc join without a kink. A radius of 10
        // gives k of about 5.52.
        curveTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
        lineTo(x + w, y + h - r);
        curveTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
        lineTo(x + r, y + h);
        curveTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
        lineTo(x, y + r);
        curveTo(x, y + r - k, x + r - k, y, x + r, y);
        HPDF_Page_ClosePath(m_page);
    }
    HPDF_Page_Fill(m_page);
}

void PdfPage::line(double x1, double y1, double x2, double y2, double thickness,
                   const PdfColor& color, double alpha) {
    setAlpha(alpha);
    setStroke(color);
    // The remembered width is shared with rules and starts at -1, so the first stroke on a page
    // sends its own.
    if (thickness != m_lineWidth) {
        HPDF_Page_SetLineWidth(m_page, real(thickness));
        m_lineWidth = thickness;
    }
    HPDF_Page_MoveTo(m_page, real(x1), real(pdfY(y1)));
    HPDF_Page_LineTo(m_page, real(x2), real(pdfY(y2)));
    HPDF_Page_Stroke(m_page);
}

void PdfPage::rules(const double* xs, int xCount, double y0, double y1, const double* ys,
                    int yCount, double x0, double x1, double thickness, const PdfColor& color) {
    if (xCount + yCount == 0) {
        return; // stroking an empty path is a writer error
    }
    setAlpha(1);
    setStroke(color);
    if (thickness != m_lineWidth) {
        HPDF_Page_SetLineWidth(m_page, real(thickness));
        m_lineWidth = thickness;
    }
    // All segments join one path that is stroked once at the end. A null array is fine when its
    // count is 0, as the loop then never reads it.
    for (int i = 0; i < xCount; ++i) {
        HPDF_Page_MoveTo(m_page, real(xs[i]), real(pdfY(y0)));
        HPDF_Page_LineTo(m_page, real(xs[i]), real(pdfY(y1)));
    }
    for (int i = 0; i < yCount; ++i) {
        HPDF_Page_MoveTo(m_page, real(x0), real(pdfY(ys[i])));
        HPDF_Page_LineTo(m_page, real(x1), real(pdfY(ys[i])));
    }
    HPDF_Page_Stroke(m_page);
}

void PdfPage::image(HPDF_Image image, double x, double y, double w, double h) {
    // Resets the opacity a translucent fill or text may have left behind, which would otherwise
    // fade the image.
    setAlpha(1);
    // Placed by its lower-left corner and stretched to w by h, so keeping the proportions is up to
    // the caller.
    HPDF_Page_DrawImage(m_page, image, real(x), real(pdfY(y + h)), real(w), real(h));
}
