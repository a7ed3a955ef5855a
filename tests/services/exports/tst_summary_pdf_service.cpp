#include "services/exports/summary_pdf_service.h"
#include "support/figure_parts.h"
#include "support/manual_clock.h"
#include "support/pdf_inspect.h"
#include "support/sync_await.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QDate printed(2025, 3, 5);

ProjectConfig client(double hourlyRate = 0) {
    ProjectConfig config;
    config.projectId = u"p1"_qs;
    config.clientType = ClientType::physical;
    config.clientName = u"Jean"_qs;
    config.clientSurname = u"Dupont"_qs;
    config.technicianName = u"Amélie"_qs;
    config.technicianSurname = u"Koné"_qs;
    config.currency = CurrencyType::eur;
    config.hourlyRate = hourlyRate;
    return config;
}

ComputationRow row(double amount, const QString& section = {}, const QString& description = {}) {
    ComputationRow r;
    r.id = description;
    r.description = description.isEmpty() ? u"Row"_qs : description;
    r.category = CategoryType::newConstruction;
    r.sectionName = section;
    r.manualQuantity = 1;
    r.unitPrice = amount;
    return r;
}

QByteArray generate(const ProjectConfig& config, const QList<ComputationRow>& rows,
                    double margin = 0) {
    const QByteArray pdf = syncAwait(SummaryPdfService::generate(
        config, CurrencyType::eur, rows, AppLocalizations::of(u"en"_qs), margin,
        std::make_shared<ManualClock>(QDateTime(printed, QTime(23, 59)))));
    // For looking at the page by eye: QB_PDF_DUMP=<folder>.
    if (const QByteArray dump = qgetenv("QB_PDF_DUMP"); !dump.isEmpty()) {
        QFile file(QString::fromLocal8Bit(dump) + u"/summary_"_qs +
                   QString::fromLatin1(QTest::currentTestFunction()) + u".pdf"_qs);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(pdf);
        }
    }
    return pdf;
}

bool has(const QString& text, const QString& pattern) {
    return text.contains(QRegularExpression(pattern));
}

// The fills down a line of the page at `x`, one letter per run of pixel rows: "b" theme blue,
// "g" light grey, "w" white; other colours (rules, text) are left out.
QString fillsDown(const QImage& page, int x) {
    QString runs;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb c = page.pixel(x, y) & 0xFFFFFF;
        const QChar kind = c == 0x1565C0   ? u'b'
                           : c == 0xF5F5F5 ? u'g'
                           : c == 0xFFFFFF ? u'w'
                                           : u' ';
        if (kind != u' ' && (runs.isEmpty() || runs.back() != kind)) {
            runs += kind;
        }
    }
    return runs;
}

} // namespace

class TestSummaryPdfService : public QObject {
    Q_OBJECT

private slots:
    void singleRowWithoutSectionOrAmount() {
        const QByteArray pdf = generate(client(25), {row(0)});
        const auto info = PdfInspect::info(pdf);
        QCOMPARE(info.value(u"Pages"_qs), u"1"_qs);
        QCOMPARE(info.value(u"Title"_qs), u"Summary — Jean Dupont"_qs);
        QCOMPARE(info.value(u"Author"_qs), u"Amélie Koné"_qs);
        QCOMPARE(info.value(u"Creator"_qs), u"Professional Quillbrook"_qs);
        const QString text = PdfInspect::text(pdf);
        for (const QString& pattern :
             {u"Jean Dupont • 05/03/2025"_qs, u"items\\s+GRAND TOTAL"_qs, u"1\\s+0,00 EUR"_qs,
              u"New Construction\\s+1\\s+0,00 EUR\\s+0.0%"_qs, u"—\\s+0,00 EUR"_qs,
              u"Generated: 05/03/2025"_qs}) {
            QVERIFY2(has(text, pattern), qPrintable(pattern + u'\n' + text));
        }
        for (const QString& absent : {u"Top 5"_qs, u"Labor Hours"_qs, u"by Type"_qs}) {
            QVERIFY2(!text.contains(absent), qPrintable(absent));
        }
    }

