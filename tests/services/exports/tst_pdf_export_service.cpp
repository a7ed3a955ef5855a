#include "core/errors/app_exceptions.h"
#include "services/exports/pdf_export_service.h"
#include "services/exports/takeoff_table.h"
#include "support/figure_parts.h"
#include "support/pdf_inspect.h"
#include "support/sync_await.h"
#include "support/thread_noting_clock.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

namespace {

const QDate printed(2025, 3, 5);

class FixedClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime(printed, QTime(23, 59)); }
};

ProjectConfig legalClient() {
    ProjectConfig config;
    config.projectId = u"p1"_qs;
    config.country = u"Côte d'Ivoire"_qs;
    config.city = u"Abidjan"_qs;
    config.municipality = u"Cocody"_qs;
    config.clientType = ClientType::legal;
    config.clientName = u"ignored"_qs;
    config.companyName = u"Société Générale"_qs;
    config.rccmClient = u"CI-ABJ-2020-B-123"_qs;
    config.technicianName = u"Amélie"_qs;
    config.technicianSurname = u"Koné"_qs;
    config.technicianTitle = u"Ingénieure"_qs;
    config.technicianRccm = u"ONIG 4521"_qs;
    config.currency = CurrencyType::eur;
    return config;
}

ComputationRow row(int order, const QString& description, const QString& section = {},
                   const QString& zone = {}) {
    ComputationRow r;
    r.id = QString::number(order);
    r.projectId = u"p1"_qs;
    r.orderNumber = order;
    r.description = description;
    r.category = CategoryType::newConstruction;
    r.sectionName = section;
    r.zoneName = zone;
    r.length = 2;
    r.width = 3;
    r.unitType = UnitType::m2;
    r.calcMode = CalcMode::area;
    r.unitPrice = 10;
    return r;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(5, h - 10, w - 5, 10);
    painter.end();
    return pngOf(image);
}

QByteArray generate(const ProjectConfig& config, const QList<ComputationRow>& rows,
                    const std::optional<QByteArray>& signature = std::nullopt,
                    const QString& language = u"fr"_qs) {
    const QByteArray pdf = syncAwait(PdfExportService::generate(
        config, rows, signature, AppLocalizations::of(language), std::make_shared<FixedClock>()));
    // For looking at the pages by eye: QB_PDF_DUMP=<folder>.
    if (const QByteArray dump = qgetenv("QB_PDF_DUMP"); !dump.isEmpty()) {
        QFile file(QString::fromLocal8Bit(dump) + u'/' +
                   QString::fromLatin1(QTest::currentTestFunction()) + u'_' +
                   QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(pdf);
        }
    }
    return pdf;
}

// A signature as the pad gives it: two strokes in ink blue, 2.5 points wide with round caps,
// on a transparent surface of 476 by 177 points drawn at three pixels a point.
QByteArray padSignature() {
    QImage image(1428, 531, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1A237E), 7.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath first(QPointF(90, 400));
    first.cubicTo(300, 60, 520, 500, 760, 150);
    painter.drawPath(first);
    QPainterPath second(QPointF(700, 420));
    second.cubicTo(900, 80, 1150, 470, 1350, 120);
    painter.drawPath(second);
    painter.end();
    return pngOf(image);
}

// The lines of the text that match, in order.
qsizetype position(const QString& text, const QString& pattern, qsizetype from = 0) {
    return text.indexOf(QRegularExpression(pattern), from);
}

} // namespace

