#pragma once

#include <QByteArray>
#include <QString>

/// Turns Unicode text into the single-byte encodings a PDF drawn with the standard fonts can
/// hold. A character the target encoding lacks becomes "?" so the reader sees that something
/// was there; nothing is dropped in silence.
class PdfTextEncoding {
public:
    static constexpr char replacement = '?';

    /// Windows-1252, the encoding of the standard fonts' text. Tabs and other control
    /// characters become spaces (the fonts have no glyph for them); the caller splits lines
    /// before encoding.
    static QByteArray toWinAnsi(const QString& text);

    /// PDFDocEncoding, the encoding of the document's information strings (title, author).
    static QByteArray toPdfDoc(const QString& text);
};
