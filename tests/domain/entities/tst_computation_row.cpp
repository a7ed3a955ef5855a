/*
 * Pins down what a ComputationRow derives from its fields: its quantity, its amounts, its prefixed
 * description, its price link and its partial copies. Each slot builds a fresh row through row(),
 * sets the fields its case depends on and compares the results, so no state passes between slots
 * and their order does not matter. The rows are plain values with no window behind them, which is
 * why the GUI-less main is enough.
 */
#include "domain/entities/computation_row.h"

#include <QtTest>

namespace {

// Sets what identifies a row and leaves the rest at its defaults. The tests lean on those
// defaults: no dimension, no manual quantity, no price link and an order number of 0.
ComputationRow row(CategoryType category, QString description) {
    ComputationRow r;
    r.id = QStringLiteral("r1");
    r.projectId = QStringLiteral("p1");
    r.category = category;
    r.description = std::move(description);
    return r;
}

} // namespace

class TestComputationRow : public QObject {
    Q_OBJECT

private slots:
    // A manual quantity replaces the product of the dimensions only while it is above zero. With 2
    // x 3 x 4 = 24, a manual 5 gives 5, while 0 and -5 both fall back to 24.
    void manualQuantityAboveZeroWins() {
        ComputationRow r = row(CategoryType::newConstruction, "Mur");
        r.length = 2;
        r.width = 3;
        r.height = 4;
        QCOMPARE(r.quantity(), 24.0);
        r.manualQuantity = 5;
        QCOMPARE(r.quantity(), 5.0);
        r.manualQuantity = 0;
        QCOMPARE(r.quantity(), 24.0);
        r.manualQuantity = -5;
        QCOMPARE(r.quantity(), 24.0);
        // The threshold is zero itself, not a rounded figure: a thousandth still wins over 24.
        r.manualQuantity = 0.001;
        QCOMPARE(r.quantity(), 0.001);
    }

    void amountsAreUnroundedProducts() {
        ComputationRow r = row(CategoryType::newConstruction, "Mur");
        r.manualQuantity = 2.5;
        r.unitPrice = 4.2;
        r.laborPercent = 40;
        r.materialPercent = 35;
        r.equipmentPercent = 15;
        r.overheadPercent = 10;
        // 2.5 x 4.2 = 10.5, so the material share is 3.675 and the equipment share 1.575. Both
        // have a third decimal, so rounding to cents anywhere would fail the comparisons.
        const double total = 2.5 * 4.2;
        QCOMPARE(r.total(), total);
        QCOMPARE(r.laborValue(), total * 40 / 100);
        QCOMPARE(r.materialValue(), total * 35 / 100);
        QCOMPARE(r.equipmentValue(), total * 15 / 100);
        // A negative multiplier deducts: the amount goes negative with it.
        ComputationRow opening = r.copyWith({.multiplier = -1.0});
        // The copy inherits the manual quantity of 2.5, which would hide the dimensions. Once it
        // is reset, the quantity is -1 x 2 = -2: the absent width and height leave the product as
        // it is instead of making it zero.
        opening.manualQuantity.reset();
        opening.length = 2;
        QCOMPARE(opening.total(), -2 * 4.2);
    }