class TestPdfExportService : public QObject {
    Q_OBJECT

private slots:
    void coverCarriesProjectClientTechnicianAndDate() {
        const QByteArray pdf = generate(legalClient(), {row(1, u"Mur"_qs)});
        const auto info = PdfInspect::info(pdf);
        QCOMPARE(info.value(u"Title"_qs), u"DEVIS QUANTITATIF — Société Générale"_qs);
        QCOMPARE(info.value(u"Author"_qs), u"Amélie Koné"_qs);
        QCOMPARE(info.value(u"Creator"_qs), u"Quillbrook Professionnel"_qs);
        QCOMPARE(info.value(u"Pages"_qs), u"2"_qs);

        const QString cover = PdfInspect::text(pdf, 1, 1);
        for (const QString& pattern :
             {u"DEVIS QUANTITATIF"_qs, u"Quillbrook Professionnel"_qs,
              u"P\\s?R\\s?O\\s?J\\s?E\\s?T"_qs, u"Pays:\\s+Côte d'Ivoire"_qs,
              u"Ville:\\s+Abidjan"_qs, u"Commune:\\s+Cocody"_qs, u"Devise:\\s+EUR"_qs,
              u"Société:\\s+Société Générale"_qs, u"RCCM:\\s+CI-ABJ-2020-B-123"_qs,
              u"Nom:\\s+Amélie Koné"_qs, u"Titre:\\s+Ingénieure"_qs,
              u"N° d'inscription:\\s+ONIG 4521"_qs, u"Généré le: 05/03/2025"_qs}) {
            QVERIFY2(position(cover, pattern) >= 0, qPrintable(pattern + u'\n' + cover));
        }
        // The blocks stand in their order, the generated line last.
        QVERIFY(position(cover, u"Devise"_qs) < position(cover, u"RCCM"_qs));
        QVERIFY(position(cover, u"RCCM"_qs) < position(cover, u"Titre"_qs));
        QVERIFY(position(cover, u"ONIG"_qs) < position(cover, u"Généré le"_qs));
    }

    void coverLeavesOutEmptyValues() {
        ProjectConfig config = legalClient();
        config.country.clear();
        config.city.clear();
        config.municipality.clear();
        config.clientType = ClientType::physical;
        config.clientName = u"Jean"_qs;
        config.clientSurname = u"Dupont"_qs;
        config.rccmClient = u""_qs;
        config.technicianTitle.clear();
        config.technicianRccm.clear();
        config.currency = CurrencyType::fcfa;
        const QString cover = PdfInspect::text(generate(config, {}, std::nullopt, u"en"_qs), 1, 1);
        QVERIFY(position(cover, u"Currency:\\s+FCFA"_qs) >= 0);
        QVERIFY(position(cover, u"Name:\\s+Jean Dupont"_qs) >= 0);
        for (const QString& absent : {u"Country"_qs, u"City"_qs, u"Municipality"_qs, u"RCCM"_qs,
                                      u"Title:"_qs, u"Registration"_qs, u"Company"_qs}) {
            QVERIFY2(!cover.contains(absent), qPrintable(absent));
        }
    }

