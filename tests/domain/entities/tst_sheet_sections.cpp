/*
 * Checks how SheetSections groups a sheet's rows into named sections and where the bands, headers
 * and subtotals fall. Short specs become rows through rowsOf(), SheetSections::of() works out the
 * sections, and render() asks it about each index in turn to build one line of text to compare.
 * The answers are tied to row positions, so render() must get the same list, in the same order, as
 * of() did. Further slots check the figures themselves, a filtered view and the labels shown for
 * section names.
 */
#include "domain/entities/sheet_sections.h"

#include <QtTest>

namespace {

// "id:section:zone:total", with empty parts for no section or no zone.
QList<ComputationRow> rowsOf(const QStringList& specs) {
    QList<ComputationRow> rows;
    for (const QString& spec : specs) {
        // Empty parts are kept, so "1:::5" splits into "1", "", "" and "5" and the amount stays
        // fourth. A name cannot hold a colon here.
        const QStringList parts = spec.split(u':');
        ComputationRow row;
        row.id = parts.value(0);
        row.sectionName = parts.value(1);
        row.zoneName = parts.value(2);
        // With a quantity of 1 the row's total equals its unit price, so the last part of a spec
        // is directly the amount that is summed.
        row.manualQuantity = 1;
        row.unitPrice = parts.value(3, u"0"_qs).toDouble();
        rows.append(row);
    }
    return rows;
}

// The walk as the lists and documents show it: "zone Z", "band A" and "head A" before a row,
// its id, "sub A=<subtotal>" after it.
QString render(const QList<ComputationRow>& rows, const SheetSections& sections) {
    QStringList out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The order of these checks is part of what is tested: zone band, section band and header
        // before the row, the subtotal after it.
        if (sections.zoneBandBefore(i)) {
            out << u"zone "_qs + rows[i].zoneName;
        }
        if (sections.sectionBandBefore(i)) {
            out << u"band "_qs + rows[i].sectionName;
        }
        if (sections.startsSection(i)) {
            // sectionOf() gives null for a row without a section, but such a row neither starts
            // nor ends one, so the pointer can be used here and below without a check.
            out << u"head "_qs + sections.sectionOf(i)->name;
        }
        out << rows[i].id;
        if (sections.endsSection(i)) {
            const SheetSections::Section* section = sections.sectionOf(i);
            // A whole amount is written without decimals, 40.0 as "40", which is the form the
            // expected walks use.
            out << u"sub %1=%2"_qs.arg(section->name).arg(section->subtotal);
        }
    }
    return out.join(u", "_qs);
}

} // namespace