    void marginShowsOnlyInTheGrandTotal() {
        ComputationRow labour = row(2000, u"masonry"_qs, u"Walls"_qs);
        labour.laborPercent = 25;
        // No hourly rate: no hours, though there is labour.
        const QString text = PdfInspect::text(generate(client(0), {labour}, 10));
        for (const QString& pattern :
             {u"2.200,00 EUR"_qs, u"Labor\\s+500,00 EUR\\s+25.0%"_qs,
              u"New Construction\\s+1\\s+2.000,00 EUR\\s+100.0%"_qs,
              u"Maçonnerie\\s+2.000,00 EUR"_qs, u"1\\s+Walls\\s+2.000,00 EUR"_qs}) {
            QVERIFY2(has(text, pattern), qPrintable(pattern + u'\n' + text));
        }
        QVERIFY(!text.contains(u"Labor Hours"_qs));
        QVERIFY(!text.contains(u"Margin"_qs));
    }

    void fourCostTypesWithHoursAndShadedLines() {
        ComputationRow r = row(1000);
        r.laborPercent = 40;
        r.materialPercent = 30;
        r.equipmentPercent = 20;
        r.overheadPercent = 10;
        const QByteArray pdf = generate(client(25), {r});
        const QString text = PdfInspect::text(pdf);
        for (const QString& pattern :
             {u"Labor Hours\\s+Working Days"_qs, u"16.0h\\s+2.0"_qs, u"Labor\\s+400,00"_qs,
              u"Materials\\s+300,00"_qs, u"Equipment\\s+200,00"_qs, u"Overhead\\s+100,00"_qs}) {
            QVERIFY2(has(text, pattern), qPrintable(pattern + u'\n' + text));
        }
        // Banner, then the cost-type table: its header and four lines, the second and the
        // fourth shaded; then the category table's header.
        const QString fills = fillsDown(PdfInspect::render(pdf, 1, 144), 2 * 46);
        QVERIFY2(fills.contains(u"bwgwgwb"_qs), qPrintable(fills));
        QStringList fonts = PdfInspect::fonts(pdf);
        for (const QString& font : fonts) {
            QVERIFY2(font.startsWith(u"Helvetica"_qs) && font.endsWith(u" no"_qs),
                     qPrintable(font));
        }
    }

    void crowdedPageStaysOne() {
        QList<ComputationRow> rows;
        for (const char* section :
             {"masonry", "electrical", "plumbing", "ventilation", "joinery", "wood_joinery",
              "metal_joinery", "formwork", "rental", "framework", "earthworks", "structure",
              "roofing", "finishing", "Wing A"}) {
            ComputationRow r = row(10, QString::fromLatin1(section), u"x"_qs);
            r.laborPercent = 20;
            r.materialPercent = 30;
            r.equipmentPercent = 40;
            r.overheadPercent = 10;
            rows.append(r);
        }
        for (int i = 0; i < 5; ++i) {
            rows.append(row(1000 + i, {}, QString(2000, QChar(u'a' + i))));
        }
        const QByteArray pdf = generate(client(25), rows);
        QCOMPARE(PdfInspect::pageCount(pdf), 1);
        const QString text = PdfInspect::text(pdf);
        // Each block's title on a line of its own.
        for (const QString& title :
             {u"Cost Breakdown by Type"_qs, u"Cost Breakdown"_qs, u"Section"_qs, u"Top 5"_qs}) {
            QVERIFY2(has(text, u"(^|\\n)\\s*"_qs + title + u"\\s*\\n"_qs),
                     qPrintable(title + u'\n' + text));
        }
        QVERIFY(text.contains(u"Generated: 05/03/2025"_qs));
        // The long descriptions are cut on their line; the section and top-five tables give up
        // lines, the longer one first, each down to a closing "…".
        QVERIFY2(has(text, u"1\\s+eeee+…\\s+1.004,00 EUR"_qs), qPrintable(text));
        QVERIFY2(has(text, u"\\n\\s*…\\s*\\n"_qs), qPrintable(text));
        QVERIFY(!text.contains(QString(300, u'e')));
    }