    void fullDescription_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("customNote");
        QTest::addColumn<bool>("hasNote");
        QTest::addColumn<QString>("expected");
        const int demolition = int(CategoryType::demolition);
        const int construction = int(CategoryType::newConstruction);
        const int note = int(CategoryType::customNote);
        // The two fixed labels do not depend on the note: the "x" given here must not show up in
        // the text.
        QTest::newRow("demolition") << demolition << "x" << true << "[DEMOLIZIONE] Mur";
        QTest::newRow("new construction")
            << construction << "" << false << "[NUOVA COSTRUZIONE] Mur";
        QTest::newRow("custom note") << note << "Opzione A" << true << "[Opzione A] Mur";
        // An empty note and an absent one both drop the whole prefix, brackets and space included.
        QTest::newRow("empty custom note") << note << "" << true << "Mur";
        QTest::newRow("no custom note") << note << "" << false << "Mur";
    }
    void fullDescription() {
        QFETCH(int, category);
        QFETCH(QString, customNote);
        QFETCH(bool, hasNote);
        QFETCH(QString, expected);
        ComputationRow r = row(CategoryType(category), "Mur");
        // A QString column cannot tell an absent note from an empty one, so hasNote decides
        // whether the optional is set at all.
        if (hasNote) {
            r.customNote = customNote;
        }
        QCOMPARE(r.fullDescription(), expected);
    }

    void linkedToPriceNeedsANonEmptyItem() {
        ComputationRow r = row(CategoryType::newConstruction, "Mur");
        QVERIFY(!r.isLinkedToPrice());
        // The optional now holds a value, but an empty one: being set is not enough to count as a
        // link.
        r.priceListItemId = QString();
        QVERIFY(!r.isLinkedToPrice());
        r.priceListItemId = QStringLiteral("item-7");
        QVERIFY(r.isLinkedToPrice());
    }

    void copyWithSetsGivenValuesAndKeepsTheRest() {
        ComputationRow r = row(CategoryType::demolition, "Mur");
        r.length = 2;
        r.customNote = QStringLiteral("A");
        r.zoneId = QStringLiteral("z1");
        r.unitType = UnitType::ml;
        r.categoryLocked = true;

        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        // Designated initializers must follow the order in which the fields are declared, so a new
        // field goes in at its declared place.
        const ComputationRow changed = r.copyWith({.orderNumber = 4,
                                                   .description = "Muro",
                                                   .width = 3.0,
                                                   .sectionName = "masonry",
                                                   .calcMode = CalcMode::area,
                                                   .measurementDate = when,
                                                   .salId = 12,
                                                   .rentalType = RentalType::hot,
                                                   .isSafety = true});
        QCOMPARE(changed.orderNumber, 4);
        QCOMPARE(changed.description, "Muro");
        QCOMPARE(changed.width, 3.0);
        QCOMPARE(changed.sectionName, "masonry");
        QCOMPARE(debugName(changed.calcMode), debugName(CalcMode::area));
        QCOMPARE(changed.measurementDate, when);
        QCOMPARE(changed.salId, 12);
        QCOMPARE(debugName(changed.rentalType), debugName(RentalType::hot));
        QVERIFY(changed.isSafety);
        // Everything not given is kept, absent optionals included.
        QCOMPARE(changed.length, 2.0);
        QCOMPARE(changed.customNote, "A");
        // Given neither in the row nor in the changes, the height must stay absent, not turn into
        // 0.
        QCOMPARE(changed.height, std::nullopt);
        QCOMPARE(changed.zoneId, "z1");
        QCOMPARE(debugName(changed.unitType), debugName(UnitType::ml));
        QVERIFY(changed.categoryLocked);
        QCOMPARE(debugName(changed.category), debugName(CategoryType::demolition));
        // The original is untouched.
        QCOMPARE(r.orderNumber, 0);
        QCOMPARE(r.width, std::nullopt);
    }

    void copyWithCannotClearAnOptional() {
        ComputationRow r = row(CategoryType::demolition, "Mur");
        r.length = 2;
        r.manualQuantity = 5;
        // Both spellings pass an empty optional, which copyWith cannot tell from a field left out,
        // so the old values 2 and 5 stay. To clear a field, reset it on the copy, as the amounts
        // test does.
        const ComputationRow same = r.copyWith({.length = std::nullopt, .manualQuantity = {}});
        QCOMPARE(same.length, 2.0);
        QCOMPARE(same.manualQuantity, 5.0);
    }
};

QTEST_GUILESS_MAIN(TestComputationRow)
#include "tst_computation_row.moc"