    void tableHasBandsNotesAndSectionTotals() {
        QList<ComputationRow> rows{
            row(1, u"Mur porteur"_qs, u"masonry"_qs, u"Bloc Z"_qs),
            row(2, u"Tuyau PVC"_qs, u"plumbing"_qs),
            row(3, u"Enduit"_qs, u"MASONRY"_qs, u"Bloc Z"_qs),
            row(4, u"Chape"_qs, u"masonry"_qs, u"Bloc Z"_qs),
            row(5, u"Divers"_qs, u"Wing A"_qs),
        };
        rows[1].unitPrice = 7;
        rows[1].notes = u"à vérifier sur site"_qs;
        rows[2].unitPrice = 1.5;
        const QString table = PdfInspect::text(generate(legalClient(), rows), 2);

        // One band per change of raw name: masonry, plumbing, MASONRY and masonry again (the
        // same label printed four times), then the free name's label.
        QCOMPARE(table.count(u"Maçonnerie"_qs), 3);
        QCOMPARE(table.count(u"Plomberie"_qs), 1);
        QCOMPARE(table.count(u"Elenco Prezzi"_qs), 1);
        // Zone Z, no zone, Z again: one band.
        QCOMPARE(table.count(u"Bloc Z"_qs), 1);

        const qsizetype zone = position(table, u"Bloc Z"_qs);
        const qsizetype mur = position(table, u"Mur porteur"_qs);
        const qsizetype tuyau = position(table, u"Tuyau PVC"_qs);
        const qsizetype note = position(table, u"> à vérifier sur site"_qs);
        const qsizetype plumbingTotal = position(table, u"Total de la\\s+42,00"_qs);
        const qsizetype enduit = position(table, u"Enduit"_qs);
        const qsizetype chape = position(table, u"Chape"_qs);
        // masonry: rows 1 and 4 (60 + 60); MASONRY: row 3 alone (9).
        const qsizetype upperTotal = position(table, u"Total de la\\s+9,00"_qs);
        const qsizetype masonryTotal = position(table, u"Total de la\\s+120,00"_qs);
        const qsizetype divers = position(table, u"Divers"_qs);
        const qsizetype freeTotal = position(table, u"Total de la\\s+60,00"_qs);
        QVERIFY(zone >= 0 && zone < mur);
        QVERIFY(mur < tuyau && tuyau < note && note < plumbingTotal);
        QVERIFY(plumbingTotal < enduit && enduit < upperTotal && upperTotal < chape);
        QVERIFY(chape < masonryTotal && masonryTotal < divers && divers < freeTotal);
        QCOMPARE(table.count(u"Total de la"_qs), 4);

        // Totals box: the sum of every row, with the currency's code.
        QVERIFY(position(table, u"Sous-total\\s+231,00\\s+EUR"_qs) > freeTotal);
        QVERIFY(position(table, u"TOTAL GÉNÉRAL"_qs) > freeTotal);
    }

    void cellsFormatFiguresAndUnits() {
        ComputationRow a = row(7, u"Béton armé — dosé à 350 kg/m³, 120 € la tonne"_qs);
        a.category = CategoryType::demolition;
        a.manualQuantity = 1234.5;
        a.unitPrice = 1234.567;
        a.multiplier = 1.5;
        a.length = 2.5;
        a.width = 0;
        a.height = std::nullopt;
        ComputationRow b = row(8, u"Fouille"_qs);
        b.category = CategoryType::customNote;
        b.unitType = UnitType::m3;
        b.calcMode = CalcMode::volume;
        b.multiplier = 2;
        b.height = 1;
        const QString table = PdfInspect::text(generate(legalClient(), {a, b}), 2);
        QVERIFY2(position(table, u"7\\s+Béton armé — dosé à 350\\s"_qs) >= 0, qPrintable(table));
        for (const QString& piece : {u"kg/m³,"_qs, u"120 €"_qs, u"tonne"_qs}) {
            QVERIFY2(table.contains(piece), qPrintable(piece));
        }
        QVERIFY2(
            position(
                table,
                u"DÉM\\s+1.50\\s+2.50\\s+-\\s+-\\s+1.234,50 m²\\s+1.234,57\\s+1.524.072,96"_qs) >=
                0,
            qPrintable(table));
        QVERIFY(
            position(
                table,
                u"8\\s+Fouille\\s+NOTE\\s+2\\s+2.00\\s+3.00\\s+1.00\\s+12,00 m³\\s+10,00\\s+120,00"_qs) >=
            0);
        // The narrow category column wraps its French header and breaks the long word.
        for (const QString& header :
             {u"#"_qs, u"Désignation"_qs, u"Note"_qs, u"Personnal"_qs, u"isée"_qs, u"Quantité"_qs,
              u"Prix"_qs, u"unitaire"_qs, u"H/P"_qs, u"l/e"_qs}) {
            QVERIFY2(table.contains(header), qPrintable(header));
        }
    }

