/*
 * Checks the controller behind the price revision screen without opening a window. Revisions go
 * into the shared notifier, by hand or through the add dialog's typed texts, and are read back
 * through the controller's list model and its banner texts. A Fixture gives each test its own
 * workspace, controller and model tester, with the language set to English. The expected amounts
 * follow one rule: only the part of a price change beyond the tolerance is compensated, times the
 * quantity.
 */
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/screens/price_revision/price_revision_controller.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace SheetTesting;

namespace {

// The defaults let a test name only its prices: with 10 units and a 5% tolerance, a contract price
// of 100 leaves anything from 95 to 105 without compensation.
PriceRevision revision(const QString& description, double contract, double actual,
                       double quantity = 10.0, double alea = 5.0) {
    return {.description = description,
            .contractPrice = contract,
            .actualPrice = actual,
            .quantity = quantity,
            .aleaPercent = alea};
}

// Goes from a role's name to its number. A name that roleNames() lacks gives 0, the display role,
// and no error, so a misspelt one shows up only as a wrong value.
QVariant roleOf(PriceRevisionsModel* model, int row, const char* role) {
    return model->data(model->index(row), model->roleNames().key(role));
}

QStringList descriptionsOf(PriceRevisionsModel* model) {
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) {
        out << roleOf(model, row, "description").toString();
    }
    return out;
}

// Members are built in the order they stand and destroyed in reverse, so the workspace outlives
// the controller. The language is set after the controller exists, so the English texts expected
// below need it to follow the language of the moment.
struct Fixture {
    Fixture() { w.container.languageNotifierProvider().setCode(QStringLiteral("en")); }
    PriceRevisionNotifier& revisions() { return w.container.priceRevisionProvider(); }

