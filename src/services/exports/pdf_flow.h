#pragma once

#include "services/exports/pdf_document.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_text_style.h"

#include <QList>

#include <functional>

/// Content that runs down the pages of a document between a header band and a footer band,
/// opening a new page whenever a block does not fit. Header and footer are drawn afterwards
/// (`decorate`), once the number of pages is known.
class PdfFlow {
public:
    /// `margins` frame the page; `headerHeight` and `footerHeight` are kept free inside them.
    PdfFlow(PdfDocument& document, PdfEdges margins, double headerHeight, double footerHeight,
            double pageWidth = PdfDocument::a4Width, double pageHeight = PdfDocument::a4Height);

    /// The current page, opened on first use.
    PdfPage& page();
    double left() const { return m_margins.left; }
    double right() const { return m_pageWidth - m_margins.right; }
    double width() const { return right() - left(); }
    double contentTop() const { return m_margins.top + m_headerHeight; }
    double contentBottom() const { return m_pageHeight - m_margins.bottom - m_footerHeight; }
    double contentHeight() const { return contentBottom() - contentTop(); }

    /// Where the next block starts on the current page.
    double y() const { return m_y; }
    double remaining() const { return contentBottom() - m_y; }
    bool atPageTop() const { return m_y <= contentTop(); }
    void advance(double dy);
    /// Space above the next block; dropped at the top of a page.
    void gap(double dy);
    /// Opens a new page unless a block of `height` fits here or the page is still empty.
    void ensure(double height);
    void newPage();

    /// Draws on every page of the flow: `pageNumber` counts from 1 over the whole document
    /// and `pageCount` is the document's page count.
    void decorate(const std::function<void(PdfPage& page, int pageNumber, int pageCount)>& draw);

private:
    PdfDocument& m_document;
    PdfEdges m_margins;
    double m_headerHeight;
    double m_footerHeight;
    double m_pageWidth;
    double m_pageHeight;
    QList<int> m_pageIndexes;
    double m_y = 0;
};