    // Rows of an older file whose amounts together pass the largest double: the totals and the
    // shares of them show the mark; nothing prints "inf", "nan" or "?", and the page stands.
    // The widest amount the sheet admits is printed whole inside every box that holds an
    // amount: the overview's half, and the amount column of each table (the tables of cost
    // types and of the five largest rows only show a positive one).
    void widestAdmittedAmountStaysInsideEveryBox_data() {
        QTest::addColumn<double>("sign");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("positive") << 1.0 << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("negative") << -1.0 << QList<int>{0, 2, 3};
    }
    void widestAdmittedAmountStaysInsideEveryBox() {
        QFETCH(double, sign);
        QFETCH(QList<int>, shown);
        ComputationRow widest = row(sign * 89999999999999.5, u"masonry"_qs, u"Widest"_qs);
        widest.laborPercent = 100;
        const QByteArray pdf = generate(client(), {widest});
        QCOMPARE(PdfInspect::pageCount(pdf), 1);
        const QList<PdfInspect::Word> words = PdfInspect::words(pdf);
        // From the top: the overview, the cost types, the categories, the sections and the
        // five largest rows; each range is its box's, in points across the page.
        const double left = 42;
        const double width = 595.28 - 2 * left;
        const QList<std::pair<double, double>> boxes{
            {left + 16 + (width - 32) / 2, left + width - 16},
            {left + width / 3, left + width * 2 / 3},
            {left + width * 3.5 / 6, left + width * 5 / 6},
            {left + width * 2 / 3, left + width},
            {left + 20 + (width - 20) * 2 / 3, left + width},
        };
        const QString amount = (sign < 0 ? u"-"_qs : QString()) + u"89.999.999.999.999,50"_qs;
        qsizetype shownBox = 0;
        QStringList figures;
        for (qsizetype i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text.contains(u"999"_qs)) {
                figures << words[i].text;
            }
            if (words[i].text != amount) {
                continue;
            }
            QVERIFY2(shownBox < shown.size(), "more amounts than boxes");
            const auto& [from, to] = boxes[shown[shownBox]];
            QCOMPARE(words[i + 1].text, u"EUR"_qs);
            const QRectF drawn = words[i].box.united(words[i + 1].box);
            QVERIFY2(drawn.left() >= from - 0.5 && drawn.right() <= to + 0.5,
                     qPrintable(u"box %1: %2 to %3"_qs.arg(shown[shownBox])
                                    .arg(drawn.left())
                                    .arg(drawn.right())));
            ++shownBox;
        }
        QCOMPARE(shownBox, shown.size());
        QVERIFY2(FigureParts::faults(figures).isEmpty(), qPrintable(figures.join(u" | "_qs)));
        QVERIFY(!PdfInspect::text(pdf).contains(u'…'));
    }

    void figuresTooLargeAreMarked() {
        const QByteArray pdf =
            generate(client(), {row(1e308, u"masonry"_qs, u"Premier"_qs),
                                row(1e308, u"masonry"_qs, u"Second"_qs), row(10, {}, u"Petit"_qs)});
        QCOMPARE(PdfInspect::pageCount(pdf), 1);
        const QString text = PdfInspect::text(pdf);
        QVERIFY2(!text.contains(u'?') && !has(text, u"\\b(inf|nan)\\b"_qs), qPrintable(text));
        QVERIFY2(has(text, u"GRAND TOTAL\\s+(.|\\n)*too large"_qs), qPrintable(text));
        // The category's total and share, the section's total; the small row keeps its own.
        QVERIFY2(has(text, u"New Construction\\s+3\\s+too large\\s+too large"_qs),
                 qPrintable(text));
        QVERIFY2(has(text, u"Maçonnerie\\s+too large"_qs), qPrintable(text));
        QVERIFY2(has(text, u"—\\s+10,00"_qs), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestSummaryPdfService)
#include "tst_summary_pdf_service.moc"
