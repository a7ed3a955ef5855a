/*
 * Checks the closing of a period into a certificate, from reading the percentages in SalCloseForm
 * to the card that SalController then lists. The form works out the net payable and refuses what
 * it cannot read; the controller counts the measured rows that no certificate covers, prepares the
 * form and closes. Each controller is built on a fresh Workspace after its rows or certificates
 * are in place. A closing runs in the order prepareClosing, form entries, accept, close, and the
 * last test makes the database refuse it.
 */
#include "core/utils/number_formatter.h"
#include "data/repositories/sal_repository_impl.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/screens/sal/sal_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/sheet_workspace.h"

#include <QAbstractItemModelTester>
#include <QQuickWindow>
#include <QtTest>

using namespace SheetTesting;

namespace {

// A certificate of project A whose amounts and row count follow from its number, so number 3 has
// 300 gross, 270 net and 3 rows. A card that shows the wrong certificate is thus easy to tell.
Sal stored(int number, double discount, double withholding) {
    return Sal{.projectId = projectA,
               .salNumber = number,
               .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
               .periodEnd = QDateTime(QDate(2026, 1, 31), QTime(12, 0)),
               .closedAt = QDateTime(QDate(2026, 2, 3), QTime(9, 0)),
               .currentAmount = 100.0 * number,
               .withholdingPercent = withholding,
               .netPayable = 90.0 * number,
               .discountPercent = discount,
               .rowCount = number};
}

// Looks a role up by the name the view uses. A name the model does not have gives role 0 instead
// of an error, so a misspelt one shows up only as a wrong value.
QVariant roleOf(const SalCardsModel& cards, int row, const char* role) {
    return cards.data(cards.index(row), cards.roleNames().key(role));
}

} // namespace

