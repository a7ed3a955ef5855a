#pragma once

#include "services/exports/pdf_font_metrics.h"
#include "services/exports/pdf_text_style.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <hpdf.h>
#include <map>
#include <memory>

class PdfPage;

/// One PDF being written: its pages, the three standard Helvetica faces in Windows-1252 and
/// the writer's failures. A failure of the writer surfaces as an AppException from the call
/// that notices it (adding a page, loading an image, saving).
class PdfDocument {
public:
    static constexpr double a4Width = 595.28;
    static constexpr double a4Height = 841.89;

    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    PdfPage& addPage(double width = a4Width, double height = a4Height);
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    PdfPage& page(int index) { return *m_pages[index]; }

    const PdfFontMetrics& metrics(PdfFontStyle style) const {
        return m_metrics[static_cast<int>(style)];
    }
    HPDF_Font font(PdfFontStyle style) const { return m_fonts[static_cast<int>(style)]; }
    /// The graphics state for a fill and stroke opacity, made once per value.
    HPDF_ExtGState alphaState(double alpha);

    /// The resolution an image is kept at for print, in pixels per inch.
    static constexpr double printResolution = 300;

    /// Loads PNG bytes as an image that will be drawn scaled to fit a box of `boxWidth` by
    /// `boxHeight` points. An image with more pixels than that drawing shows at print
    /// resolution is scaled down to it first; its colours and its transparency (a soft mask,
    /// left out when every pixel is opaque) are stored compressed. Raises AppException when
    /// the bytes are not an image.
    HPDF_Image loadPng(const QByteArray& bytes, double boxWidth, double boxHeight);

    void setInfo(const QString& title, const QString& author, const QString& creator);
    /// Compresses page contents; on by default.
    void setCompressed(bool compressed);

    /// The bytes of the whole document.
    QByteArray save();

    /// Raises AppException with `what` when the writer has recorded a failure.
    void throwIfFailed(const char* what);

private:
    static void onError(HPDF_STATUS error, HPDF_STATUS detail, void* userData);

    HPDF_Doc m_doc = nullptr;
    std::array<HPDF_Font, 3> m_fonts{};
    std::array<PdfFontMetrics, 3> m_metrics{};
    QList<std::shared_ptr<PdfPage>> m_pages;
    std::map<int, HPDF_ExtGState> m_alphaStates;
    HPDF_STATUS m_error = HPDF_OK;
    HPDF_STATUS m_errorDetail = 0;
};
