/*
 * Drives the price revision, price analysis and financial summary screens with clicks and key
 * presses in a window, and checks what they show against the state behind them. Scene pairs a
 * workspace with a window whose QML comes from sceneOf; the tests find items by name, act on them
 * and read their properties back. Changes that need the event loop are awaited with the QTRY
 * macros or waitUntil, while a plain check expects the value to be there already. One test gathers
 * texts with too little contrast in both themes, and the last only saves pictures, on request.
 */
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/price_revision_notifier.h"
#include "presentation/providers/contract/qe_config_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/contrast_audit.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

// Makes the plugin class part of this program. A statically linked QML module needs this for its
// import in the scenes to resolve.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// One module screen filling a window, in the form the module panel builds (embedded) or as
// a page of its own.
QByteArray sceneOf(const char* screen, bool embedded) {
    // The screen's name is pasted in as a QML type, so it must be one that the imports provide.
    // The colours are bound to AppTheme, so a change of theme reaches a window that is already
    // open. SnackBarHost stands beside the screen as the place for messages.
    return QByteArrayLiteral(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Material
        import Quillbrook.App
        ApplicationWindow {
            visible: true
            color: AppTheme.current.scaffold
            Material.theme: AppTheme.dark ? Material.Dark : Material.Light
            Material.accent: AppTheme.current.primary
            Material.foreground: AppTheme.current.strongText
            )") +
           screen + QByteArrayLiteral(" { anchors.fill: parent; embedded: ") +
           (embedded ? "true" : "false") + QByteArrayLiteral(" }\n SnackBarHost {} }");
}

// One screen, its window and the data under it, made anew for each case. What the constructor
// takes is in place before the window exists; changes made through workspace later have to reach
// the live screen.
struct Scene {
    Scene(const char* screen, bool embedded = true, QSize size = {520, 800},
          const QList<ComputationRow>& rows = {}) {
        // Set before the window is built, because the tests compare with English texts from the
        // start.
        workspace.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        if (!rows.isEmpty()) {
            workspace.seedRows(rows);
        }
        driver = std::make_unique<RootWindowDriver>(sceneOf(screen, embedded), size);
    }

    bool shown(const QString& name) {
        // Without an exposed window the item is not looked for at all. Otherwise the search is
        // repeated until the item turns up, so this also serves as the wait for a screen's first
        // load.
        return driver->exposed() && waitUntil([&] { return driver->find(name) != nullptr; });
    }
    QString textOf(const QString& name) {
        // A missing item reads as an empty string, just like an empty field, so a check for empty
        // text does not show that the item is there.
        QQuickItem* item = driver->find(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    // Replaces the field's text with key presses, so whatever the screen does on each keystroke
    // happens here too. Typing 25, for example, passes through 2.
    void typeInto(const QString& field, const QString& text) {
        QQuickItem* item = driver->find(field);
        QVERIFY2(item != nullptr, qPrintable(field));
        driver->click(item);
        // Keys are sent to the window, which hands them to the item with the focus. Typing before
        // the focus arrives would miss the field.
        QTRY_VERIFY(item->hasActiveFocus());
        // Selects everything and deletes it. With an empty text nothing more follows, which is how
        // a test clears a field.
        QTest::keyClick(driver->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(driver->window(), Qt::Key_Backspace);
        for (const QChar character : text) {
            // toLatin1() turns a character outside Latin-1 into 0, so only Latin-1 text can be
            // typed this way.
            QTest::keyClick(driver->window(), character.toLatin1());
        }
    }
    QList<PriceRevision> revisions() { return workspace.container.priceRevisionProvider().state(); }
    ProjectConfig config() {
        return workspace.container.projectConfigNotifierProvider().state().config;
    }
    /// The texts too faint for where they stand, in the light theme and then the dark one.
    QStringList faintTexts() {
        return ContrastAudit::faultsInBothThemes(workspace.container.themeModeProvider(),
                                                 driver->window());
    }

    // Declared before the driver, so the window is destroyed first, while the container its screen
    // reads from still exists.
    Workspace workspace;
    std::unique_ptr<RootWindowDriver> driver;
};

/// A bill of 100,000.
QList<ComputationRow> billOf100k() {
    ComputationRow row = RowSamples::bareRow(QStringLiteral("r1"), projectA, 1);
    row.description = QStringLiteral("Reinforced concrete");
    // The quantity is given outright, without measures: 1000 x 100 = 100,000. The framework tests
    // work out their amounts from this contract sum.
    row.manualQuantity = 1000.0;
    row.unitPrice = 100.0;
    return {row};
}

// Takes the change as money and turns it into a quantity at the price of 100: -2500 gives 1000 -
// 25 = 975 approved. The id is fixed, so call it once for each workspace. The record goes straight
// to the database, so callers run loadVariants afterwards to bring it to the screen.
void storeVariant(Workspace& w, double delta) {
    VariantRepositoryImpl store(w.db);
    VariantRecord record;
    record.id = QStringLiteral("v1");
    record.projectId = projectA;
    record.description = QStringLiteral("Reinforced concrete");
    record.baselineQuantity = 1000.0;
    record.approvedQuantity = 1000.0 + delta / 100.0;
    record.unitPrice = 100.0;
    syncAwait(store.insert(record));
}

int countNamed(QQuickItem* item, const QString& name) {
    // A hidden item ends the walk for its whole subtree, so a visible child under a hidden parent
    // is not counted.
    if (!item->isVisible()) {
        return 0;
    }
    int count = item->objectName() == name ? 1 : 0;
    for (QQuickItem* child : item->childItems()) {
        count += countNamed(child, name);
    }
    return count;
}

} // namespace

class TestPriceAndFrameworkViews : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once before the first test and init before each one, so the warning
    // rule is set again for every test.
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // The add dialog opens with the description focused and the tolerance at 5, stays open on
    // an empty description and on a price that is no number, and adds the revision; the card
    // and the banner show it, and the delete button removes it once confirmed.
    void addAndDeleteRevision() {
        Scene scene("PriceRevisionScreen");
        QVERIFY(scene.shown(QStringLiteral("noRevisions")));
        // With no revisions the banner is absent, not shown with a zero.
        QVERIFY(scene.driver->find(QStringLiteral("totalCompensationBanner")) == nullptr);
        scene.driver->click(QStringLiteral("addRevisionButton"));
        // The confirm button stands for the dialog in these tests: found means open, not found
        // means closed.
        QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) != nullptr);
        QTRY_VERIFY(
            scene.driver->find(QStringLiteral("revisionDescriptionInput"))->hasActiveFocus());
        QCOMPARE(scene.textOf(QStringLiteral("revisionToleranceInput")), u"5"_qs);

        // The description is still empty, so this click must leave the dialog open.
        scene.driver->click(QStringLiteral("revisionConfirm"));
        QVERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) != nullptr);
        scene.typeInto(QStringLiteral("revisionDescriptionInput"), u"Steel bars"_qs);
        // Now only the price is wrong. The error has to name that field, and the list has to stay
        // empty.
        scene.typeInto(QStringLiteral("revisionContractPriceInput"), u"1..0"_qs);
        scene.driver->click(QStringLiteral("revisionConfirm"));
        QTRY_COMPARE(scene.textOf(QStringLiteral("revisionError")),
                     u"Contract Price: not a number"_qs);
        QVERIFY(scene.revisions().isEmpty());

        // typeInto clears the field first, so the refused text is replaced and not added to.
        scene.typeInto(QStringLiteral("revisionContractPriceInput"), u"100"_qs);
        scene.typeInto(QStringLiteral("revisionActualPriceInput"), u"110"_qs);
        scene.typeInto(QStringLiteral("revisionQuantityInput"), u"10"_qs);
        scene.driver->click(QStringLiteral("revisionConfirm"));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) == nullptr);
        QCOMPARE(scene.revisions().size(), 1);
        QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionCard")) != nullptr);
        QCOMPARE(scene.textOf(QStringLiteral("revisionDescription")), u"Steel bars"_qs);
        // (110 - 100) / 100 is a rise of 10%.
        QCOMPARE(scene.textOf(QStringLiteral("revisionVariation")), u"+10.0%"_qs);
        QVERIFY(scene.driver->find(QStringLiteral("revisionCompensation")) != nullptr);
        // The tolerance of 5% comes off the rise of 10%, which leaves 5 for each unit: 5 x 10 =
        // 50.
        QCOMPARE(scene.textOf(QStringLiteral("totalCompensationText")), u"50,00\u00A0 EUR"_qs);

        scene.driver->click(QStringLiteral("revisionDelete"));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("confirmCancel")) != nullptr);
        // Cancelled the first time, to show that the delete button alone removes nothing.
        scene.driver->click(QStringLiteral("confirmCancel"));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("confirmCancel")) == nullptr);
        QCOMPARE(scene.revisions().size(), 1);
        scene.driver->click(QStringLiteral("revisionDelete"));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("confirmConfirm")) != nullptr);
        scene.driver->click(QStringLiteral("confirmConfirm"));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("noRevisions")) != nullptr);
        QVERIFY(scene.revisions().isEmpty());
    }

    // Each card in list order, the one within its tolerance without a chip.
    void cardsInOrder() {
        Scene scene("PriceRevisionScreen");
        PriceRevisionNotifier& revisions = scene.workspace.container.priceRevisionProvider();
        // 105 against 100 is a rise of exactly 5%. The edge of the tolerance still counts as
        // within it.
        revisions.addRevision({.description = u"Within"_qs,
                               .contractPrice = 100,
                               .actualPrice = 105,
                               .quantity = 1,
                               .aleaPercent = 5});
        // A fall of 10% goes 5% beyond the tolerance: -5 x 10 = -50. That is also the whole total
        // below, since the other card adds nothing to it.
        revisions.addRevision({.description = u"Fall"_qs,
                               .contractPrice = 100,
                               .actualPrice = 90,
                               .quantity = 10,
                               .aleaPercent = 5});
        QVERIFY(scene.shown(QStringLiteral("revisionCard")));
        // find gives a single item, so the cards are counted by walking the window's item tree.
        QTRY_COMPARE(countNamed(scene.driver->window()->contentItem(), u"revisionCard"_qs), 2);
        QCOMPARE(countNamed(scene.driver->window()->contentItem(), u"revisionCompensation"_qs), 1);
        QCOMPARE(countNamed(scene.driver->window()->contentItem(), u"revisionWithinAlea"_qs), 1);
        QCOMPARE(scene.textOf(QStringLiteral("totalCompensationText")), u"-50,00\u00A0 EUR"_qs);
    }

    // Each keystroke stores the three fields; the hourly rate's label and suffix follow the
    // currency.
    void analysisSavesAsTyped() {
        Scene scene("PriceAnalysisScreen");
        QVERIFY(scene.shown(QStringLiteral("kSgInput")));
        QCOMPARE(scene.textOf(QStringLiteral("kSgInput")), QString());
        scene.typeInto(QStringLiteral("hourlyRateInput"), u"25"_qs);
        // The comma is taken as the decimal separator, so the stored number is 1.15.
        scene.typeInto(QStringLiteral("kSgInput"), u"1,15"_qs);
        QTRY_COMPARE(scene.config().kSg, 1.15);
        // Each key press starts a save of its own, so the count has to fall to 0 before the other
        // fields are read. The controller is a QObject property of the screen item and is reached
        // by name.
        QTRY_COMPARE(scene.driver->find(QStringLiteral("priceAnalysisScreen"))
                         ->property("controller")
                         .value<QObject*>()
                         ->property("pendingSaves")
                         .toInt(),
                     0);
        // Saving after a key in kSg stores the three fields together, so the rate typed earlier
        // must still be 25 and the untouched kUi 0.
        QCOMPARE(scene.config().hourlyRate, 25.0);
        QCOMPARE(scene.config().kUi, 0.0);
        QCOMPARE(scene.driver->find(QStringLiteral("hourlyRateInput"))->property("suffix"),
                 QVariant(u"€/h"_qs));
        syncAwait(scene.workspace.container.projectConfigNotifierProvider().switchCurrency(
            CurrencyType::usd));
        QTRY_COMPARE(scene.driver->find(QStringLiteral("hourlyRateInput"))->property("suffix"),
                     QVariant(u"$/h"_qs));
        // The field keeps the text as it was typed. The change of currency must not rewrite it,
        // for instance as 25.0.
        QCOMPARE(scene.textOf(QStringLiteral("hourlyRateInput")), u"25"_qs);
    }

    // A field that is no number says so and is not stored; a save the store refuses shows the
    // red message and the fields keep what was typed.
    void analysisRefusals() {
        Scene scene("PriceAnalysisScreen");
        QVERIFY(scene.shown(QStringLiteral("kUiInput")));
        scene.typeInto(QStringLiteral("kUiInput"), u"1..2"_qs);
        QTRY_VERIFY(scene.driver->find(QStringLiteral("kUiRefused")) != nullptr);
        QCOMPARE(scene.textOf(QStringLiteral("kUiRefused")), u"Not a number"_qs);
        // A good number has to take the refusal away again, besides being stored.
        scene.typeInto(QStringLiteral("kUiInput"), u"1.2"_qs);
        QTRY_COMPARE(scene.config().kUi, 1.2);
        QTRY_VERIFY(scene.driver->find(QStringLiteral("kUiRefused")) == nullptr);

        {
            // Placed after 1.2 has reached the project, because from here on inserts and updates
            // of project_config fail. The braces close this connection before the next keys are
            // typed.
            SQLite::Database c = scene.workspace.inspect();
            for (const char* event : {"INSERT", "UPDATE"}) {
                c.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON project_config "
                                      "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                           .arg(QLatin1String(event))
                           .toStdString());
            }
        }
        SnackBarHelper& messages = scene.workspace.container.snackBarHelperProvider();
        scene.typeInto(QStringLiteral("hourlyRateInput"), u"30"_qs);
        QTRY_COMPARE(messages.message(), u"The coefficients could not be saved."_qs);
        QCOMPARE(messages.backgroundColor(), QColor(0xD32F2F));
        // The two keys of 30 each start a save. The count has to come back to 0 after failures
        // too, or the screen would look busy for good.
        QTRY_COMPARE(scene.driver->find(QStringLiteral("priceAnalysisScreen"))
                         ->property("controller")
                         .value<QObject*>()
                         ->property("pendingSaves")
                         .toInt(),
                     0);
        // The project keeps its old rate while the field keeps the new text, so after a failed
        // save the two differ.
        QCOMPARE(scene.config().hourlyRate, 0.0);
        QCOMPARE(scene.textOf(QStringLiteral("hourlyRateInput")), u"30"_qs);
        QCOMPARE(scene.textOf(QStringLiteral("kUiInput")), u"1.2"_qs);
    }

    // Part A: the contract amount, after discount and total works always; the discount, the
    // safety costs and the variants' balance only when they are set, the discount and a
    // lowering balance in red without a sign.
    void frameworkPartA() {
        {
            Scene scene("QuadroEconomicoScreen", true, {520, 800}, billOf100k());
            QVERIFY(scene.shown(QStringLiteral("qeTotalWorks")));
            QTRY_COMPARE(scene.textOf(QStringLiteral("qeContractAmountAmount")),
                         u"100.000,00\u00A0 EUR"_qs);
            // A line with nothing set is left out altogether, not shown with a zero. qePageParts
            // must be missing as well in this embedded form.
            for (const char* hidden :
                 {"qeDiscount", "qeSafetyCosts", "qeVariantBalance", "qePageParts"}) {
                QVERIFY2(scene.driver->find(QString::fromLatin1(hidden)) == nullptr, hidden);
            }
            QCOMPARE(scene.textOf(QStringLiteral("qeTotalWorksAmount")),
                     u"100.000,00\u00A0 EUR"_qs);

            scene.driver->click(QStringLiteral("qeEditConfig"));
            QTRY_VERIFY(scene.driver->find(QStringLiteral("qeSettingsConfirm")) != nullptr);
            QCOMPARE(scene.textOf(QStringLiteral("qeSafetyInput")), QString());
            QCOMPARE(scene.textOf(QStringLiteral("qeTechnicalFeesInput")), u"10.0"_qs);
            QCOMPARE(scene.textOf(QStringLiteral("qeContingencyInput")), u"5.0"_qs);
            // 150 lies outside 0 to 100, so the dialog stays open with an error that names the
            // field, and the entries can be corrected in place.
            scene.typeInto(QStringLiteral("qeVatInput"), u"150"_qs);
            scene.driver->click(QStringLiteral("qeSettingsConfirm"));
            QTRY_COMPARE(scene.textOf(QStringLiteral("qeSettingsError")),
                         u"VAT: enter a percentage from 0 to 100"_qs);
            // Clears the field. The VAT in force after confirming is 10 percent, neither 0 nor the
            // refused 150.
            scene.typeInto(QStringLiteral("qeVatInput"), u""_qs);
            scene.typeInto(QStringLiteral("qeDiscountInput"), u"10"_qs);
            scene.typeInto(QStringLiteral("qeSafetyInput"), u"2500"_qs);
            scene.driver->click(QStringLiteral("qeSettingsConfirm"));
            QTRY_VERIFY(scene.driver->find(QStringLiteral("qeSettingsConfirm")) == nullptr);
            QCOMPARE(scene.workspace.container.qeConfigProvider().state().vatPercent, 10.0);

            QTRY_VERIFY(scene.driver->find(QStringLiteral("qeDiscount")) != nullptr);
            QQuickItem* discount = scene.driver->find(QStringLiteral("qeDiscountAmount"));
            // 10% of 100,000 is 10,000, which leaves 90,000. The safety costs are added after the
            // discount and are not reduced by it: 90,000 + 2,500 = 92,500.
            QCOMPARE(discount->property("text").toString(), u"10.000,00\u00A0 EUR"_qs);
            QCOMPARE(discount->property("color").value<QColor>(), QColor(0xD32F2F));
            QCOMPARE(scene.textOf(QStringLiteral("qeAfterDiscountAmount")),
                     u"90.000,00\u00A0 EUR"_qs);
            QCOMPARE(scene.textOf(QStringLiteral("qeSafetyCostsAmount")), u"2.500,00\u00A0 EUR"_qs);
            QCOMPARE(scene.textOf(QStringLiteral("qeTotalWorksAmount")), u"92.500,00\u00A0 EUR"_qs);
        }
    }

    void frameworkVariantBalance() {
        Scene scene("QuadroEconomicoScreen", true, {520, 800}, billOf100k());
        QVERIFY(scene.shown(QStringLiteral("qeTotalWorks")));
        storeVariant(scene.workspace, -2500.0);
        // The variant was written behind the notifier's back, so the screen can show it only once
        // the notifier has loaded it.
        syncAwait(scene.workspace.container.variantNotifierProvider().loadVariants(projectA));
        QTRY_VERIFY(scene.driver->find(QStringLiteral("qeVariantBalance")) != nullptr);
        QQuickItem* balance = scene.driver->find(QStringLiteral("qeVariantBalanceAmount"));
        QCOMPARE(balance->property("text").toString(), u"2.500,00\u00A0 EUR"_qs);
        QCOMPARE(balance->property("color").value<QColor>(), QColor(0xD32F2F));
        // The line shows no sign, but the sum still uses it: 100,000 - 2,500 = 97,500.
        QTRY_COMPARE(scene.textOf(QStringLiteral("qeTotalWorksAmount")), u"97.500,00\u00A0 EUR"_qs);
    }

    // The page forms: a bar titled with the module, the revision's add action in it and the
    // large icon over its empty list, the analysis' column under its bar.
    void pageForms() {
        {
            // Each block destroys its window and workspace before the next one starts, so the
            // three screens share no data.
            Scene scene("PriceRevisionScreen", false);
            QVERIFY(scene.shown(QStringLiteral("addRevisionAction")));
            // The add action in the bar takes the place of the embedded form's button. Both
            // together would offer the same thing twice.
            QVERIFY(scene.driver->find(QStringLiteral("addRevisionButton")) == nullptr);
            QVERIFY(scene.driver->find(QStringLiteral("noRevisions")) != nullptr);
            scene.driver->click(QStringLiteral("addRevisionAction"));
            QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) != nullptr);
            // Cancelling closes the dialog and must leave the list empty.
            scene.driver->click(QStringLiteral("revisionCancel"));
            QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) == nullptr);
            QVERIFY(scene.revisions().isEmpty());
        }
        {
            Scene scene("PriceAnalysisScreen", false);
            QVERIFY(scene.shown(QStringLiteral("appBarBack")));
            QVERIFY(scene.driver->find(QStringLiteral("kSgInput")) != nullptr);
        }
        {
            // Part B, the grand total and the execution bar, red once the book exceeds the
            // contract.
            QList<ComputationRow> rows = billOf100k();
            // A copy of the bill's row with an id and order of its own, marked as accounting. Its
            // 1200 x 100 = 120,000 counts as executed work and not towards the contract amount,
            // which stays at 100,000.
            ComputationRow measured = rows.constFirst();
            measured.id = QStringLiteral("m1");
            measured.orderNumber = 2;
            measured.isAccounting = true;
            measured.manualQuantity = 1200.0;
            rows.append(measured);
            Scene scene("QuadroEconomicoScreen", false, {520, 1000}, rows);
            QVERIFY(scene.shown(QStringLiteral("qeGrandTotal")));
            QVERIFY(scene.driver->find(QStringLiteral("qeEditConfig")) == nullptr);
            QVERIFY(scene.driver->find(QStringLiteral("qeEditConfigAction")) != nullptr);
            // 100,000 of works and 26,000 of part B. This figure is waited for, so that the plain
            // checks after it read a settled screen.
            QTRY_COMPARE(scene.textOf(QStringLiteral("qeGrandTotalAmount")),
                         u"126.000,00\u00A0 EUR"_qs);
            QCOMPARE(scene.textOf(QStringLiteral("qeTotalDispositionAmount")),
                     u"26.000,00\u00A0 EUR"_qs);
            // 120,000 / 100,000 = 120%. The text gives the true share, while the bar below stops
            // at its full width.
            QCOMPARE(scene.textOf(QStringLiteral("qeExecutedPercent")), u"120.0% Executed"_qs);
            QQuickItem* fill = scene.driver->find(QStringLiteral("qeExecutionFill"));
            QCOMPARE(fill->width(), scene.driver->find(QStringLiteral("qeExecutionBar"))->width());
            QCOMPARE(fill->property("color").value<QColor>(), QColor(0xD32F2F));
        }
    }

    // Every text of the three screens reads in both themes: revisions beyond and within their
    // tolerance, a refused coefficient, part A with all its lines and the page form's part B.
    void readInBothThemes() {
        // Collected over all the scenes, so one run lists the faint texts of each screen and does
        // not stop at the first that has any.
        QStringList faults;
        {
            Scene scene("PriceRevisionScreen");
            PriceRevisionNotifier& revisions = scene.workspace.container.priceRevisionProvider();
            // A rise of 20%, one of 3% and a fall of 20% against a tolerance of 5% bring out the
            // different kinds of card together.
            revisions.addRevision({.description = u"Rise"_qs,
                                   .contractPrice = 100,
                                   .actualPrice = 120,
                                   .quantity = 10,
                                   .aleaPercent = 5});
            revisions.addRevision({.description = u"Within"_qs,
                                   .contractPrice = 100,
                                   .actualPrice = 103,
                                   .quantity = 1,
                                   .aleaPercent = 5});
            revisions.addRevision({.description = u"Fall"_qs,
                                   .contractPrice = 100,
                                   .actualPrice = 80,
                                   .quantity = 10,
                                   .aleaPercent = 5});
            QVERIFY(scene.shown(QStringLiteral("revisionWithinAlea")));
            // The audit reads the window as it stands, so the item has to come to rest first.
            QVERIFY(RootWindowDriver::waitAtRest(scene.driver->find(u"revisionWithinAlea"_qs)));
            faults += scene.faintTexts();
        }
        {
            Scene scene("PriceAnalysisScreen");
            QVERIFY(scene.shown(QStringLiteral("kUiInput")));
            scene.typeInto(QStringLiteral("hourlyRateInput"), u"25"_qs);
            // Leaves the field refused, so that the error text is on the screen when the audit
            // runs.
            scene.typeInto(QStringLiteral("kUiInput"), u"1..2"_qs);
            QTRY_VERIFY(scene.driver->find(QStringLiteral("kUiRefused")) != nullptr);
            QVERIFY(RootWindowDriver::waitAtRest(scene.driver->find(u"kUiRefused"_qs)));
            faults += scene.faintTexts();
        }
        for (const bool embedded : {true, false}) {
            Scene scene("QuadroEconomicoScreen", embedded, {520, 1000}, billOf100k());
            // The variant, the discount and the safety costs bring out the optional lines of part
            // A. Without them the colours of those lines would go unchecked.
            storeVariant(scene.workspace, -2500.0);
            syncAwait(scene.workspace.container.variantNotifierProvider().loadVariants(projectA));
            scene.workspace.container.qeConfigProvider().setDiscount(10.0);
            scene.workspace.container.qeConfigProvider().setSafetyCosts(3200.0);
            QVERIFY(scene.shown(QStringLiteral("qeVariantBalance")));
            QVERIFY(RootWindowDriver::waitAtRest(scene.driver->find(u"qeVariantBalance"_qs)));
            faults += scene.faintTexts();
        }
        // Each fault is logged on its own line, because the final check carries only a fixed
        // message.
        for (const QString& fault : std::as_const(faults)) {
            qInfo().noquote() << fault;
        }
        QVERIFY2(faults.isEmpty(), "texts too faint: see above");
    }

    // Pictures of each screen alone for a look, only when QB_VIEW_SHOTS names a folder: tablet
    // and phone sizes, light and dark, with the dialogs open and the framework's page form.
    void shotsForALook() {
        // Saving a picture does not create folders, so the one named here must already exist.
        const QString dir = qEnvironmentVariable("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            // QSKIP returns from the test, so nothing below runs without a folder.
            QSKIP("pictures only on request");
        }
        RootWindowDriver::failOnEveryWarning();
        // A failed QVERIFY in a lambda returns from the lambda only. The failure is recorded and
        // the test goes on to the next picture.
        const auto save = [&dir](Scene& scene, const QString& name) {
            // A fixed pause to let the window finish drawing, as there is no single item or value
            // to wait for here.
            QTest::qWait(400);
            QVERIFY(scene.driver->grab().save(dir + u"/"_qs + name + u".png"_qs));
        };
        // Two sizes, two themes and six pictures for each pair make 24 files.
        for (const QSize size : {QSize(834, 1112), QSize(390, 844)}) {
            for (const bool dark : {false, true}) {
                // Gives for example _834x1112_light, which keeps the pictures of the four passes
                // from overwriting each other.
                const QString tail = QStringLiteral("_%1x%2_%3")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(dark ? u"dark" : u"light");
                // Each scene has a workspace of its own, so the theme has to be chosen again for
                // each.
                const auto theme = [dark](Scene& scene) {
                    if (dark) {
                        scene.workspace.container.themeModeProvider().setDark();
                    } else {
                        scene.workspace.container.themeModeProvider().setLight();
                    }
                };
                {
                    Scene scene("PriceRevisionScreen", true, size);
                    theme(scene);
                    PriceRevisionNotifier& revisions =
                        scene.workspace.container.priceRevisionProvider();
                    // From 1.35 to 1.62 is a rise of 20%, well beyond the tolerance of 5%.
                    revisions.addRevision({.description = u"Reinforcing steel B450C"_qs,
                                           .contractPrice = 1.35,
                                           .actualPrice = 1.62,
                                           .quantity = 12500,
                                           .aleaPercent = 5});
                    // From 118 to 121 is a rise of about 2.5%, so this card is within its
                    // tolerance.
                    revisions.addRevision({.description = u"Ready-mix concrete C25/30"_qs,
                                           .contractPrice = 118,
                                           .actualPrice = 121,
                                           .quantity = 340,
                                           .aleaPercent = 5});
                    // From 4.2 to 3.6 is a fall of about 14.3%, beyond the tolerance of 7.5%, so
                    // the picture has a negative amount too.
                    revisions.addRevision({.description = u"Copper cable 3x2.5"_qs,
                                           .contractPrice = 4.2,
                                           .actualPrice = 3.6,
                                           .quantity = 800,
                                           .aleaPercent = 7.5});
                    QVERIFY(scene.shown(QStringLiteral("revisionCard")));
                    save(scene, u"revision"_qs + tail);
                    scene.driver->click(QStringLiteral("addRevisionButton"));
                    QTRY_VERIFY(scene.driver->find(QStringLiteral("revisionConfirm")) != nullptr);
                    save(scene, u"revision_dialog"_qs + tail);
                }
                {
                    Scene scene("PriceAnalysisScreen", true, size);
                    theme(scene);
                    QVERIFY(scene.shown(QStringLiteral("kSgInput")));
                    scene.typeInto(QStringLiteral("kSgInput"), u"1.15"_qs);
                    scene.typeInto(QStringLiteral("hourlyRateInput"), u"25"_qs);
                    // No number, so the picture shows a refused field beside two good ones.
                    scene.typeInto(QStringLiteral("kUiInput"), u"1..1"_qs);
                    save(scene, u"analysis"_qs + tail);
                }
                {
                    Scene scene("QuadroEconomicoScreen", true, size, billOf100k());
                    theme(scene);
                    // Loaded and set before the wait for the balance line, which does not appear
                    // until the variant is known.
                    storeVariant(scene.workspace, -2500.0);
                    syncAwait(
                        scene.workspace.container.variantNotifierProvider().loadVariants(projectA));
                    scene.workspace.container.qeConfigProvider().setDiscount(10.0);
                    scene.workspace.container.qeConfigProvider().setSafetyCosts(3200.0);
                    QVERIFY(scene.shown(QStringLiteral("qeVariantBalance")));
                    save(scene, u"framework"_qs + tail);
                    // The dialog opens over the same scene, after the picture without it has been
                    // saved.
                    scene.driver->click(QStringLiteral("qeEditConfig"));
                    QTRY_VERIFY(scene.driver->find(QStringLiteral("qeSettingsConfirm")) != nullptr);
                    save(scene, u"framework_dialog"_qs + tail);
                }
                {
                    // No variant, discount or safety costs are set here, so the page shows part A
                    // without its optional lines.
                    Scene scene("QuadroEconomicoScreen", false, size, billOf100k());
                    theme(scene);
                    QVERIFY(scene.shown(QStringLiteral("qeGrandTotal")));
                    save(scene, u"framework_page"_qs + tail);
                }
            }
        }
    }
};

// The test class is declared in this source file with Q_OBJECT, so the .moc file has to be
// included after it for its slots to be found.
QTEST_MAIN(TestPriceAndFrameworkViews)
#include "tst_price_and_framework_views.moc"