class TestSalController : public QObject {
    Q_OBJECT
private slots:
    void percentsAreReadWithEitherSeparator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("percent");
        // An empty or blank field counts as 0, while a text that is no number gives no value at
        // all; the form needs this difference to know when to refuse.
        QTest::newRow("empty") << u""_qs << std::optional(0.0);
        QTest::newRow("blank") << u"  "_qs << std::optional(0.0);
        QTest::newRow("point") << u"0.5"_qs << std::optional(0.5);
        QTest::newRow("comma") << u"0,5"_qs << std::optional(0.5);
        QTest::newRow("blanks around") << u" 2.25 "_qs << std::optional(2.25);
        QTest::newRow("the whole") << u"100"_qs << std::optional(100.0);
        QTest::newRow("no number") << u"abc"_qs << std::optional<double>();
        // Values outside 0 to 100 are refused and not moved to the nearest limit. The 1e999 below
        // is beyond the range of a double and is refused too.
        QTest::newRow("above 100") << u"150"_qs << std::optional<double>();
        QTest::newRow("below 0") << u"-1"_qs << std::optional<double>();
        QTest::newRow("too large") << u"1e999"_qs << std::optional<double>();
    }
    void percentsAreReadWithEitherSeparator() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, percent);
        QCOMPARE(SalCloseForm::readPercent(text), percent);
    }

    void theFormRefusesWhatItCannotRead() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        SalController controller(w.container);
        SalCloseForm& form = *controller.form();
        form.reset(1000.0);
        QCOMPARE(form.discountText(), u"0"_qs);
        QCOMPARE(form.withholdingText(), u"0.5"_qs);
        QCOMPARE(form.periodStart().daysTo(form.periodEnd()), 30);
        // With no discount, 0.5% of 1,000 is withheld, which leaves 995.
        QCOMPARE(form.netPayableText(), NumberFormatter::formatCurrency(995.0, CurrencyType::eur));
        form.setDiscountText(u"10"_qs);
        // The discount comes off first and the withholding is taken from the rest: 1,000 - 100 =
        // 900, less 0.5% of 900, is 895.5. Taking both from the full amount would give 895.
        QCOMPARE(form.netPayableText(), NumberFormatter::formatCurrency(895.5, CurrencyType::eur));
        QVERIFY(form.accept());

        form.setDiscountText(u"abc"_qs);
        // With one percentage unreadable there is no net amount to state, so a dash takes its
        // place.
        QCOMPARE(form.netPayableText(), u"—"_qs);
        QVERIFY(!form.accept());
        QCOMPARE(form.error(), u"Discount: enter a number from 0 to 100."_qs);
        // The discount is made valid again first, so the next refusal can only come from the
        // withholding.
        form.setDiscountText(u"0"_qs);
        form.setWithholdingText(u"150"_qs);
        QVERIFY(!form.accept());
        QCOMPARE(form.error(), u"Withholding: enter a number from 0 to 100."_qs);
        // The refusal stays while the field holds no percent, and goes once it holds one.
        form.setWithholdingText(u"200"_qs);
        QCOMPARE(form.error(), u"Withholding: enter a number from 0 to 100."_qs);
        form.setWithholdingText(u"0,5"_qs);
        QCOMPARE(form.error(), QString());
        QVERIFY(form.accept());
        QCOMPARE(form.error(), QString());
        QCOMPARE(form.withholdingPercent(), 0.5);

        // A picked day is taken at its midnight, even one before the start.
        form.pickEnd(u"2025-12-24"_qs);
        QCOMPARE(form.periodEnd(), QDateTime(QDate(2025, 12, 24), QTime(0, 0)));
        // The picked day comes in as year-month-day and is shown as day/month/year.
        QCOMPARE(form.endText(), u"24/12/2025"_qs);
    }

    void cardsShowTheNewestFirst() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        SalRepositoryImpl store(w.db);
        // Stored from the oldest to the newest, so the reversed order of the cards has to come
        // from the model.
        syncAwait(store.insert(stored(1, 0.0, 0.5)));
        syncAwait(store.insert(stored(2, 10.0, 0.0)));
        syncAwait(store.insert(stored(3, 0.0, 0.0)));
        SalController controller(w.container);
        // Watches the model while the certificates load and fails the test if its signals and row
        // counts disagree. It is destroyed before the controller that owns the model.
        QAbstractItemModelTester tester(controller.cards(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The certificates are loaded after the controller is built, so the cards are read only
        // once all three are there.
        QTRY_COMPARE(controller.cards()->rowCount(), 3);
        const SalCardsModel& cards = *controller.cards();
        QCOMPARE(roleOf(cards, 0, "numberText").toString(), u"SAL 3"_qs);
        QCOMPARE(roleOf(cards, 2, "numberText").toString(), u"SAL 1"_qs);
        QCOMPARE(roleOf(cards, 0, "periodText").toString(), u"01/01/2026 — 31/01/2026"_qs);
        QCOMPARE(roleOf(cards, 0, "closedText").toString(), u"03/02/2026"_qs);
        QCOMPARE(roleOf(cards, 0, "rowsText").toString(), u"3 rows"_qs);
        QCOMPARE(roleOf(cards, 2, "rowsText").toString(), u"1 row"_qs);
        // The percents: none, the discount only, the withholding only.
        QCOMPARE(roleOf(cards, 0, "discountText").toString(), QString());
        QCOMPARE(roleOf(cards, 0, "withholdingText").toString(), QString());
        // Row 1 is certificate 2, which has a discount and no withholding; a percentage of 0 gives
        // an empty text and not "0.0%".
        QCOMPARE(roleOf(cards, 1, "discountText").toString(), u"Discount: 10.0%"_qs);
        QCOMPARE(roleOf(cards, 1, "withholdingText").toString(), QString());
        QCOMPARE(roleOf(cards, 2, "discountText").toString(), QString());
        QCOMPARE(roleOf(cards, 2, "withholdingText").toString(), u"Withholding: 0.5%"_qs);
        QVERIFY(!controller.hasUnpaid());
        // Without measurements to certify there is nothing to close, so the form is not offered.
        QVERIFY(!controller.prepareClosing());
    }

    void closingCertifiesWhatTheBannerShows() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        ComputationRow row = RowSamples::bareRow(u"m1"_qs, projectA, 1);
        row.isAccounting = true;
        row.unitPrice = 1000.0;
        // The second row is not part of the accounting, so the banner must count one row and not
        // two.
        w.seedRows({row, RowSamples::bareRow(u"b1"_qs, projectA, 2)});
        w.openProject(projectA);
        w.settledSheet();
        SalController controller(w.container);
        QVERIFY(controller.hasUnpaid());
        QCOMPARE(controller.unpaidText(), u"1 row executed"_qs);
        QCOMPARE(controller.unpaidRows()->rowCount(), 1);
        // Prepares the form with the uncovered amount and the usual withholding of 0.5%. That is
        // why 1,000 with a 10% discount ends as 895.5 on the card below.
        QVERIFY(controller.prepareClosing());
        controller.form()->setDiscountText(u"10"_qs);
        QVERIFY(controller.form()->accept());
        QVERIFY(syncAwait(controller.close()));
        // The measured row is now covered by the new certificate, so nothing is left to certify.
        // The card is there as soon as the closing has ended, with no further wait.
        QVERIFY(!controller.hasUnpaid());
        QCOMPARE(controller.cards()->rowCount(), 1);
        QCOMPARE(roleOf(*controller.cards(), 0, "netPayableText").toString(),
                 NumberFormatter::formatCurrency(895.5, CurrencyType::eur));
        // The certificate keeps the discount it was closed with, and not only the net amount that
        // resulted.
        QCOMPARE(w.container.salNotifierProvider().state().sals[0].discountPercent, 10.0);
    }

    // The banner and the closing dialog count the measurements no certificate covers in the
    // form each language gives the number; French puts none in the singular too.
    void theBannerCountsTheRowsInEachLanguage_data() {
        QTest::addColumn<LanguageType>("language");
        QTest::addColumn<int>("measured");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("en none") << LanguageType::en << 0 << u"0 rows executed"_qs << u"0 rows"_qs;
        QTest::newRow("en one") << LanguageType::en << 1 << u"1 row executed"_qs << u"1 row"_qs;
        QTest::newRow("en two") << LanguageType::en << 2 << u"2 rows executed"_qs << u"2 rows"_qs;
        // French uses the singular for 0, where English and Italian use the plural, so a plain
        // test for 1 would not do for all three.
        QTest::newRow("fr none") << LanguageType::fr << 0 << u"0 ligne exécutée"_qs
                                 << u"0 ligne"_qs;
        QTest::newRow("fr one") << LanguageType::fr << 1 << u"1 ligne exécutée"_qs << u"1 ligne"_qs;
        QTest::newRow("fr two") << LanguageType::fr << 2 << u"2 lignes exécutées"_qs
                                << u"2 lignes"_qs;
        QTest::newRow("it none") << LanguageType::it << 0 << u"0 righe eseguite"_qs
                                 << u"0 righe"_qs;
        QTest::newRow("it one") << LanguageType::it << 1 << u"1 riga eseguita"_qs << u"1 riga"_qs;
        QTest::newRow("it two") << LanguageType::it << 2 << u"2 righe eseguite"_qs << u"2 righe"_qs;
    }
    void theBannerCountsTheRowsInEachLanguage() {
        QFETCH(LanguageType, language);
        QFETCH(int, measured);
        QFETCH(QString, banner);
        QFETCH(QString, dialog);
        Workspace w;
        w.container.languageNotifierProvider().setState(language);
        // A row outside the measurement book is not counted.
        QList<ComputationRow> rows{RowSamples::bareRow(u"b"_qs, projectA, 1)};
        for (int i = 0; i < measured; ++i) {
            // Measured rows start at order 2, behind the row that is not counted, and each gets an
            // id of its own.
            ComputationRow row = RowSamples::bareRow(u"m"_qs + QString::number(i), projectA, i + 2);
            row.isAccounting = true;
            row.unitPrice = 1000.0;
            rows.append(row);
        }
        w.seedRows(rows);
        w.openProject(projectA);
        w.settledSheet();
        SalController controller(w.container);
        // With 0 measurements the flag is false, yet both texts still have to read correctly.
        QCOMPARE(controller.hasUnpaid(), measured > 0);
        QCOMPARE(controller.unpaidText(), banner);
        QCOMPARE(controller.unpaidRowsText(), dialog);
    }

    // A closing the store refuses says why in red; the measurement still waits for one.
    void aRefusedClosingSaysWhyInRed() {
        Workspace w;
        w.container.languageNotifierProvider().setState(LanguageType::en);
        ComputationRow row = RowSamples::bareRow(u"m1"_qs, projectA, 1);
        row.isAccounting = true;
        row.unitPrice = 1000.0;
        w.seedRows({row});
        w.settledSheet();
        {
            // The inspecting connection lives only in this block, so it is closed before the
            // controller writes.
            SQLite::Database c = w.inspect();
            // Stops the closing at the step that links the measured rows to their certificate. A
            // certificate inserted before that must then be undone with the rest.
            c.exec("CREATE TRIGGER refuse BEFORE UPDATE OF sal_id ON computation_rows "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }
        // Declared before the controller, so the window outlives the controller that shows its
        // messages in it.
        QQuickWindow window;
        SalController controller(w.container);
        // Messages show only for a view inside a window.
        controller.setContext(window.contentItem());
        QVERIFY(controller.prepareClosing());
        // Has to be announced before the closing. It also makes the warning compulsory: the test
        // fails if no such message is logged.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^SAL closePeriod failed: .*disk is full"_qs));
        QVERIFY(!syncAwait(controller.close()));
        SnackBarHelper& messages = w.container.snackBarHelperProvider();
        // Worded by its cause, in the interface's language.
        QCOMPARE(messages.message(), w.container.trProvider().lookup(u"storeDiskFull"));
        QCOMPARE(messages.backgroundColor(), AppTheme::failure());
        QVERIFY(controller.hasUnpaid());
        // No certificate is left behind by the failed closing, and the row still counts as
        // uncovered, so the user can try again.
        QVERIFY(controller.empty());
        // The busy state ends after a failure as well; if it stayed set, the controller would seem
        // to be closing for good.
        QVERIFY(!controller.closing());
    }
};

// Needs the GUI application that this macro sets up, since one of the tests creates a window.
QTEST_MAIN(TestSalController)
#include "tst_sal_controller.moc"
