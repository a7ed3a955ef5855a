/*
 * Moves a cursor down a run of pages, opening one on first use or when a block does not fit. Pages
 * are remembered by index so that decorate can revisit them after the last one is added.
 */
#include "services/exports/pdf_flow.h"

PdfFlow::PdfFlow(PdfDocument& document, PdfEdges margins, double headerHeight, double footerHeight,
                 double pageWidth, double pageHeight)
    : m_document(document)
    , m_margins(margins)
    , m_headerHeight(headerHeight)
    , m_footerHeight(footerHeight)
    , m_pageWidth(pageWidth)
    , m_pageHeight(pageHeight) {}

PdfPage& PdfFlow::page() {
    if (m_pageIndexes.isEmpty()) {
        newPage();
    }
    return m_document.page(m_pageIndexes.last());
}

void PdfFlow::newPage() {
    m_document.addPage(m_pageWidth, m_pageHeight);
    m_pageIndexes.append(m_document.pageCount() - 1);
    m_y = contentTop();
}

void PdfFlow::advance(double dy) {
    page();
    m_y += dy;
}

void PdfFlow::gap(double dy) {
    page();
    if (!atPageTop()) {
        // The clamp keeps a gap from pushing the cursor below the content area.
        m_y = std::min(m_y + dy, contentBottom());
    }
}

void PdfFlow::ensure(double height) {
    page();
    // On an empty page a taller block stays put, since a new page offers no more room.
    if (height > remaining() && !atPageTop()) {
        newPage();
    }
}

void PdfFlow::decorate(
    const std::function<void(PdfPage& page, int pageNumber, int pageCount)>& draw) {
    const int count = m_document.pageCount();
    for (const int index : m_pageIndexes) {
        draw(m_document.page(index), index + 1, count);
    }
}
