/*
 * Checks the PDF layer from character encoding up to tables that run over several pages. The
 * encoding and font-metric tests call their functions directly; the others draw on a PdfDocument,
 * either straight on a PdfPage or through a PdfFlow and a PdfTable, then save it and read the
 * bytes back with PdfInspect as text, properties or pixels. Positions are in points from the top
 * left corner, and a page is rendered here at one pixel per point, so pixel checks reuse the
 * drawing coordinates. No document is shared between tests, so they can run in any order.
 */
#include "core/errors/app_exceptions.h"
#include "services/exports/pdf_document.h"
#include "services/exports/pdf_flow.h"
#include "services/exports/pdf_page.h"
#include "services/exports/pdf_table.h"
#include "services/exports/pdf_text_encoding.h"
#include "support/pdf_inspect.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Body rows are set at 10 points, and several worked positions below depend on that size: a line
// takes 12 points, so padding of 10 above and below makes a 32-point row.
const PdfTextStyle body{PdfFontStyle::regular, 10, PdfColor::hex(0x212121)};

// Encodes the image in memory, so loadPng gets real PNG data without a file on disk. The buffer
// has to be open for writing before the image is saved into it.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pages of a flow, each with a "Page n / N" footer, the way documents number them.
void numberPages(PdfFlow& flow) {
    // The number and count passed in cover the whole document, not just the flow: with a cover in
    // front, the first page of the flow is number 2.
    flow.decorate([](PdfPage& page, int number, int count) {
        page.text(36, page.height() - 30, 200,
                  QStringLiteral("Page %1 / %2").arg(number).arg(count), body, PdfAlign::left);
    });
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without it, which then runs once per row.
class TestPdfLayout : public QObject {
    Q_OBJECT

private slots:
    // Two expected byte strings are kept for each text because page text and document properties
    // use different encodings, which agree on ASCII and Latin accents but not on all punctuation.
    void encodesWindows1252WithVisibleReplacement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("winAnsi");
        QTest::addColumn<QByteArray>("pdfDoc");
        QTest::newRow("ascii") << u"Wall 2"_qs << QByteArray("Wall 2") << QByteArray("Wall 2");
        QTest::newRow("accents and units")
            << u"Électricité m² m³"_qs << QByteArray("\xC9lectricit\xE9 m\xB2 m\xB3")
            << QByteArray("\xC9lectricit\xE9 m\xB2 m\xB3");
        // The euro sign is 0x80 in one encoding and 0xA0 in the other, and the em dash 0x97
        // against 0x84. The oe ligature happens to be 0x9C in both.
        QTest::newRow("euro, em dash, oe")
            << u"€ — œ"_qs << QByteArray("\x80 \x97 \x9C") << QByteArray("\xA0 \x84 \x9C");
        // Each "e" followed by U+0301 must become the single byte 0xE9. Without composing first,
        // the accent has no code of its own and would come out as a separate "?".
        QTest::newRow("combining accent composed")
            << QStringLiteral("Soci\u0065\u0301t\u0065\u0301") << QByteArray("Soci\xE9t\xE9")
            << QByteArray("Soci\xE9t\xE9");
        // U+1F600 takes two UTF-16 units in a QString but must give one "?", so replacement goes
        // by whole code point.
        QTest::newRow("outside the code page") << QStringLiteral("A\u2192B \U0001F600 \u4E2D")
                                               << QByteArray("A?B ? ?") << QByteArray("A?B ? ?");
        // Control characters turn into spaces rather than "?", which keeps the words on either
        // side apart.
        QTest::newRow("controls") << u"a\tb\u0001c"_qs << QByteArray("a b c")
                                  << QByteArray("a b c");
    }
    void encodesWindows1252WithVisibleReplacement() {
        QFETCH(QString, text);
        QFETCH(QByteArray, winAnsi);
        QFETCH(QByteArray, pdfDoc);
        QCOMPARE(PdfTextEncoding::toWinAnsi(text), winAnsi);
        QCOMPARE(PdfTextEncoding::toPdfDoc(text), pdfDoc);
    }

    void measuresWithHelveticaMetrics() {
        PdfDocument doc;
        // Helvetica's published widths: "H" 722, "i" 222; bold "H" 722, "i" 278.
        QCOMPARE(doc.metrics(PdfFontStyle::regular).width("Hi", 10), 9.44);
        // Widths are in thousandths of the font size: regular gives (722 + 222) * 10 / 1000 =
        // 9.44, and bold (722 + 278) * 10 / 1000 = 10.
        QCOMPARE(doc.metrics(PdfFontStyle::bold).width("Hi", 10), 10.0);
        QCOMPARE(doc.metrics(PdfFontStyle::oblique).width("Hi", 10), 9.44);
        // The last argument is extra spacing added after each character, the final one included:
        // 9.44 + 2 * 1 = 11.44.
        QCOMPARE(doc.metrics(PdfFontStyle::regular).width("Hi", 10, 1), 11.44);
    }

    void wrapsWithinWidthKeepingEveryCharacter() {
        PdfDocument doc;
        const PdfFontMetrics& m = doc.metrics(PdfFontStyle::regular);
        const QString text =
            QStringLiteral("Béton armé pour fondations   superficielles, dosé à 350 kg/m³\n"
                           "second paragraph Supercalifragilisticexpialidocious");
        // At 8 points the long last word measures about 115 points, so it cannot fit in 60 and has
        // to be broken inside.
        const QList<QByteArray> lines = m.wrap(text, 8, 60);
        QVERIFY(lines.size() > 4);
        QString rejoined;
        for (const QByteArray& line : lines) {
            // The small allowance absorbs rounding in the summed character widths.
            QVERIFY2(m.width(line, 8) <= 60.0 + 1e-9, line.constData());
            rejoined += QString::fromLatin1(line);
        }
        // Spaces may be dropped where a line breaks, so both sides are compared without white
        // space. Any other difference fails, including a hyphen added where a long word is broken.
        QString expected = text;
        expected.remove(QRegularExpression(QStringLiteral("\\s")));
        rejoined.remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(rejoined.toLatin1(), PdfTextEncoding::toWinAnsi(expected));
        // The line break of the text starts a line of its own.
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QByteArray& l) { return l.startsWith("second"); }));
        // Empty text still gives one empty line, not an empty list.
        QCOMPARE(m.wrap(QString(), 8, 60), QList<QByteArray>{QByteArray()});
        // Cut to a width with an ellipsis, or left whole when it fits.
        const QByteArray elided = m.elide("A client name far too long for its place", 9, 50);
        // The ellipsis is the single byte 0x85 in Windows-1252, and its own width counts towards
        // the 50 points.
        QVERIFY(elided.endsWith('\x85') && m.width(elided, 9) <= 50);
        QCOMPARE(m.elide("Short", 9, 50), QByteArray("Short"));
        // Spaces at the start of the text are kept as an indent; those at its end are dropped.
        QCOMPARE(m.wrap(u"  fits  "_qs, 8, 60), QList<QByteArray>{"  fits"});
    }

    void writesStandardFontsUnembeddedWithReadableTextAndInfo() {
        PdfDocument doc;
        PdfPage& page = doc.addPage();
        page.text(40, 40, 400, u"Société Générale — 1.234,50 m² 12 m³ 5 €"_qs, body,
                  PdfAlign::left);
        page.text(40, 60, 400, u"Bold line"_qs, {PdfFontStyle::bold, 12, {}}, PdfAlign::left);
        page.text(40, 80, 400, u"Oblique line"_qs, {PdfFontStyle::oblique, 7, {}}, PdfAlign::left);
        page.text(40, 100, 400, u"Flèche → ici"_qs, body, PdfAlign::left);
        doc.setInfo(u"DEVIS QUANTITATIF — Société Générale"_qs, u"Jean Dupré"_qs, u"Quillbrook"_qs);
        const QByteArray pdf = doc.save();

        const QString text = PdfInspect::text(pdf);
        QVERIFY2(text.contains(u"Société Générale — 1.234,50 m² 12 m³ 5 €"_qs), qPrintable(text));
        QVERIFY(text.contains(u"Bold line"_qs));
        QVERIFY(text.contains(u"Oblique line"_qs));
        QVERIFY(text.contains(u"Flèche ? ici"_qs));
        QStringList fonts = PdfInspect::fonts(pdf);
        fonts.sort();
        // The fonts are sorted first, so the order in which the styles were used does not matter.
        // The closing "no" says that the font is not embedded.
        QCOMPARE(fonts, (QStringList{u"Helvetica Type 1 WinAnsi no"_qs,
                                     u"Helvetica-Bold Type 1 WinAnsi no"_qs,
                                     u"Helvetica-Oblique Type 1 WinAnsi no"_qs}));
        const auto info = PdfInspect::info(pdf);
        QCOMPARE(info.value(u"Title"_qs), u"DEVIS QUANTITATIF — Société Générale"_qs);
        QCOMPARE(info.value(u"Author"_qs), u"Jean Dupré"_qs);
        QCOMPARE(info.value(u"Creator"_qs), u"Quillbrook"_qs);
        QVERIFY(info.value(u"Page size"_qs).startsWith(u"595.28 x 841.89"_qs));
    }

    void alignsTextInItsBox() {
        PdfDocument doc;
        PdfPage& page = doc.addPage();
        const PdfTextStyle big{PdfFontStyle::bold, 40, {}};
        page.text(0, 0, 595.28, u"L"_qs, big, PdfAlign::left);
        page.text(0, 100, 595.28, u"C"_qs, big, PdfAlign::center);
        page.text(0, 200, 595.28, u"R"_qs, big, PdfAlign::right);
        const QImage image = PdfInspect::render(doc.save(), 1);
        // Finds the leftmost and rightmost dark columns in a band of pixel rows. The letters are
        // drawn 100 points apart and each band is 48 rows high, so one band never takes in the ink
        // of another letter.
        auto inkColumns = [&](int yFrom, int yTo) {
            int left = image.width(), right = -1;
            for (int y = yFrom; y < yTo; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return std::pair{left, right};
        };
        QVERIFY(inkColumns(0, 48).first < 10);
        const auto [cl, cr] = inkColumns(100, 148);
        QVERIFY(std::abs((cl + cr) / 2 - image.width() / 2) < 4);
        const int right = inkColumns(200, 248).second;
        QVERIFY2(right > image.width() - 8 && right < image.width(),
                 qPrintable(QString::number(right)));
    }

    void fillsRoundedTransparentBoxesAndRules() {
        PdfDocument doc;
        PdfPage& page = doc.addPage();
        page.fillRect(100, 100, 200, 100, PdfColor::hex(0x1565C0), 0.5, 20);
        page.fillRect(100, 300, 200, 100, PdfColor::hex(0x0D47A1));
        page.line(100, 500, 300, 500, 4, PdfColor::hex(0xCC0000));
        const QImage image = PdfInspect::render(doc.save(), 1);
        // Half-transparent blue over white, inside the box.
        const QColor inside = image.pixelColor(200, 150);
        // Each channel is halfway between the fill and white: red (21 + 255) / 2 = 138, blue (192
        // + 255) / 2 = 223.5. The margin of 3 allows for rounding in the renderer.
        QVERIFY2(std::abs(inside.red() - 138) <= 3 && std::abs(inside.blue() - 223) <= 3,
                 qPrintable(inside.name()));
        // The rounded corner leaves the very corner white; the square box does not.
        QCOMPARE(image.pixelColor(101, 101), QColor(Qt::white));
        QVERIFY(image.pixelColor(101, 301) != QColor(Qt::white));
        QCOMPARE(image.pixelColor(200, 500).red() > 180 && image.pixelColor(200, 500).green() < 60,
                 true);
        // A 4-point rule centred on y = 500 reaches only from 498 to 502, so 510 must still be
        // paper.
        QCOMPARE(image.pixelColor(200, 510), QColor(Qt::white));
    }

    void drawsPngWithAlphaAsSoftMask() {
        QImage signature(40, 20, QImage::Format_ARGB32);
        signature.fill(Qt::transparent);
        for (int x = 0; x < 40; ++x) {
            signature.setPixelColor(x, 10, Qt::black);
        }
        PdfDocument doc;
        PdfPage& page = doc.addPage();
        page.fillRect(0, 0, 595.28, 400, PdfColor::hex(0xFFEE00));
        page.image(doc.loadPng(pngBytes(signature), 200, 100), 100, 100, 200, 100);
        const QByteArray pdf = doc.save();
        // The picture keeps its own 40 by 20 pixels although it is drawn at 200 by 100 points. Its
        // alpha is stored as a second image of the same size.
        QCOMPARE(PdfInspect::images(pdf), (QStringList{u"image 40 20"_qs, u"smask 40 20"_qs}));
        const QImage image = PdfInspect::render(pdf, 1);
        // Transparent pixels show the yellow underneath; the stroke is black.
        QCOMPARE(image.pixelColor(110, 110).blue() < 40 && image.pixelColor(110, 110).red() > 200,
                 true);
        // The drawing is five times the source size, so pixel row 10 covers y = 150 to 155 on the
        // page, and 152 falls inside the stroke.
        QVERIFY(qGray(image.pixel(200, 152)) < 60);

        QVERIFY_THROWS_EXCEPTION(AppException, doc.loadPng("not a png", 200, 100));
    }

    void flowsTableAcrossPagesWithHeaderOnceAndPageCount() {
        PdfDocument doc;
        doc.addPage(); // a cover, counted in the numbering
        PdfFlow flow(doc, {36, 32, 36, 32}, 0, 30);
        PdfTable table(flow, {40, 200, 60}, 0.25, PdfColor::hex(0xCCCCCC));
        const PdfTextStyle header{PdfFontStyle::bold, 8, PdfColor::hex(0xFFFFFF)};
        // The heading is an ordinary first row with a fill, so nothing makes it come back on the
        // following pages.
        table.addRow({{{u"NUMBER"_qs, header}, {u"HEADING"_qs, header}, {u"AMOUNT"_qs, header}},
                      PdfColor::hex(0x1565C0)});
        const int rows = 150;
        for (int i = 1; i <= rows; ++i) {
            table.addRow(
                {{{QString::number(i), body, PdfAlign::center, PdfEdges::all(4)},
                  {QStringLiteral("row-%1 text").arg(i), body, PdfAlign::left, PdfEdges::all(4)},
                  {QStringLiteral("%1,00").arg(i * 1000), body, PdfAlign::right, PdfEdges::all(4),
                   true}}});
        }
        // The footer prints the total number of pages, so it is put on after the last row has been
        // added.
        numberPages(flow);
        const QByteArray pdf = doc.save();

        const QStringList pages = PdfInspect::pageTexts(pdf);
        const int count = PdfInspect::pageCount(pdf);
        QVERIFY(count >= 4);
        QCOMPARE(pages.size(), count);
        // Starts at the second page because the cover lies outside the flow, though it counts in
        // the numbering.
        for (int p = 2; p <= count; ++p) {
            QVERIFY2(pages[p - 1].contains(QStringLiteral("Page %1 / %2").arg(p).arg(count)),
                     qPrintable(pages[p - 1]));
            QCOMPARE(pages[p - 1].contains(u"HEADING"_qs), p == 2);
        }
        // Every row whole, on exactly one page, in order.
        int lastPage = 0;
        for (int i = 1; i <= rows; ++i) {
            // Ties a row's text to its own amount, as in "row-12 text" with "12000,00", so a row
            // torn between two pages would not match on either. The gap between columns varies in
            // extracted text, hence the loose white space.
            const QRegularExpression pattern(
                QStringLiteral("\\brow-%1 text\\s+%2,00\\b").arg(i).arg(i * 1000));
            int found = 0;
            for (int p = 0; p < pages.size(); ++p) {
                if (pattern.match(pages[p]).hasMatch()) {
                    // A row may share the page of the row before it or come on a later one, never
                    // on an earlier one.
                    QVERIFY(p >= lastPage);
                    lastPage = p;
                    ++found;
                }
            }
            // Zero would mean a row lost or split, two a row drawn twice.
            QVERIFY2(found == 1, qPrintable(QString::number(i)));
        }
    }

    void rulesColumnsAroundRowsButNotThroughBands() {
        PdfDocument doc;
        PdfFlow flow(doc, PdfEdges::all(36), 0, 0);
        PdfTable table(flow, {100, 100}, 2, PdfColor::hex(0x000000));
        const PdfEdges pad = PdfEdges::all(10);
        table.addRow(
            {{{u"a"_qs, body, PdfAlign::left, pad}, {u"b"_qs, body, PdfAlign::left, pad}}});
        // The final flag makes this row a band: its single cell runs across both columns, and it
        // has no fill that could hide a rule.
        table.addRow({{{u"band"_qs, body, PdfAlign::left, pad}}, std::nullopt, true});
        table.addRow(
            {{{u"c"_qs, body, PdfAlign::left, pad}, {u"d"_qs, body, PdfAlign::left, pad}}});
        table.addRow(
            {{{u"e"_qs, body, PdfAlign::left, pad}, {u"f"_qs, body, PdfAlign::left, pad}}});
        table.finish();
        const QImage image = PdfInspect::render(doc.save(), 1);
        // Rows are 32 points tall from y = 36: the band spans 68-100.
        auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
        // The inner rule stands at x = 36 + 100 = 136 and the right border at 236. The heights 50,
        // 84, 116 and 148 are the middles of the four rows, away from the horizontal rules.
        QVERIFY(dark(136, 50));  // inner rule beside the first row
        QVERIFY(!dark(136, 84)); // none through the band
        QVERIFY(dark(236, 84));  // but the band has its outer border
        QVERIFY(dark(136, 116)); // back beside the rows after it
        QVERIFY(dark(136, 148));
        QVERIFY(dark(180, 164));  // the last row's bottom rule
        QVERIFY(!dark(180, 175)); // and nothing under it
    }

    void splitsRowTallerThanAPage() {
        PdfDocument doc;
        PdfFlow flow(doc, PdfEdges::all(36), 0, 0);
        PdfTable table(flow, {100, 300}, 0.25, PdfColor::hex(0xCCCCCC));
        QStringList words;
        for (int i = 0; i < 1500; ++i) {
            words << QStringLiteral("w%1").arg(i);
        }
        table.addRow({{{u"before"_qs, body}}});
        table.addRow({{{u"tall"_qs, body}, {words.join(u' '), body}}});
        table.addRow({{{u"after"_qs, body}}});
        const QByteArray pdf = doc.save();
        // The words fill roughly 145 lines of 12 points, some 1750 points, against about 770
        // between the margins of a page, so the row has to be cut at least twice.
        QVERIFY(PdfInspect::pageCount(pdf) >= 3);
        const QString text = PdfInspect::text(pdf);
        const QStringList seen =
            text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                .filter(QRegularExpression(QStringLiteral("^w\\d+$")));
        // The filter leaves only the numbered words. Comparing the full lists catches a word lost,
        // repeated, out of order or broken at a page cut.
        QCOMPARE(seen, words);
        QVERIFY(text.indexOf(u"before"_qs) < text.indexOf(u"after"_qs));
    }

    // A figure shrinks to its cell on one line down to the smallest figure size, and wraps at
    // that size beyond it; whole and inside its cell either way.
    void shrinksSingleLineFiguresInsteadOfBreakingThem_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("lines");
        // The figure is about 69.5 points wide at size 10. A 60-point column leaves 56 inside the
        // padding, which a size near 8 satisfies; a 30-point column leaves 26, which would need a
        // size under 4, so the figure wraps instead.
        QTest::newRow("shrunk") << 60.0 << 1;
        QTest::newRow("wrapped at the floor") << 30.0 << 2;
    }
    void shrinksSingleLineFiguresInsteadOfBreakingThem() {
        QFETCH(double, width);
        QFETCH(int, lines);
        PdfDocument doc;
        PdfFlow flow(doc, PdfEdges::all(36), 0, 0);
        PdfTable table(flow, {width}, 0.25, PdfColor::hex(0xCCCCCC));
        // The last field of the cell asks for the figure to be shrunk to one line before it may
        // wrap.
        table.addRow({{{u"123.456.789,00"_qs, body, PdfAlign::right, PdfEdges::all(2), true}}});
        const QList<PdfInspect::Word> words = PdfInspect::words(doc.save());
        // The figure contains no space, so each line it takes is read back as exactly one word.
        QCOMPARE(words.size(), lines);
        QString text;
        for (const PdfInspect::Word& word : words) {
            text += word.text;
            // The text must stay inside the 2-point padding on both sides, with half a point
            // allowed for the measured boxes.
            QVERIFY(word.box.left() >= 36 + 2 - 0.5 && word.box.right() <= 36 + width - 2 + 0.5);
            // A viewer's box is about the glyphs' height, a little under the size.
            QVERIFY(word.box.height() >= PdfTextStyle::minFigureSize * 0.8);
        }
        // Joining the pieces in reading order must give back the figure with nothing lost or added
        // at the break.
        QCOMPARE(text, u"123.456.789,00"_qs);
    }

    // A heading such as the French category column's "Note Personnalisée" in a 48-point
    // column: each word stays whole on its line, at a smaller size when it must.
    void keepsHeadingWordsWhole() {
        PdfDocument doc;
        PdfFlow flow(doc, PdfEdges::all(36), 0, 0);
        PdfTable table(flow, {48}, 0.25, PdfColor::hex(0xCCCCCC));
        const PdfTextStyle heading{PdfFontStyle::bold, 8, PdfColor::hex(0x000000)};
        // In bold 8 the longer word is about 54 points wide, more than the whole 48-point column,
        // so only a smaller size keeps it in one piece. The final flag asks for that; the one
        // before it, for single-line figures, stays off.
        table.addRow({{{u"Note Personnalisée"_qs, heading, PdfAlign::center,
                        PdfEdges::symmetric(4, 5), false, true}}});
        QStringList lines;
        for (const QString& line : PdfInspect::text(doc.save()).split(u'\n')) {
            lines.append(line.trimmed());
        }
        // Looks for each word as a complete line, so a word broken in two, or both words on one
        // line, would fail.
        QVERIFY2(lines.contains(u"Note"_qs) && lines.contains(u"Personnalisée"_qs),
                 qPrintable(lines.join(u'|')));
    }
};

// QImage works without a GUI application, so the tests need no display. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPdfLayout)
#include "tst_pdf_layout.moc"
