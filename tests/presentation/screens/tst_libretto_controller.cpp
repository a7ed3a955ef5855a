/*
 * Exercises the controller of the measurement book screen against a seeded project instead of
 * mocks. Each test builds rows, wraps them in a Book that loads the sheet and then the controller,
 * and calls the controller by item description. Results are read back from the store, from the
 * sheet's state or from the controller's own texts and list. Bill rows and measurements are the
 * same row type, told apart by isAccounting, and rows with the same description make one item.
 */
#include "core/utils/number_formatter.h"
#include "presentation/screens/libretto/libretto_controller.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace SheetTesting;

// Lets a row travel as a QVariant, which the "first" column of the copy test's data table needs.
// It stays at global scope because the macro specializes a Qt template.
Q_DECLARE_METATYPE(ComputationRow)

namespace {

ComputationRow billRow(const QString& id, const QString& description, double price, int order = 1) {
    ComputationRow row = RowSamples::bareRow(id, projectA, order);
    row.description = description;
    row.unitPrice = price;
    return row;
}

// A bill row turned into a measurement by its flag. Without a salId it counts as unpaid; with one
// it is certified, which the delete test relies on.
ComputationRow measurement(const QString& id, const QString& description, double price,
                           std::optional<qint64> salId = std::nullopt, int order = 1) {
    ComputationRow row = billRow(id, description, price, order);
    row.isAccounting = true;
    row.salId = salId;
    return row;
}

// Keeps the model's own order, so comparing the result checks the sorting as well as the
// filtering.
QStringList descriptions(const LibrettoItemsModel& model) {
    QStringList out;
    for (const ItemProgress& item : model.items()) {
        out << item.description;
    }
    return out;
}

// A project's sheet over the rows, with the screen's controller built once it is loaded. One
// at a time: a run has one container.
struct Book {
    // The order matters: rows are stored before the project opens, and the sheet has settled
    // before the controller is built on it. The tester comes last and turns any inconsistent model
    // signal during the test into a test failure.
    explicit Book(const QList<ComputationRow>& rows) {
        w.seedRows(rows);
        w.openProject(projectA);
        w.settledSheet();
        controller.emplace(w.container);
        tester.emplace(controller->items(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    ComputationNotifier& sheet() { return w.container.computationNotifierProvider(); }
    // Reads the store and not the sheet's state, so a row that was shown but never written does
    // not count.
    QList<ComputationRow> measurements() {
        QList<ComputationRow> out;
        for (const ComputationRow& row : w.storedRows(projectA)) {
            if (row.isAccounting) {
                out << row;
            }
        }
        return out;
    }

    // Declared first and so destroyed last: the controller and the tester go before the container
    // they depend on. Both are optionals because they can only be built after the sheet has
    // loaded.
    Workspace w;
    std::optional<LibrettoController> controller;
    std::optional<QAbstractItemModelTester> tester;
};

} // namespace

// The measurement book's screen logic over a real sheet: its header, its search and the three
// actions of a card, each checked against what the store holds.
class TestLibrettoController : public QObject {
    Q_OBJECT
private slots:
    void headerFollowsTheProgress_data() {
        QTest::addColumn<double>("measured");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<bool>("over");
        QTest::addColumn<double>("fraction");
        QTest::newRow("nothing measured") << 0.0 << u"0.0%"_qs << false << 0.0;
        QTest::newRow("a share") << 453.0 << u"45.3%"_qs << false << 0.453;
        QTest::newRow("exactly the bill") << 1000.0 << u"100.0%"_qs << false << 1.0;
        // The text and the fraction part ways past the bill: 1001 over 1000 reads 100.1%, while
        // the fraction stops at 1.0. Exactly 1000 is not yet over budget.
        QTest::newRow("just above") << 1001.0 << u"100.1%"_qs << true << 1.0;
    }
    void headerFollowsTheProgress() {
        QFETCH(double, measured);
        QFETCH(QString, progress);
        QFETCH(bool, over);
        QFETCH(double, fraction);
        QList<ComputationRow> rows{billRow(u"b"_qs, u"Wall"_qs, 1000.0)};
        // Nothing measured means no measurement row at all, not one priced at zero.
        if (measured > 0) {
            rows << measurement(u"m"_qs, u"Wall"_qs, measured);
        }
        Book book(rows);
        QCOMPARE(book.controller->progressText(), progress);
        QCOMPARE(book.controller->overBudget(), over);
        QCOMPARE(book.controller->progressFraction(), fraction);
        QCOMPARE(book.controller->budgetText(),
                 u"Budget: "_qs + NumberFormatter::formatCurrency(1000.0, CurrencyType::eur));
    }

    void searchKeepsMatchingItems() {
        Book book({billRow(u"a"_qs, u"Wall"_qs, 1), billRow(u"b"_qs, u"Roof tiles"_qs, 1, 2),
                   billRow(u"c"_qs, u"wall paint"_qs, 1, 3)});
        // Alphabetical, not the sheet's order, where Wall is 1 and Roof tiles is 2.
        QCOMPARE(descriptions(*book.controller->items()),
                 (QStringList{u"Roof tiles"_qs, u"Wall"_qs, u"wall paint"_qs}));
        book.controller->setSearchText(u"WALL"_qs);
        QCOMPARE(descriptions(*book.controller->items()),
                 (QStringList{u"Wall"_qs, u"wall paint"_qs}));
        // Matches across the end of "Roof" and the start of "tiles", so the search looks for the
        // text anywhere and not only at the start of a word.
        book.controller->setSearchText(u"f t"_qs); // blanks count
        QCOMPARE(descriptions(*book.controller->items()), QStringList{u"Roof tiles"_qs});
        book.controller->setSearchText(u"zinc"_qs);
        // Empty speaks of the filtered list: the sheet still has its three items, which clearing
        // the search brings back.
        QVERIFY(book.controller->empty());
        book.controller->setSearchText({});
        QCOMPARE(book.controller->items()->rowCount(), 3);
    }

    void bookingStoresOneMeasurementAtTheItemsPrice() {
        // Two bill rows of one item at different prices. The booking takes the second row's 12.5,
        // not the first's 10.0 or their average of 11.25.
        Book book({billRow(u"b1"_qs, u"Wall"_qs, 10.0), billRow(u"b2"_qs, u"Wall"_qs, 12.5, 2)});
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(syncAwait(book.controller->book(u"Wall"_qs)));
        const QList<ComputationRow> stored = book.measurements();
        QCOMPARE(stored.size(), 1);
        const ComputationRow& row = stored[0];
        QCOMPARE(row.unitPrice, 12.5);
        QCOMPARE(row.quantity(), 1.0);
        QVERIFY(row.category == CategoryType::newConstruction);
        QVERIFY(!row.salId);
        // The presence check guards the dereference, and one millisecond of slack tolerates a date
        // that reads back slightly early.
        QVERIFY(row.measurementDate && *row.measurementDate >= before.addMSecs(-1));
        QCOMPARE(book.w.container.unpaidLibrettoRowsProvider().size(), 1);
        // One undo takes the whole measurement away.
        QVERIFY(syncAwait(book.sheet().undo()));
        QVERIFY(book.measurements().isEmpty());
        // The store and the sheet's state are checked separately, since undo has to bring both
        // back to the two bill rows.
        QCOMPARE(book.sheet().state().rows.size(), 2);
    }

    void aFailedBookingStoresNothing() {
        Book book({billRow(u"b1"_qs, u"Wall"_qs, 10.0)});
        // Refused only now, because seeding the book needs working writes.
        book.w.refuseWrites();
        QVERIFY(!syncAwait(book.controller->book(u"Wall"_qs)));
        QVERIFY(!syncAwait(book.controller->copy(u"Wall"_qs)));
        QCOMPARE(book.w.storedRows(projectA).size(), 1);
        QCOMPARE(book.sheet().state().rows.size(), 1);
        QVERIFY(book.sheet().state().error);
    }

    void copyBooksTheBillRowsQuantity_data() {
        QTest::addColumn<ComputationRow>("first");
        ComputationRow typed = RowSamples::fullRow(u"b1"_qs, projectA);
        typed.isAccounting = false;
        typed.salId.reset();
        typed.isExtra = false;
        typed.orderNumber = 1;
        ComputationRow measured = typed;
        // Without a manual quantity the row's quantity has to come from its dimensions.
        measured.manualQuantity.reset();
        QTest::newRow("typed row, its manual quantity") << typed;
        QTest::newRow("typed row, dimensions in perimeter mode") << measured;
        // An imported line keeps the file's quantity as its manual quantity.
        ComputationRow importedMeasured = billRow(u"b1"_qs, u"Dalle béton"_qs, 85.0);
        importedMeasured.length = 4.0;
        importedMeasured.width = 2.5;
        importedMeasured.calcMode = CalcMode::area;
        // Differs on purpose from the dimensions, which give 4.0 x 2.5 = 10.0: a copy that
        // recomputed the quantity and dropped the manual one would fail the comparison.
        importedMeasured.manualQuantity = 10.5;
        QTest::newRow("imported row with dimensions") << importedMeasured;
        ComputationRow importedBare = billRow(u"b1"_qs, u"Bordures T2"_qs, 26.8);
        importedBare.unitType = UnitType::ml;
        importedBare.manualQuantity = 74.0;
        QTest::newRow("imported row without dimensions") << importedBare;
    }
    // A measurement copied "as billed" is the bill's quantity, whichever way the row holds it,
    // so the item reads as fully executed.
    void copyBooksTheBillRowsQuantity() {
        QFETCH(ComputationRow, first);
        // A second bill row of the same item, with another price and quantity. Copying must follow
        // the first row alone, neither this one nor a sum of the two.
        ComputationRow second = billRow(u"b2"_qs, first.description, 999.0, 2);
        second.manualQuantity = 3.0;
        Book book({first, second});
        QVERIFY(syncAwait(book.controller->copy(first.description)));
        const QList<ComputationRow> stored = book.measurements();
        QCOMPARE(stored.size(), 1);
        const ComputationRow& copy = stored[0];
        QVERIFY(copy.category == first.category);
        QCOMPARE(copy.description, first.description);
        QCOMPARE(copy.unitPrice, first.unitPrice);
        QCOMPARE(copy.customNote, first.customNote);
        QCOMPARE(copy.length, first.length);
        QCOMPARE(copy.width, first.width);
        QCOMPARE(copy.height, first.height);
        QCOMPARE(copy.sectionName, first.sectionName);
        QVERIFY(copy.unitType == first.unitType);
        QCOMPARE(copy.multiplier, first.multiplier);
        QVERIFY(copy.calcMode == first.calcMode);
        QCOMPARE(copy.manualQuantity, first.manualQuantity);
        QVERIFY(copy.measurementDate.has_value());
        QCOMPARE(copy.quantity(), first.quantity());
        QCOMPARE(copy.quantity() * copy.unitPrice, first.quantity() * first.unitPrice);
        // Nothing else: no zone, notes, shares or link.
        QCOMPARE(copy.zoneId, QString());
        QCOMPARE(copy.notes, QString());
        QCOMPARE(copy.laborPercent, 0.0);
        QVERIFY(!copy.isSafety && !copy.categoryLocked && !copy.priceListItemId);
        // Returns a copy of the entry, and an empty optional when the item is missing, so that a
        // missing item is not mistaken for one with zero executed.
        const std::optional<ItemProgress> item = [&]() -> std::optional<ItemProgress> {
            for (const ItemProgress& each : book.w.container.itemProgressProvider()) {
                if (each.description == first.description) {
                    return each;
                }
            }
            return std::nullopt;
        }();
        QVERIFY(item.has_value());
        QCOMPARE(item->executedQuantity, first.quantity());
    }

    void copyWithoutABillRowDoesNothing() {
        // The item exists through its measurement alone, so there is no bill quantity to copy: the
        // call reports false and adds no row.
        Book bare({measurement(u"m"_qs, u"Roof"_qs, 3.0)});
        QVERIFY(!syncAwait(bare.controller->copy(u"Roof"_qs)));
        QCOMPARE(bare.measurements().size(), 1);
    }

    void deleteTakesTheItemsMeasurementsOnly() {
        // Three measurements, of which one may go: m1 is unpaid, m2 is certified under 4, and o
        // belongs to "wall", a different item here because deletion minds case although the search
        // does not.
        Book book({billRow(u"b"_qs, u"Wall"_qs, 10.0), measurement(u"m1"_qs, u"Wall"_qs, 1, {}, 2),
                   measurement(u"m2"_qs, u"Wall"_qs, 1, 4, 3),
                   measurement(u"o"_qs, u"wall"_qs, 1, {}, 4)});
        QVERIFY(book.controller->deleteQuestion(u"Wall"_qs).contains(u"« Wall »"_qs));
        QVERIFY(syncAwait(book.controller->deleteItem(u"Wall"_qs)));
        QStringList left;
        for (const ComputationRow& row : book.w.storedRows(projectA)) {
            left << row.id;
        }
        // The certified measurement stays as it was certified.
        QCOMPARE(left, (QStringList{u"b"_qs, u"m2"_qs, u"o"_qs}));
        // With m1 gone, m2 comes first. value(0) yields a default row on an empty list, so a wrong
        // deletion fails the comparison instead of asserting.
        QCOMPARE(book.measurements().value(0).salId, std::optional<qint64>(4));
        // One undo brings the other back.
        QVERIFY(syncAwait(book.sheet().undo()));
        QCOMPARE(book.measurements().size(), 3);
    }

    // An item without measurements: nothing to delete, still a success.
    void deleteWithoutMeasurementsDeletesNothing() {
        Book bill({billRow(u"b"_qs, u"Wall"_qs, 10.0)});
        // Succeeds with nothing to do, unlike copy, which reports false when it finds no bill row.
        QVERIFY(syncAwait(bill.controller->deleteItem(u"Wall"_qs)));
        QCOMPARE(bill.w.storedRows(projectA).size(), 1);
    }
};

// Runs the private slots, once per data row where a _data slot exists. The moc include below it is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLibrettoController)
#include "tst_libretto_controller.moc"