    Workspace w;
    PriceRevisionController controller{w.container};
    // Watches the list's signals and rows while the fixture lives, and turns a broken model rule
    // into a test failure.
    QAbstractItemModelTester tester{controller.revisions(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

// The revision screen: its cards' texts, the banner, the add dialog's reading and deleting.
class TestPriceRevisionController : public QObject {
    Q_OBJECT

private slots:
    void cardTexts_data() {
        QTest::addColumn<double>("actual");
        QTest::addColumn<QString>("variation");
        QTest::addColumn<bool>("risen");
        QTest::addColumn<bool>("exceeds");
        QTest::addColumn<QString>("compensation");
        QTest::addColumn<bool>("positive");
        // 100 to 110 is a rise of 10; the tolerance covers 5 of it, and the other 5 times 10 units
        // makes 50.
        QTest::newRow("rise") << 110.0 << "+10.0%" << true << true
                              << u"Compensation: 50,00\u00A0 EUR"_qs << true;
        QTest::newRow("fall") << 90.0 << "-10.0%" << false << true
                              << u"Compensation: -50,00\u00A0 EUR"_qs << false;
        // Exactly 5% does not count as exceeding, so this row fails if the comparison takes in the
        // limit itself.
        QTest::newRow("on the tolerance")
            << 105.0 << "+5.0%" << true << false << u"Compensation: 0,00\u00A0 EUR"_qs << false;
        QTest::newRow("unchanged")
            << 100.0 << "+0.0%" << false << false << u"Compensation: 0,00\u00A0 EUR"_qs << false;
    }
    void cardTexts() {
        QFETCH(double, actual);
        Fixture f;
        f.revisions().addRevision(revision(QStringLiteral("Steel"), 100.0, actual));
        PriceRevisionsModel* cards = f.controller.revisions();
        QCOMPARE(cards->rowCount(), 1);
        QCOMPARE(roleOf(cards, 0, "contractPriceText").toString(), u"100,00\u00A0 EUR"_qs);
        QTEST(roleOf(cards, 0, "variationText").toString(), "variation");
        QTEST(roleOf(cards, 0, "risen").toBool(), "risen");
        QTEST(roleOf(cards, 0, "exceedsAlea").toBool(), "exceeds");
        QTEST(roleOf(cards, 0, "compensationText").toString(), "compensation");
        QTEST(roleOf(cards, 0, "compensationPositive").toBool(), "positive");
        QCOMPARE(roleOf(cards, 0, "quantityText").toString(), u"Q: 10,00"_qs);
        QCOMPARE(roleOf(cards, 0, "aleaText").toString(), u"Risk Threshold: 5.0%"_qs);
    }

    // The banner shows only with revisions: orange above 0, green at 0 and below; it and the
    // cards follow a currency switch and the language at once.
    void bannerAndCurrency() {
        Fixture f;
        QSignalSpy changed(&f.controller, &PriceRevisionController::changed);
        QVERIFY(f.controller.empty());
        // 104 is inside the tolerance, so the banner appears with a total of 0: being shown and
        // being above zero are separate states.
        f.revisions().addRevision(revision(QStringLiteral("Within"), 100.0, 104.0));
        QVERIFY(!f.controller.empty());
        QVERIFY(!f.controller.totalAboveZero());
        QCOMPARE(f.controller.totalCompensationText(), u"0,00\u00A0 EUR"_qs);
        f.revisions().addRevision(revision(QStringLiteral("Rise"), 100.0, 110.0));
        QVERIFY(f.controller.totalAboveZero());
        QCOMPARE(f.controller.totalCompensationText(), u"50,00\u00A0 EUR"_qs);
        // 80 lies 15 below the limit of 95, which makes -150 for 10 units; with the 50 from
        // before, the total is -100.
        f.revisions().addRevision(revision(QStringLiteral("Fall"), 100.0, 80.0));
        QVERIFY(!f.controller.totalAboveZero());
        QCOMPARE(f.controller.totalCompensationText(), u"-100,00\u00A0 EUR"_qs);
        QCOMPARE(changed.count(), 3);

        // The switch changes how amounts are written, not the amounts: -100 stays -100, now with a
        // point and USD.
        syncAwait(f.w.container.projectConfigNotifierProvider().switchCurrency(CurrencyType::usd));
        QCOMPARE(f.controller.totalCompensationText(), u"-100.00 USD"_qs);
        QCOMPARE(roleOf(f.controller.revisions(), 1, "actualPriceText").toString(),
                 u"110.00 USD"_qs);
        f.w.container.languageNotifierProvider().setCode(QStringLiteral("it"));
        QVERIFY(roleOf(f.controller.revisions(), 1, "compensationText")
                    .toString()
                    .startsWith(f.w.container.trProvider().compensation()));
    }

    // What the add dialog reads: either decimal separator, prices in the project's currency,
    // blanks ignored, empty prices and quantity as 0 and an empty tolerance as 5; a text that
    // is no number keeps the dialog open with its field named.
    void dialogReadings_data() {
        // The typed texts stand in the order add() takes them: description, contract price, actual
        // price, quantity, tolerance. The numbers read leave out the description.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QList<double>>("read");
        QTest::addColumn<QString>("error");
        QTest::newRow("points") << QStringList{" Steel ", "100", "110.5", " 12.5 ", "5"} << true
                                << QList<double>{100, 110.5, 12.5, 5} << "";
        // With a comma as the decimal sign, the point in 1.234,50 groups thousands, which gives
        // 1234.5.
        QTest::newRow("commas") << QStringList{"Steel", "1.234,50", "1,15", "12,5", "7,5"} << true
                                << QList<double>{1234.5, 1.15, 12.5, 7.5} << "";
        QTest::newRow("empty fields")
            << QStringList{"Steel", "", "", "", ""} << true << QList<double>{0, 0, 0, 5} << "";
        QTest::newRow("price not a number") << QStringList{"Steel", "abc", "110", "1", "5"} << false
                                            << QList<double>{} << "Contract Price: not a number";
        QTest::newRow("tolerance not a number")
            << QStringList{"Steel", "100", "110", "1", "5..1"} << false << QList<double>{}
            << "Risk Threshold: not a number";
        // A blank description is refused too, but without an error text.
        QTest::newRow("no description")
            << QStringList{"   ", "100", "110", "1", "5"} << false << QList<double>{} << "";
    }
    void dialogReadings() {
        QFETCH(QStringList, typed);
        QFETCH(bool, added);
        QFETCH(QList<double>, read);
        Fixture f;
        QCOMPARE(f.controller.add(typed[0], typed[1], typed[2], typed[3], typed[4]), added);
        QTEST(f.controller.addError(), "error");
        QCOMPARE(f.revisions().state().size(), added ? 1 : 0);
        if (added) {
            const PriceRevision& revision = f.revisions().state().constFirst();
            QCOMPARE(revision.description, u"Steel"_qs);
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QCOMPARE((QList<double>{revision.contractPrice, revision.actualPrice, revision.quantity,
                                    revision.aleaPercent}),
                     read);
        }
    }

    // CFA francs have no decimals: "15.000" is fifteen thousand.
    void pricesInCfaFrancs() {
        Fixture f;
        // The switch has to come before add(), which reads the typed prices by the currency in
        // force.
        syncAwait(f.w.container.projectConfigNotifierProvider().switchCurrency(CurrencyType::fcfa));
        QVERIFY(f.controller.add(u"Cement"_qs, u"15.000"_qs, u"16.500"_qs, u"2"_qs, u""_qs));
        QCOMPARE(f.revisions().state().constFirst().contractPrice, 15000.0);
        QCOMPARE(f.revisions().state().constFirst().actualPrice, 16500.0);
    }

    // Deleting the first of three keeps the other two in their order, as one removal.
    void removeKeepsTheOthers() {
        Fixture f;
        for (const char* name : {"first", "second", "third"}) {
            f.revisions().addRevision(revision(QString::fromLatin1(name), 100.0, 120.0));
        }
        // The spies start after the three adds, so they count only what remove() causes. A reset
        // would leave the same rows behind, which is why it is counted too.
        QSignalSpy removed(f.controller.revisions(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(f.controller.revisions(), &QAbstractItemModel::modelReset);
        f.controller.remove(0);
        QCOMPARE(descriptionsOf(f.controller.revisions()), (QStringList{"second", "third"}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
        // An index past the end is ignored, and both revisions stay.
        f.controller.remove(5);
        QCOMPARE(f.revisions().state().size(), 2);
    }

    // One list for the run: another project shows the same revisions.
    void sharedAcrossProjects() {
        Fixture f;
        f.revisions().addRevision(revision(QStringLiteral("Steel"), 100.0, 110.0));
        f.w.openProject(projectB);
        PriceRevisionController other(f.w.container);
        QCOMPARE(descriptionsOf(other.revisions()), QStringList{"Steel"});
    }
};

// Makes the main() that runs the private slots. The moc include below has to stay, since the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPriceRevisionController)
#include "tst_price_revision_controller.moc"
