#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

/// Reads a PDF back through poppler-utils, as a person's viewer would see it.
namespace PdfInspect {

/// The text of pages `first` to `last` (1-based; 0 for the whole document), laid out as on
/// the page (`pdftotext -layout`). Pages are separated by form feeds.
QString text(const QByteArray& pdf, int first = 0, int last = 0);
/// The text of each page, one entry per page.
QStringList pageTexts(const QByteArray& pdf);
/// `pdfinfo`'s "Key: value" lines as a map (Title, Author, Creator, Pages, Page size, ...).
QMap<QString, QString> info(const QByteArray& pdf);
int pageCount(const QByteArray& pdf);
/// `pdffonts` rows: one "name type encoding emb" text per font.
QStringList fonts(const QByteArray& pdf);
/// `pdfimages -list` rows after the header: "type width height" per image.
QStringList images(const QByteArray& pdf);
/// A word as a viewer finds it on a page, with its box in points from the page's top left.
struct Word {
    int page = 0;
    QString text;
    QRectF box;
};
/// Every word of the document in reading order (`pdftotext -bbox`).
QList<Word> words(const QByteArray& pdf);
/// One page drawn at `dpi` (`pdftoppm -png`).
QImage render(const QByteArray& pdf, int page, int dpi = 72);

} // namespace PdfInspect
