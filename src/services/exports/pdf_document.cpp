/*
 * Wraps one libharu document so that drawing code gets fonts, measurements, pages, opacity states
 * and images that belong to the same handle. The constructor starts the writer and measures its
 * fonts, pages and images are added next, and save turns the whole into bytes. libharu reports
 * trouble through a callback, which only stores the first status; throwIfFailed, called after
 * groups of writer calls, turns that status into an AppException. The exception is thus raised
 * once the C call has returned, not from inside the callback.
 */
#include "services/exports/pdf_document.h"

#include "core/errors/app_exceptions.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_text_encoding.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {
// The position in this array is the value of PdfFontStyle that font() and metrics() cast to an
// index, so the order must follow the enum's.
constexpr std::array<const char*, 3> fontNames{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
}

PdfDocument::PdfDocument() {
    m_doc = HPDF_New(&PdfDocument::onError, this);
    if (m_doc == nullptr) {
        throw AppException(QStringLiteral("The PDF writer could not start"));
    }
    HPDF_SetCompressionMode(m_doc, HPDF_COMP_ALL);
    for (std::size_t i = 0; i < fontNames.size(); ++i) {
        HPDF_Font font = HPDF_GetFont(m_doc, fontNames[i], "WinAnsiEncoding");
        throwIfFailed("The PDF writer has no standard Helvetica font");
        // WinAnsiEncoding uses one byte per character, so 256 single-byte measurements cover every
        // text in it. They come from the writer's own font, which keeps line breaking and
        // alignment in step with what is drawn.
        std::array<double, 256> widths{};
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<HPDF_BYTE>(code);
            widths[code] = HPDF_Font_TextWidth(font, &byte, 1).width;
        }
        m_fonts[i] = font;
        m_metrics[i] =
            PdfFontMetrics(widths, HPDF_Font_GetAscent(font), HPDF_Font_GetDescent(font));
    }
}

PdfDocument::~PdfDocument() {
    HPDF_Free(m_doc);
}

void PdfDocument::onError(HPDF_STATUS error, HPDF_STATUS detail, void* userData) {
    auto* self = static_cast<PdfDocument*>(userData);
    // The first failure is the cause; later ones follow from it.
    if (self->m_error == HPDF_OK) {
        self->m_error = error;
        self->m_errorDetail = detail;
    }
}

void PdfDocument::throwIfFailed(const char* what) {
    if (m_error == HPDF_OK) {
        return;
    }
    // The text is made before the status is cleared; a status of 0x25 reads 0x0025. Both this
    // object's copy and libharu's are then reset, so that the next check does not report the same
    // failure again.
    const QString details = QStringLiteral("libharu error 0x%1 (detail %2)")
                                .arg(m_error, 4, 16, QLatin1Char('0'))
                                .arg(m_errorDetail);
    m_error = HPDF_OK;
    HPDF_ResetError(m_doc);
    throw AppException(QString::fromUtf8(what), details);
}

PdfPage& PdfDocument::addPage(double width, double height) {
    HPDF_Page page = HPDF_AddPage(m_doc);
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
    // One check covers the three calls because onError keeps the first failure. The page joins the
    // list only after it, so a failed page is not counted by pageCount.
    throwIfFailed("The PDF writer could not add a page");
    m_pages.append(std::make_shared<PdfPage>(*this, page, width, height));
    return *m_pages.last();
}

HPDF_ExtGState PdfDocument::alphaState(double alpha) {
    // Keys are thousandths, so that values differing only by rounding share one state: 0x44 /
    // 255.0 is 0.2667 and gets key 267.
    const int key = static_cast<int>(std::lround(alpha * 1000));
    if (const auto found = m_alphaStates.find(key); found != m_alphaStates.end()) {
        return found->second;
    }
    HPDF_ExtGState state = HPDF_CreateExtGState(m_doc);
    HPDF_ExtGState_SetAlphaFill(state, static_cast<HPDF_REAL>(alpha));
    HPDF_ExtGState_SetAlphaStroke(state, static_cast<HPDF_REAL>(alpha));
    throwIfFailed("The PDF writer could not set a transparency");
    m_alphaStates.emplace(key, state);
    return state;
}

