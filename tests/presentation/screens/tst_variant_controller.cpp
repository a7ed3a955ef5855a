/*
 * Drives the variant screen's controller over a real store and checks the figures, card texts,
 * messages and stored records that come out of its actions. A test fills the store through Screen,
 * waits for the controller to be ready, awaits one of its run coroutines, and then compares the
 * controller's state with what the repository holds. The workspace's container links the two
 * sides: the controller is built from it, and the tests read the same message helper, translations
 * and settings there. Each test builds its own workspace, so no records or messages carry over
 * from one to the next.
 */
#include "core/utils/number_formatter.h"
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/screens/variants/variant_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QQuickWindow>
#include <QtTest>

using namespace SheetTesting;

namespace {

// Fields not set here keep their defaults, which matters where a whole stored record is compared
// with a fresh one.
VariantRecord record(const QString& id, double baseline, double approved, double price,
                     const QString& projectId = projectA) {
    VariantRecord r;
    r.id = id;
    r.projectId = projectId;
    r.description = QStringLiteral("Line ") + id;
    r.baselineQuantity = baseline;
    r.approvedQuantity = approved;
    r.unitPrice = price;
    return r;
}

// Finds the role number by its QML name through a reverse lookup in the hash. A misspelt name
// gives key 0, which is Qt::DisplayRole, so the test then compares the wrong value rather than
// stopping here.
QVariant roleOf(const VariantRecordsModel& cards, int row, const char* role) {
    return cards.data(cards.index(row), cards.roleNames().key(role));
}

// Expected texts come from the application's own formatter, so the tests pin the amounts and signs
// and not the layout of a currency text.
QString euros(double amount) {
    return NumberFormatter::formatCurrency(amount, CurrencyType::eur);
}

// Members are destroyed in reverse order: the model tester goes before the controller that owns
// its model, and the controller goes before the window whose content item it was given.
struct Screen {
    explicit Screen(Workspace& w, const QList<VariantRecord>& records = {})
        : store(w.db) {
        // The records are stored before the controller exists, so what it loads already holds
        // them.
        for (const VariantRecord& r : records) {
            syncAwait(store.insert(r));
        }
        controller = std::make_unique<VariantController>(w.container);
        // Messages show only for a view inside a window.
        controller->setContext(window.contentItem());
        // Watches the model for the whole test: a wrong row signal or index during an insert,
        // delete or update fails the running test, even where no card is read.
        tester = std::make_unique<QAbstractItemModelTester>(
            controller->records(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // False means the wait ran out, so callers verify it before they read any figure.
    bool loaded() const {
        return waitUntil([this] { return controller->ready(); });
    }
    VariantRepositoryImpl store;
    QQuickWindow window;
    std::unique_ptr<VariantController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

class TestVariantController : public QObject {
    Q_OBJECT
private slots:
    void tilesAndCardsSayWhatChanged() {
        Workspace w;
        // At their prices the lines go from 1000, 50 and 50 to 1101, 50 and 40. That makes 1100
        // against 1191, with 101 of overruns, 10 of economies and a balance of 91, which is 8.27 %
        // of the baseline and shows as 8.3%.
        Screen screen(w,
                      {record("a", 100, 110.1, 10), record("b", 10, 10, 5), record("c", 10, 8, 5)});
        QVERIFY(screen.loaded());
        VariantController& c = *screen.controller;
        QVERIFY(c.showsSummary() && c.hasRecords());
        QCOMPARE(c.baselineText(), euros(1100));
        QCOMPARE(c.approvedText(), euros(1191));
        QCOMPARE(c.economiesText(), u'-' + euros(10));
        QCOMPARE(c.overrunsText(), u'+' + euros(101));
        QCOMPARE(c.balanceText(), u'+' + euros(91));
        QCOMPARE(c.balancePercentText(), u"8.3%"_qs);
        QVERIFY(c.balanceRaises());
        QVERIFY(!c.overLimit());

        const VariantRecordsModel& cards = *c.records();
        // A zero difference still carries a plus sign; its tone, "same", is what tells it from an
        // increase.
        QCOMPARE(roleOf(cards, 1, "differenceQuantityText").toString(),
                 u'+' + NumberFormatter::formatQuantity(0));
        QCOMPARE(roleOf(cards, 1, "differenceAmountText").toString(), u'+' + euros(0));
        QCOMPARE(roleOf(cards, 1, "differenceTone").toString(), u"same"_qs);
        // A negative amount takes its minus from the formatter, whereas the economies tile above
        // puts one before a positive amount.
        QCOMPARE(roleOf(cards, 2, "differenceAmountText").toString(), euros(-10));
        QCOMPARE(roleOf(cards, 2, "differenceTone").toString(), u"down"_qs);
        QCOMPARE(roleOf(cards, 0, "differenceTone").toString(), u"up"_qs);
        QCOMPARE(roleOf(cards, 1, "approvedQuantityInput").toString(), u"10.0"_qs);

        // Past 10 % the warning shows; a balance below 0 is green.
        syncAwait(c.runApprove("a", "120"));
        // With 120 the approved total is 1290, which is 190 or about 17.3 % over the baseline.
        QVERIFY(c.overLimit());
        syncAwait(c.runApprove("a", "85"));
        QCOMPARE(c.balanceText(), euros(-160));
        QVERIFY(!c.balanceRaises());
        // With 85 the total is 940, about 14.5 % under the baseline: the limit counts the size of
        // the change, not its direction.
        QVERIFY(c.overLimit());
    }

    void recordsWorthNothingHideTheSummary() {
        Workspace w;
        // At a price of 0 both totals are 0 although the quantity changed, so there is no baseline
        // to take a percentage of. The card stays; the summary and the warning do not show.
        Screen screen(w, {record("a", 3, 4, 0)});
        QVERIFY(screen.loaded());
        QVERIFY(screen.controller->hasRecords());
        QVERIFY(!screen.controller->showsSummary());
        QVERIFY(!screen.controller->overLimit());
    }

    void approvedQuantityIsReadLeniently_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        QTest::newRow("comma") << u"7,5"_qs << true << 7.5;
        QTest::newRow("blanks around") << u" 7.5 "_qs << true << 7.5;
        // Refused texts must leave the 3 that was stored, not write a 0.
        QTest::newRow("not a number") << u"abc"_qs << false << 3.0;
        QTest::newRow("empty") << u""_qs << false << 3.0;
    }
    void approvedQuantityIsReadLeniently() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        Workspace w;
        Screen screen(w, {record("a", 3, 3, 10)});
        QVERIFY(screen.loaded());
        QCOMPARE(syncAwait(screen.controller->runApprove("a", text)), accepted);
        // Read from the store rather than the controller, so that a change made only in memory
        // would not pass.
        QCOMPARE(syncAwait(screen.store.getAllByProject(projectA)).value(0).approvedQuantity,
                 stored);
        SnackBarHelper& messages = w.container.snackBarHelperProvider();
        // A message appears just for the refused texts; an accepted approval is silent.
        QCOMPARE(messages.showing(), !accepted);
    }

    void figuresTooLargeAreRefusedInTheSheetsWords_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("approval of 1e308") << u"approve"_qs;
        // The product, 1e310, is beyond the largest double, about 1.8e308, although both factors
        // can be read as numbers.
        QTest::newRow("new price of 1e308 x 100") << u"new price"_qs;
    }
    // The refusal says so in red in the user's language; the store keeps the line as it was.
    void figuresTooLargeAreRefusedInTheSheetsWords() {
        QFETCH(QString, action);
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::fr);
        Screen screen(w, {record("a", 3, 3, 100)});
        QVERIFY(screen.loaded());
        VariantController& c = *screen.controller;
        if (action == u"approve") {
            // True here does not mean stored: the text was a readable number, and the refusal is
            // told by the message alone. An unreadable text gives false, as in
            // approvedQuantityIsReadLeniently.
            QVERIFY(syncAwait(c.runApprove("a", "1e308")));
        } else {
            QVERIFY(syncAwait(c.runAddNewPrice("Pump", "1e308", "100", "", "")));
        }
        SnackBarHelper& messages = w.container.snackBarHelperProvider();
        QCOMPARE(messages.message(),
                 u"Refusé : une quantité ou un montant serait trop grand pour les totaux des "
                 u"variantes. Rien n'a été modifié."_qs);
        QCOMPARE(messages.backgroundColor(), AppTheme::failure());
        QCOMPARE(syncAwait(screen.store.getAllByProject(projectA)),
                 QList<VariantRecord>{record("a", 3, 3, 100)});
        // The tile still shows 3 x 100, so the refused figure did not stay in the controller
        // either.
        QCOMPARE(c.approvedText(), NumberFormatter::formatCurrency(300, CurrencyType::eur));
    }