    void multiplierAndDimensionTexts_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("multiplierText");
        QTest::addColumn<std::optional<double>>("dimension");
        QTest::addColumn<QString>("dimensionText");
        QTest::newRow("one") << 1.0 << u""_qs << std::optional<double>() << u"-"_qs;
        QTest::newRow("whole") << 2.0 << u"2"_qs << std::optional(0.0) << u"-"_qs;
        QTest::newRow("fraction") << 1.5 << u"1.50"_qs << std::optional(2.5) << u"2.50"_qs;
        QTest::newRow("zero") << 0.0 << u"0"_qs << std::optional(1234.5) << u"1234.50"_qs;
        QTest::newRow("negative") << -3.0 << u"-3"_qs << std::optional(-0.125) << u"-0.13"_qs;
    }
    void multiplierAndDimensionTexts() {
        QFETCH(double, multiplier);
        QFETCH(QString, multiplierText);
        QFETCH(std::optional<double>, dimension);
        QFETCH(QString, dimensionText);
        QCOMPARE(TakeoffTable::multiplierText(multiplier), multiplierText);
        QCOMPARE(TakeoffTable::dimensionText(dimension), dimensionText);
    }

    void everyTablePageHasHeaderAndNumberedFooter() {
        QList<ComputationRow> rows;
        for (int i = 1; i <= 100; ++i) {
            rows.append(row(i, QStringLiteral("Ligne numéro %1").arg(i)));
        }
        const QByteArray pdf = generate(legalClient(), rows);
        const QStringList pages = PdfInspect::pageTexts(pdf);
        const int count = PdfInspect::pageCount(pdf);
        QCOMPARE(count, 4);
        QCOMPARE(pages.size(), count);
        QVERIFY(!pages[0].contains(u"Page 1"_qs));
        for (int p = 2; p <= count; ++p) {
            const QString& page = pages[p - 1];
            QVERIFY2(
                position(
                    page,
                    QStringLiteral("Quillbrook Professionnel\\s+Page %1 / %2").arg(p).arg(count)) >=
                    0,
                qPrintable(page));
            QVERIFY(
                position(page,
                         u"DEVIS QUANTITATIF — Société Générale\\s+EUR\\s+\\|\\s+05/03/2025"_qs) >=
                0);
            // The header row only opens the table.
            QCOMPARE(page.contains(u"Désignation"_qs), p == 2);
        }
        for (int i = 1; i <= 100; ++i) {
            int seen = 0;
            for (const QString& page : pages) {
                seen += page.count(QRegularExpression(QStringLiteral("Ligne numéro %1\\b").arg(i)));
            }
            QVERIFY2(seen == 1, qPrintable(QString::number(i)));
        }
    }

    void usesOnlyUnembeddedHelvetica() {
        ComputationRow noted = row(1, u"Mur"_qs);
        noted.notes = u"note"_qs;
        QStringList fonts = PdfInspect::fonts(generate(legalClient(), {noted}, png(300, 100)));
        fonts.sort();
        QCOMPARE(fonts, (QStringList{u"Helvetica Type 1 WinAnsi no"_qs,
                                     u"Helvetica-Bold Type 1 WinAnsi no"_qs,
                                     u"Helvetica-Oblique Type 1 WinAnsi no"_qs}));
    }

    void signatureOnlyWithTechnicianName_data() {
        QTest::addColumn<QString>("technician");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<bool>("nameShown");
        QTest::newRow("name and image")
            << u"Amélie"_qs << true << QStringList{u"image 300 100"_qs, u"smask 300 100"_qs}
            << true;
        QTest::newRow("name, no image") << u"Amélie"_qs << false << QStringList{} << true;
        QTest::newRow("image, no name") << u""_qs << true << QStringList{} << false;
    }
    void signatureOnlyWithTechnicianName() {
        QFETCH(QString, technician);
        QFETCH(bool, withImage);
        QFETCH(QStringList, images);
        QFETCH(bool, nameShown);
        ProjectConfig config = legalClient();
        config.technicianName = technician;
        config.technicianSurname = std::nullopt;
        config.technicianTitle = u"Géomètre-expert"_qs;
        const QByteArray pdf = generate(config, {row(1, u"Mur"_qs)},
                                        withImage ? std::optional(png(300, 100)) : std::nullopt);
        QCOMPARE(PdfInspect::images(pdf), images);
        const QString table = PdfInspect::text(pdf, 2);
        QCOMPARE(table.contains(u"Géomètre-expert"_qs), nameShown);
        QCOMPARE(position(table, u"TOTAL GÉNÉRAL[^\\n]*\\n(.|\\n)*Amélie"_qs) >= 0, nameShown);
    }

    // The pad's image holds three pixels a point; printed in its 200 x 80 box it needs no more
    // than print resolution gives that box, and its colours and transparency are compressed:
    // signing adds kilobytes, not most of a megabyte.
    void signatureCostsKilobytes() {
        const QList<ComputationRow> rows{row(1, u"Mur"_qs)};
        const QByteArray unsigned_ = generate(legalClient(), rows);
        const QByteArray signed_ = generate(legalClient(), rows, padSignature());
        QVERIFY2(signed_.size() - unsigned_.size() < 30 * 1024,
                 qPrintable(
                     u"%1 bytes unsigned, %2 signed"_qs.arg(unsigned_.size()).arg(signed_.size())));
        QCOMPARE(PdfInspect::info(signed_).value(u"Pages"_qs), u"2"_qs);
        // No wider than 200 points at 300 pixels an inch (834), in the image's proportions.
        const QStringList images = PdfInspect::images(signed_);
        QCOMPARE(images.size(), 2);
        const QStringList size = images[0].split(u' ');
        QVERIFY2(size[1].toInt() <= 834 && size[1].toInt() > 800, qPrintable(images[0]));
        QCOMPARE(size[2].toInt(), qRound(size[1].toInt() * 531.0 / 1428.0));
        QCOMPARE(images[1], u"smask "_qs + size[1] + u' ' + size[2]);
        // Still the strokes in their ink, where the block puts them (the totals box above them
        // is another blue).
        const QImage page = PdfInspect::render(signed_, 2, 150);
        int ink = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = page.width() / 2; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                ink += c.blue() > c.red() + 60 && c.green() < c.red() + 30 ? 1 : 0;
            }
        }
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    }

    // Rows already stored with figures too large to hold (an older file) are printed: each
    // figure that cannot be held shows the mark, never "?", and the rest of the document stands.
    // The widest amount and the widest quantity the sheet admits are printed whole, each
    // inside its own cell or box: the price, the total and the section total, the subtotal and
    // the grand total, and the quantity; positive and negative. Where a figure wraps, each line
    // holds whole digit groups. A stored figure beyond the bounds prints the mark.
    void widestAdmittedFiguresStayInsideTheirCells_data() {
        QTest::addColumn<double>("sign");
        QTest::newRow("negative") << -1.0;
        QTest::newRow("positive") << 1.0;
    }
    void widestAdmittedFiguresStayInsideTheirCells() {
        QFETCH(double, sign);
        ComputationRow widest = row(1, u"Plus large"_qs, u"A"_qs);
        widest.manualQuantity = 1;
        widest.unitPrice = sign * 89999999999999.5; // a double holds its cents exactly
        ComputationRow measured = row(2, u"Métré"_qs);
        measured.manualQuantity = 999999999.99;
        measured.unitPrice = 0;
        // The widest dimension, which has no digit groups to wrap between.
        measured.length = sign * 1e9;
        const QList<PdfInspect::Word> words =
            PdfInspect::words(generate(legalClient(), {widest, measured}));

        // The table's column edges on A4 with margins of 36, and the totals box's inside.
        const QList<double> widths{20, 523.28 - 350, 48, 24, 34, 34, 34, 46, 52, 58};
        QList<double> edges{36};
        for (const double w : widths) {
            edges << edges.last() + w;
        }
        const double boxLeft = 559.28 - 240 + 14;
        const double boxRight = 559.28 - 14;
        // The table runs from its header ("#") to the totals box, whose lines end above its
        // bottom padding; the signature block and the footer come after.
        double tableTop = 0;
        double subtotalTop = 0;
        for (const PdfInspect::Word& word : words) {
            if (word.page == 2 && word.text == u"#" && tableTop == 0) {
                tableTop = word.box.bottom();
            }
            if (word.page == 2 && word.text == u"Sous-total") {
                subtotalTop = word.box.top();
            }
        }
        QVERIFY(tableTop > 0 && subtotalTop > tableTop);
        const double boxBottom = subtotalTop + 70;

        // Each figure's parts, column by column, in reading order; every part inside its cell
        // but for its padding, less a point for the viewer's rounding.
        QMap<int, QString> columns;
        QMap<int, QStringList> parts;
        QString box;
        QStringList boxParts;
        static const QRegularExpression figure(u"^([-\\d.,]+|m²|EUR)$"_qs);
        for (const PdfInspect::Word& word : words) {
            if (word.page != 2 || word.box.top() < tableTop || word.box.top() > boxBottom ||
                !figure.match(word.text).hasMatch()) {
                continue;
            }
            const QByteArray where = word.text.toUtf8() + " at " +
                                     QByteArray::number(word.box.left()) + " to " +
                                     QByteArray::number(word.box.right());
            if (word.box.top() >= subtotalTop) {
                QVERIFY2(word.box.left() >= boxLeft - 1 && word.box.right() <= boxRight + 1,
                         where.constData());
                box += word.text;
                boxParts << word.text;
                continue;
            }
            const double middle = word.box.center().x();
            int column = 0;
            while (column + 1 < widths.size() && middle > edges[column + 1]) {
                ++column;
            }
            if (column < 4) {
                continue; // order numbers, multipliers
            }
            QVERIFY2(word.box.left() >= edges[column] + 3 &&
                         word.box.right() <= edges[column + 1] - 3,
                     where.constData());
            columns[column] += word.text;
            parts[column] << word.text;
        }
        for (const QStringList& figures :
             {parts.value(7), parts.value(8), parts.value(9), boxParts}) {
            const QStringList faults = FigureParts::faults(figures);
            QVERIFY2(faults.isEmpty(), qPrintable(figures.join(u" | "_qs)));
        }
        const QString amount = (sign < 0 ? u"-"_qs : QString()) + u"89.999.999.999.999,50"_qs;
        // Each dimension on one line, the widest one smaller than the others.
        QCOMPARE(parts.value(4),
                 (QStringList{u"2.00"_qs, (sign < 0 ? u"-"_qs : QString()) + u"1000000000.00"_qs}));
        QCOMPARE(columns.value(7), u"1,00m²999.999.999,99m²"_qs);
        QCOMPARE(columns.value(8), amount + u"0,00"_qs);
        // The row's total, the section's total, then the zero of the measured row.
        QCOMPARE(columns.value(9), amount + amount + u"0,00"_qs);
        QCOMPARE(box, amount + u"EUR"_qs + amount + u"EUR"_qs);

        ComputationRow beyond = row(3, u"Au-delà"_qs, u"C"_qs);
        beyond.manualQuantity = 1;
        beyond.unitPrice = 9.1e13;
        ComputationRow overMeasured = row(4, u"Trop mesuré"_qs);
        overMeasured.manualQuantity = 2e9;
        overMeasured.unitPrice = 0;
        const QString table = PdfInspect::text(generate(legalClient(), {beyond, overMeasured}), 2);
        // The price, the total, the section total, the quantity, the subtotal and the grand
        // total; the measured row's total of 0 is within the bounds.
        QCOMPARE(table.count(u"trop grand"_qs), 6);
        QVERIFY(!table.contains(u"91.000"_qs) && !table.contains(u"2.000.000.000"_qs));
    }

    void figuresTooLargeAreMarked() {
        ComputationRow first = row(1, u"Premier"_qs, u"A"_qs);
        first.manualQuantity = 1e308;
        first.unitPrice = 1;
        ComputationRow second = first;
        second.id = u"2"_qs;
        second.orderNumber = 2;
        second.description = u"Second"_qs;
        ComputationRow huge = row(3, u"Enorme"_qs, u"B"_qs);
        huge.manualQuantity = std::numeric_limits<double>::infinity();
        const QByteArray pdf = generate(legalClient(), {first, second, huge});
        const QString table = PdfInspect::text(pdf, 2);
        QVERIFY2(!table.contains(u'?') && !table.contains(u'∞') &&
                     position(table, u"\\b(inf|nan)\\b"_qs) < 0,
                 qPrintable(table));
        QVERIFY2(
            position(table, u"Enorme.*trop grand[\\s\\x{A0}]+10,00[\\s\\x{A0}]+trop grand"_qs) >= 0,
            qPrintable(table));
        // Each row's quantity and total are beyond the bounds, and so are A's total, B's and
        // both totals of the box.
        QCOMPARE(table.count(u"trop grand"_qs), 3 * 2 + 2 + 2);
        QVERIFY(position(table, u"Sous-total\\s+trop grand"_qs) >= 0);
        QVERIFY(position(table, u"TOTAL GÉNÉRAL\\s+trop grand"_qs) >= 0);
    }

    // A text the workbook has to cut is printed whole.
    void longDescriptionIsPrintedWhole() {
        QString description;
        for (int i = 0; i < 8500; ++i) {
            description += u"mot%1 "_qs.arg(i % 10);
        }
        description += u"FIN"_qs;
        QVERIFY(description.size() > 40000);
        const QString text = PdfInspect::text(generate(legalClient(), {row(1, description)}));
        QCOMPARE(text.count(QRegularExpression(u"mot\\d"_qs)), 8500);
        QVERIFY(text.contains(u"FIN"_qs));
    }

    void emptySheetGivesCoverHeaderRowAndZeroTotals() {
        const QByteArray pdf = generate(legalClient(), {}, std::nullopt, u"en"_qs);
        QCOMPARE(PdfInspect::pageCount(pdf), 2);
        const QString table = PdfInspect::text(pdf, 2);
        QVERIFY(table.contains(u"Description"_qs));
        QVERIFY(position(table, u"Subtotal\\s+0,00\\s+EUR"_qs) >= 0);
        QVERIFY(position(table, u"GRAND TOTAL"_qs) >= 0);
        QVERIFY(table.contains(u"Page 2 / 2"_qs));
    }

    void unreadableSignatureFailsTheTask() {
        QVERIFY_THROWS_EXCEPTION(
            AppException, generate(legalClient(), {row(1, u"Mur"_qs)}, QByteArray("GIF89a")));
    }

    // The document is built and dated on a worker, so the awaiting thread stays free, and it is
    // the very document build gives.
    void generateBuildsOffTheCallingThread() {
        const auto clock = std::make_shared<ThreadNotingClock>(QDateTime(printed, QTime(9, 0)));
        const QList<ComputationRow> rows{row(1, u"Mur"_qs, u"masonry"_qs, u"Z"_qs)};
        const AppLocalizations en = AppLocalizations::of(u"en"_qs);
        const QByteArray pdf =
            syncAwait(PdfExportService::generate(legalClient(), rows, std::nullopt, en, clock));
        QVERIFY(clock->readOn() != nullptr);
        QVERIFY(clock->readOn() != QThread::currentThread());
        QCOMPARE(pdf, PdfExportService::build(legalClient(), rows, std::nullopt, en, printed));
    }
};

QTEST_GUILESS_MAIN(TestPdfExportService)
#include "tst_pdf_export_service.moc"