HPDF_Image PdfDocument::loadPng(const QByteArray& bytes, double boxWidth, double boxHeight) {
    QImage image;
    if (!image.loadFromData(bytes, "PNG") || image.isNull()) {
        throw AppException(QStringLiteral("The signature image could not be read"),
                           QStringLiteral("not a PNG image (%1 bytes)").arg(bytes.size()));
    }
    // A signature is drawn at three pixels per point of the pad, several times what print
    // needs: only the pixels the drawn size shows at print resolution are kept.
    const double scale = std::min(boxWidth / image.width(), boxHeight / image.height());
    const double pixelsPerPoint = printResolution / 72.0;
    const QSize needed(
        std::max(1, static_cast<int>(std::ceil(image.width() * scale * pixelsPerPoint))),
        std::max(1, static_cast<int>(std::ceil(image.height() * scale * pixelsPerPoint))));
    // Shrinks only when both sides have pixels to spare, and never enlarges. An image of 1800 by
    // 720 in a box of 200 by 80 has scale 0.111 and is drawn 200 by 80 points; at 300 / 72 = 4.17
    // pixels per point it needs 834 by 334.
    if (needed.width() < image.width() && needed.height() < image.height()) {
        image = image.scaled(needed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Plain 8-bit colour and alpha, whatever the file held (16 bits, a palette, interlacing),
    // handed to the writer as raw samples, which it stores compressed like the pages. Its own
    // PNG reader would store the transparency uncompressed.
    image = image.convertToFormat(QImage::Format_RGBA8888);
    const int w = image.width();
    const int h = image.height();
    QByteArray colours(static_cast<qsizetype>(w) * h * 3, Qt::Uninitialized);
    QByteArray alpha(static_cast<qsizetype>(w) * h, Qt::Uninitialized);
    bool opaque = true;
    char* colour = colours.data();
    char* mask = alpha.data();
    for (int y = 0; y < h; ++y) {
        // The samples go out packed without row padding, colour and alpha apart, while each source
        // row is looked up by its own start. One pixel with alpha below 255 is enough to clear
        // opaque.
        const uchar* pixel = image.constScanLine(y);
        for (int x = 0; x < w; ++x, pixel += 4) {
            *colour++ = static_cast<char>(pixel[0]);
            *colour++ = static_cast<char>(pixel[1]);
            *colour++ = static_cast<char>(pixel[2]);
            *mask++ = static_cast<char>(pixel[3]);
            opaque = opaque && pixel[3] == 0xFF;
        }
    }
    const auto raw = [this, w, h](const QByteArray& samples, HPDF_ColorSpace space) {
        return HPDF_LoadRawImageFromMem(m_doc, reinterpret_cast<const HPDF_BYTE*>(samples.data()),
                                        static_cast<HPDF_UINT>(w), static_cast<HPDF_UINT>(h), space,
                                        8);
    };
    HPDF_Image loaded = raw(colours, HPDF_CS_DEVICE_RGB);
    throwIfFailed("The signature image could not be read");
    if (!opaque) {
        HPDF_Image softMask = raw(alpha, HPDF_CS_DEVICE_GRAY);
        throwIfFailed("The signature image could not be read");
        HPDF_Image_AddSMask(loaded, softMask);
        throwIfFailed("The signature image could not be read");
    }
    return loaded;
}

void PdfDocument::setInfo(const QString& title, const QString& author, const QString& creator) {
    const QByteArray titleBytes = PdfTextEncoding::toPdfDoc(title);
    const QByteArray authorBytes = PdfTextEncoding::toPdfDoc(author);
    const QByteArray creatorBytes = PdfTextEncoding::toPdfDoc(creator);
    HPDF_SetInfoAttr(m_doc, HPDF_INFO_TITLE, titleBytes.constData());
    HPDF_SetInfoAttr(m_doc, HPDF_INFO_AUTHOR, authorBytes.constData());
    HPDF_SetInfoAttr(m_doc, HPDF_INFO_CREATOR, creatorBytes.constData());
    throwIfFailed("The PDF writer could not set the document information");
}

void PdfDocument::setCompressed(bool compressed) {
    HPDF_SetCompressionMode(m_doc, compressed ? HPDF_COMP_ALL : HPDF_COMP_NONE);
}

QByteArray PdfDocument::save() {
    HPDF_SaveToStream(m_doc);
    throwIfFailed("The PDF writer could not write the document");
    QByteArray out(static_cast<qsizetype>(HPDF_GetStreamSize(m_doc)), Qt::Uninitialized);
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(out.size());
    HPDF_ReadFromStream(m_doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
    throwIfFailed("The PDF writer could not write the document");
    // The read sets size to the count of bytes it delivered, and the array is cut to that.
    out.truncate(size);
    return out;
}
