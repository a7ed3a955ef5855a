#include "services/exports/pdf_document.h"

#include "core/errors/app_exceptions.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_text_encoding.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {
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
    throwIfFailed("The PDF writer could not add a page");
    m_pages.append(std::make_shared<PdfPage>(*this, page, width, height));
    return *m_pages.last();
}

HPDF_ExtGState PdfDocument::alphaState(double alpha) {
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

HPDF_Image PdfDocument::loadPng(const QByteArray& bytes) {
    // Re-encoded as plain 8-bit RGBA so that 16-bit, palette or interlaced files, which the
    // writer's own reader handles unevenly, all load the same way.
    QImage image;
    if (!image.loadFromData(bytes, "PNG") || image.isNull()) {
        throw AppException(QStringLiteral("The signature image could not be read"),
                           QStringLiteral("not a PNG image (%1 bytes)").arg(bytes.size()));
    }
    QByteArray normalised;
    QBuffer buffer(&normalised);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGBA8888).save(&buffer, "PNG");
    HPDF_Image loaded =
        HPDF_LoadPngImageFromMem(m_doc, reinterpret_cast<const HPDF_BYTE*>(normalised.constData()),
                                 static_cast<HPDF_UINT>(normalised.size()));
    throwIfFailed("The signature image could not be read");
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
    out.truncate(size);
    return out;
}