class TestSheetSections : public QObject {
    Q_OBJECT

private slots:
    void walksBandsHeadersAndSubtotals_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("walk");
        QTest::newRow("no rows") << QStringList() << QString();
        QTest::newRow("rows without a section")
            << QStringList{u"1:::5"_qs, u"2:::7"_qs} << u"1, 2"_qs;
        QTest::newRow("one row section")
            << QStringList{u"1:A::5"_qs} << u"band A, head A, 1, sub A=5"_qs;
        // A section that comes back gets a second band but keeps one header and one subtotal,
        // after its last row, summing all its rows.
        QTest::newRow("sections A, B, A")
            << QStringList{u"1:A::10"_qs, u"2:B::20"_qs, u"3:A::30"_qs}
            << u"band A, head A, 1, band B, head B, 2, sub B=20, band A, 3, sub A=40"_qs;
        // Rows without a section neither get a band nor end the one before them.
        QTest::newRow("masonry, masonry, plumbing, none, plumbing")
            << QStringList{u"1:masonry::1"_qs, u"2:masonry::2"_qs, u"3:plumbing::3"_qs, u"4:::4"_qs,
                           u"5:plumbing::5"_qs}
            << u"band masonry, head masonry, 1, 2, sub masonry=3, band plumbing, head plumbing, "
               u"3, 4, 5, sub plumbing=8"_qs;
        // The unsectioned row 3 stands between two rows of A, yet A gets no second band at row 4.
        // Its subtotal is 2 + 4 = 6, without the 1 and 3 of the unsectioned rows.
        QTest::newRow("none, A, none, A")
            << QStringList{u"1:::1"_qs, u"2:A::2"_qs, u"3:::3"_qs, u"4:A::4"_qs}
            << u"1, band A, head A, 2, 3, 4, sub A=6"_qs;
        // Names are compared exactly: two names of one label are two sections.
        QTest::newRow("names differing in case")
            << QStringList{u"1:masonry::1"_qs, u"2:Masonry::2"_qs}
            << u"band masonry, head masonry, 1, sub masonry=1, band Masonry, head Masonry, 2, "
               u"sub Masonry=2"_qs;
        // Zones follow the same rule: the row without a zone does not interrupt Z, so row 3 brings
        // no new band.
        QTest::newRow("zones Z, none, Z, Y")
            << QStringList{u"1::Z:1"_qs, u"2:::2"_qs, u"3::Z:3"_qs, u"4::Y:4"_qs}
            << u"zone Z, 1, 2, 3, zone Y, 4"_qs;
        // The two kinds of band change independently: row 2 enters zone Y while still in A, and
        // row 3 enters B while still in Y.
        QTest::newRow("zone and section bands together")
            << QStringList{u"1:A:Z:1"_qs, u"2:A:Y:2"_qs, u"3:B:Y:3"_qs}
            << u"zone Z, band A, head A, 1, zone Y, 2, sub A=3, band B, head B, 3, sub B=3"_qs;
    }
    void walksBandsHeadersAndSubtotals() {
        QFETCH(QStringList, rows);
        QFETCH(QString, walk);
        const QList<ComputationRow> list = rowsOf(rows);
        const SheetSections sections = SheetSections::of(list);
        QCOMPARE(sections.rowCount(), list.size());
        QCOMPARE(render(list, sections), walk);
    }

    void holdsEachSectionAndTheTotalOfAllRows() {
        // B sums 1.5 + 0.25 = 1.75 and A sums 2 + 0 = 2. The 100 of the unsectioned row is in no
        // subtotal but does count in the total, 103.75.
        const QList<ComputationRow> rows =
            rowsOf({u"1:B::1.5"_qs, u"2:::100"_qs, u"3:A::2"_qs, u"4:B::0.25"_qs, u"5:A::0"_qs});
        const SheetSections sections = SheetSections::of(rows);

        QCOMPARE(sections.sections().size(), 2);
        // Sections come in the order of their first row, not by name, so B precedes A.
        const SheetSections::Section& b = sections.sections()[0];
        const SheetSections::Section& a = sections.sections()[1];
        QCOMPARE(b.name, u"B"_qs);
        QCOMPARE(b.firstRow, 0);
        QCOMPARE(b.lastRow, 3);
        // firstRow and lastRow span rows of other sections too: B runs from 0 to 3 but owns only
        // two of those rows.
        QCOMPARE(b.rowCount, 2);
        QCOMPARE(b.subtotal, 1.75);
        QCOMPARE(a.name, u"A"_qs);
        QCOMPARE(a.firstRow, 2);
        QCOMPARE(a.lastRow, 4);
        QCOMPARE(a.subtotal, 2.0);

        QCOMPARE(sections.sectionOf(1), nullptr);
        QVERIFY(!sections.startsSection(1) && !sections.endsSection(1));
        // Compares addresses: sectionOf() points at the very element that sections() lists, not at
        // a copy.
        QCOMPARE(sections.sectionOf(3), &b);
        QCOMPARE(sections.total(), 103.75);
        QCOMPARE(SheetSections().rowCount(), 0);
        QCOMPARE(SheetSections::of(QList<ComputationRow>()).total(), 0.0);
    }

    // A filtered view walks only the rows it shows: a search's subtotal sums the shown rows.
    void walksTheRowsAnAccessorGives() {
        const QList<ComputationRow> rows =
            rowsOf({u"1:A::1"_qs, u"2:B::2"_qs, u"3:A::4"_qs, u"4:A::8"_qs});
        // Positions 0, 1, 2 of the view stand for rows 0, 1, 3. Section A therefore sums 1 + 8 =
        // 9, leaving out the hidden 4, and its lastRow is the view's position 2, not the row's
        // index 3.
        const QList<qsizetype> shown{0, 1, 3};
        const SheetSections sections = SheetSections::of(
            shown.size(), [&](qsizetype i) -> const ComputationRow& { return rows[shown[i]]; });
        QCOMPARE(sections.rowCount(), 3);
        QCOMPARE(sections.sections().size(), 2);
        QCOMPARE(sections.sections()[0].subtotal, 9.0);
        QCOMPARE(sections.sections()[0].lastRow, 2);
        QVERIFY(sections.sectionBandBefore(2));
        QCOMPARE(sections.total(), 11.0);
    }

    void labelsSectionsThroughTheTradeTable_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("masonry") << u"masonry"_qs << u"Maçonnerie"_qs;
        // The label lookup ignores case while the grouping does not, so "masonry" and "Masonry"
        // are two sections under one label.
        QTest::newRow("masonry in capitals") << u"MaSoNrY"_qs << u"Maçonnerie"_qs;
        QTest::newRow("electrical") << u"electrical"_qs << u"Électricité"_qs;
        QTest::newRow("ventilation") << u"ventilation"_qs << u"Système d'Aération"_qs;
        QTest::newRow("wood joinery") << u"wood_joinery"_qs << u"Menuiserie Bois"_qs;
        QTest::newRow("metal joinery") << u"metal_joinery"_qs << u"Menuiserie Métal"_qs;
        QTest::newRow("finishing") << u"finishing"_qs << u"Finition"_qs;
        QTest::newRow("demolition") << u"demolition"_qs << u"Structure"_qs;
        QTest::newRow("elenco prezzi") << u"elenco_prezzi"_qs << u"Elenco Prezzi"_qs;
        QTest::newRow("other") << u"other"_qs << u"Elenco Prezzi"_qs;
        // A name the table does not know gets the general label, whereas an empty name gets an
        // empty label.
        QTest::newRow("free name") << u"Wing A"_qs << u"Elenco Prezzi"_qs;
    }
    void labelsSectionsThroughTheTradeTable() {
        QFETCH(QString, section);
        QFETCH(QString, label);
        QCOMPARE(SheetSections::label(section), label);
    }
};

QTEST_MAIN(TestSheetSections)
#include "tst_sheet_sections.moc"