    void newPriceReadsItsFieldsAndNeedsADescription() {
        Workspace w;
        Screen screen(w);
        QVERIFY(screen.loaded());
        VariantController& c = *screen.controller;
        // A blank description adds nothing yet answers true, while an unreadable quantity below
        // answers false. The record count is therefore checked after both.
        QVERIFY(syncAwait(c.runAddNewPrice("   ", "2", "50", "", "")));
        QVERIFY(!c.hasRecords());
        QVERIFY(!syncAwait(c.runAddNewPrice("Pump", "two", "50", "", "")));
        QVERIFY(!c.hasRecords());
        // An empty quantity is read as 0, "1.234,50" as 1234.5 with the point grouping thousands,
        // and the blanks around the description and the note are dropped.
        QVERIFY(syncAwait(c.runAddNewPrice(" Pump ", "", "1.234,50", " ground ", "DEI 2025")));
        const QList<VariantRecord> records = syncAwait(screen.store.getAllByProject(projectA));
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].description, u"Pump"_qs);
        QCOMPARE(records[0].approvedQuantity, 0.0);
        QCOMPARE(records[0].unitPrice, 1234.5);
        QCOMPARE(records[0].justificationNote, u"ground"_qs);
        QVERIFY(roleOf(*c.records(), 0, "isNewPrice").toBool());
    }

    // A delete the store confirms takes the card away in silence; a refused one keeps it and
    // says why in red.
    void deleteRemovesTheCardOrSaysWhyNot() {
        Workspace w;
        Screen screen(w, {record("a", 1, 1, 10), record("b", 2, 2, 10)});
        QVERIFY(screen.loaded());
        VariantController& c = *screen.controller;
        SnackBarHelper& messages = w.container.snackBarHelperProvider();
        QVERIFY(syncAwait(c.runDelete("a")));
        QCOMPARE(c.records()->rowCount(), 1);
        QCOMPARE(roleOf(*c.records(), 0, "recordId").toString(), u"b"_qs);
        QCOMPARE(syncAwait(screen.store.getAllByProject(projectA)).size(), 1);
        QVERIFY(!messages.showing());

        {
            // The trigger makes SQLite abort the next delete with this text, which the controller
            // turns into the translated disk-full message. The inner scope closes this connection
            // before the delete runs.
            SQLite::Database db = w.inspect();
            db.exec("CREATE TRIGGER refuse BEFORE DELETE ON variant_records "
                    "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }
        QVERIFY(!syncAwait(c.runDelete("b")));
        QCOMPARE(messages.message(), w.container.trProvider().lookup(u"storeDiskFull"));
        QCOMPARE(messages.backgroundColor(), AppTheme::failure());
        QCOMPARE(c.records()->rowCount(), 1);
        QCOMPARE(syncAwait(screen.store.getAllByProject(projectA)).size(), 1);
    }

    // A currency switch converts the stored prices; the cards and tiles show them converted.
    void cardsFollowACurrencySwitch() {
        // One euro becomes 700 francs here: the price of 10 turns into 7000, so quantities 1 and 2
        // give 7000 and 14000, and the balance is 7000.
        Workspace w;
        w.settledSheet();
        Screen screen(w, {record("a", 1, 2, 10)});
        QVERIFY(screen.loaded());
        VariantController& c = *screen.controller;
        QCOMPARE(roleOf(*c.records(), 0, "baselineAmountText").toString(), euros(10));

        syncAwait(w.container.projectConfigNotifierProvider().switchCurrency(CurrencyType::fcfa));
        // Formats amounts already in francs; it converts nothing.
        const auto francs = [](double amount) {
            return NumberFormatter::formatCurrency(amount, CurrencyType::fcfa);
        };
        QCOMPARE(roleOf(*c.records(), 0, "baselineAmountText").toString(), francs(7000));
        QCOMPARE(roleOf(*c.records(), 0, "approvedAmountText").toString(), francs(14000));
        QCOMPARE(c.baselineText(), francs(7000));
        QCOMPARE(c.balanceText(), u'+' + francs(7000));
    }

    void snapshotAnnouncesTheBaselineOnceStored() {
        Workspace w;
        ComputationRow row = RowSamples::bareRow("w1", projectA, 1);
        row.description = QStringLiteral("Wall");
        row.manualQuantity = 3;
        row.unitPrice = 10;
        w.seedRows({row});
        w.settledSheet();
        // The "old" record shows that a snapshot replaces what was there: afterwards one card is
        // left, and it is the sheet's "Wall".
        Screen screen(w, {record("old", 1, 1, 1)});
        QVERIFY(screen.loaded());
        QVERIFY(syncAwait(screen.controller->runSnapshot()));
        QCOMPARE(w.container.snackBarHelperProvider().message(),
                 w.container.trProvider().lookup(u"baselineCreated"));
        QCOMPARE(roleOf(*screen.controller->records(), 0, "description").toString(), u"Wall"_qs);
        QCOMPARE(screen.controller->records()->rowCount(), 1);
    }
};

// Screen holds a QQuickWindow, so the tests need the GUI application this macro creates. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestVariantController)
#include "tst_variant_controller.moc"
