/*
 * Shows the measurement book and the certificates screen, each alone in a small window, and checks
 * what a user reads and clicks there. A test describes its rows and certificates, and Scene writes
 * them to a workspace's database, opens the project and then builds the window from one of the QML
 * texts. Input goes through the RootWindowDriver, and results are read from the named items, the
 * snack bar's message and the container's providers. Most expected figures follow from a unit
 * price and a quantity of one, changed where a test needs a ratio.
 */
#include "core/utils/number_formatter.h"
#include "data/repositories/sal_repository_impl.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/amount_lines.h"
#include "support/dialog_reading.h"
#include "support/layout_audit.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"
#include "support/view_shots.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// The window takes its colours from AppTheme, as the screen by itself has no window around it to
// give them. Bound this way, they follow when a test switches the theme.
const QByteArray librettoScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.foreground: AppTheme.current.strongText
        LibrettoScreen {
            anchors.fill: parent
        }
    })";

// In a window with the application window's colours.
const QByteArray salScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.primary: AppTheme.current.primary
        Material.accent: AppTheme.current.primary
        Material.background: AppTheme.current.scaffold
        Material.foreground: AppTheme.current.strongText
        SalScreen {
            anchors.fill: parent
            embedded: true
        }
    })";

// The page form: its own bar carries the closing button.
const QByteArray salPageScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        SalScreen {
            anchors.fill: parent
        }
    })";

// A bill row, or a measured row when measurement is true. No quantity is set and the row counts as
// one unit, so the price is also the amount: a measured row at 1000 is worth 1000.
ComputationRow priced(const QString& id, int order, double price, bool measurement) {
    ComputationRow row = RowSamples::bareRow(id, projectA, order);
    row.description = QStringLiteral("Wall");
    row.unitPrice = price;
    row.isAccounting = measurement;
    return row;
}

// The order of the steps matters. Rows and certificates are stored before the project is opened,
// so that opening it loads them, and the window comes last, so that it is built over settled data
// in English.
struct Scene {
    Scene(const QByteArray& qml, QSize size, const QList<ComputationRow>& rows = {},
          const QList<Sal>& sals = {}) {
        workspace.seedRows(rows);
        // Writes to the workspace's own database, past the notifier, so the certificates are there
        // as if closed in an earlier session.
        SalRepositoryImpl store(workspace.db);
        for (const Sal& sal : sals) {
            syncAwait(store.insert(sal));
        }
        workspace.openProject(projectA);
        workspace.settledSheet();
        workspace.container.languageNotifierProvider().setState(LanguageType::en);
        driver = std::make_unique<RootWindowDriver>(qml, size);
    }

    // Waits for the item to appear, and gives false at once if the window was not exposed.
    bool shown(const QString& name) {
        return driver->exposed() && waitUntil([&] { return driver->find(name) != nullptr; });
    }
    /// The dialog with the name, open or not.
    QObject* popup(const QString& name) { return driver->root()->findChild<QObject*>(name); }
    bool opened(const QString& name) {
        // Looks the dialog up again on each round, since it may not exist yet at the first. The
        // opened property turns true after the opening transition, so clicks that follow find the
        // dialog in place.
        return waitUntil([&] {
            QObject* dialog = popup(name);
            return dialog != nullptr && dialog->property("opened").toBool();
        });
    }
    QString message() { return workspace.container.snackBarHelperProvider().message(); }
    QString textOf(const QString& name) {
        // A missing item and an empty text both give an empty string. Where the difference
        // matters, a test has to look for the item itself.
        QQuickItem* item = driver->find(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    /// Replaces the field's text by typing, as a user who selected it all would.
    void retype(const QString& field, const QString& text) {
        driver->click(field);
        // Without focus in the field the shortcut and the keys would go to another item.
        QTRY_VERIFY(driver->find(field)->hasActiveFocus());
        QTest::keyClick(driver->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text) {
            // Keys are sent as Latin-1 characters, so the text has to stay within that set.
            QTest::keyClick(driver->window(), c.toLatin1());
        }
    }

    // Declared before the driver, so that the window is destroyed first, while the container its
    // QML reads from still exists.
    Workspace workspace;
    std::unique_ptr<RootWindowDriver> driver;
};

} // namespace

// The measurement book and the certificates as a user sees them, offscreen.
class TestContractViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    // Applies to each test, so a failing QML binding, which Qt reports as a warning, fails the
    // test in which it appears.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void bookingAndDeletingFromACard() {
        Scene scene(librettoScene, {600, 800}, {priced(u"b"_qs, 1, 12.5, false)});
        QVERIFY(scene.shown(u"librettoItemCard"_qs));
        QCOMPARE(scene.textOf(u"librettoItemPercent"_qs), u"0%"_qs);
        scene.driver->click(u"librettoAddMeasurement"_qs);
        QTRY_COMPARE(scene.message(), u"Added: Wall"_qs);
        // The bill row was there from the start, so a size of 1 shows that the provider holds the
        // measurements alone.
        QCOMPARE(scene.workspace.container.librettoRowsProvider().size(), 1);
        QTRY_COMPARE(scene.textOf(u"librettoItemPercent"_qs), u"100%"_qs);

        scene.driver->click(u"librettoDeleteItem"_qs);
        QVERIFY(scene.opened(u"librettoDeleteDialog"_qs));
        scene.driver->click(u"sheetDialogConfirm"_qs);
        // The 1 in brackets matches the single measurement booked above.
        QTRY_COMPARE(scene.message(), u"Delete: Wall (1)"_qs);
        QVERIFY(scene.workspace.container.librettoRowsProvider().isEmpty());
    }

    // Two rows on either side of the limit. Measuring 1000 of 1000 gives 100.0% and is not over;
    // 1001 of 1000 gives 100.1% and is.
    void headerTurnsRedAboveTheBill_data() {
        QTest::addColumn<double>("measured");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<bool>("over");
        QTest::newRow("100.0 %") << 1000.0 << u"100.0%"_qs << false;
        QTest::newRow("100.1 %") << 1001.0 << u"100.1%"_qs << true;
    }
    void headerTurnsRedAboveTheBill() {
        QFETCH(double, measured);
        QFETCH(QString, badge);
        QFETCH(bool, over);
        Scene scene(librettoScene, {600, 800},
                    {priced(u"b"_qs, 1, 1000.0, false), priced(u"m"_qs, 2, measured, true)});
        QVERIFY(scene.shown(u"librettoHeader"_qs));
        QCOMPARE(scene.textOf(u"librettoProgressBadge"_qs), badge);
        QCOMPARE(scene.driver->find(u"librettoHeader"_qs)->property("over").toBool(), over);
        const QColor badgeColor =
            scene.driver->find(u"librettoProgressBadge"_qs)->property("color").value<QColor>();
        // The badge's text turns amber as soon as the bill is passed, and is white up to and
        // including it.
        QCOMPARE(badgeColor, over ? QColor(u"#FFC107"_qs) : QColor(Qt::white));
    }

    // One row for each colour of the bar. The plan is 10 units, so 8 executed give 80% and green,
    // 9 give 90% and orange, and 12 give 120% and red. The colours are in lower case because
    // QColor::name() returns them so.
    void anItemOverItsPlanShowsIt_data() {
        QTest::addColumn<double>("executed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        QTest::newRow("80 %") << 8.0 << u"Wall, 80% complete"_qs << u"#2e7d32"_qs;
        QTest::newRow("90 %") << 9.0 << u"Wall, 90% complete"_qs << u"#f57c00"_qs;
        QTest::newRow("120 %") << 12.0 << u"Wall, 120% complete, over budget"_qs << u"#d32f2f"_qs;
    }
    void anItemOverItsPlanShowsIt() {
        QFETCH(double, executed);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        ComputationRow bill = priced(u"b"_qs, 1, 1.0, false);
        // With both prices at 1, the multipliers alone set the ratio of executed to planned.
        bill.multiplier = 10.0;
        ComputationRow measured = priced(u"m"_qs, 2, 1.0, true);
        measured.multiplier = executed;
        Scene scene(librettoScene, {600, 800}, {bill, measured});
        QVERIFY(scene.shown(u"librettoItemCard"_qs));
        QQuickItem* card = scene.driver->find(u"librettoItemCard"_qs);
        QCOMPARE(card->property("accessibleLabel").toString(), label);
        QCOMPARE(
            scene.driver->find(u"librettoItemBar"_qs)->property("color").value<QColor>().name(),
            colour);
        const bool over = executed > 10.0;
        // The warning must be absent up to the plan, not just hidden by an empty text, so the test
        // looks for the item itself.
        QCOMPARE(scene.driver->find(u"librettoItemWarning"_qs) != nullptr, over);
        QCOMPARE(scene.driver->find(u"librettoItemExecuted"_qs)->property("color").value<QColor>(),
                 over ? QColor(u"#D32F2F"_qs) : QColor(u"#6B7280"_qs));
    }

    // Every percentage of the book stands whole inside its card, in French, at a phone's, a
    // tablet's and a desktop's width (the module panel's widths are read by its own test): 50
    // times the plan, an item measured without a plan (999%) and the widest percentage a
    // tiny plan against the largest measured quantity can give, some 300 digits.
    void everyPercentStaysInsideItsCard_data() {
        QTest::addColumn<int>("width");
        for (const int width : {390, 834, 1440}) {
            QTest::addRow("%d px", width) << width;
        }
    }
    void everyPercentStaysInsideItsCard() {
        QFETCH(int, width);
        // Builds one card's rows. A plan of 0 adds no bill row, which gives the item measured
        // without a plan. The measured row takes the next order number, so callers leave two
        // numbers for each item.
        const auto item = [](const QString& name, int order, double planned, double executed) {
            QList<ComputationRow> rows;
            if (planned > 0) {
                rows << priced(name + u"b"_qs, order, 1.0, false);
                rows.back().manualQuantity = planned;
            }
            rows << priced(name + u"m"_qs, order + 1, 1.0, true);
            rows.back().manualQuantity = executed;
            for (ComputationRow& row : rows) {
                row.description = name;
            }
            return rows;
        };
        // The percentages follow from the pairs: 50 against 1 gives 5000%, 12 against no plan
        // gives 999%, and 1e9 against 1e-290 gives a ratio of 1e299, or 1e301 as a percentage.
        // That is 302 digits and still within the range of a double.
        Scene scene(librettoScene, {width, 900},
                    item(u"Béton de propreté"_qs, 1, 1.0, 50.0) +
                        item(u"Fouilles en plus"_qs, 3, 0.0, 12.0) +
                        item(u"Remblai compacté"_qs, 5, 1e-290, 1e9));
        // Replaces the English that Scene has set, before anything is measured.
        scene.workspace.container.languageNotifierProvider().setState(LanguageType::fr);
        if (ViewShots::dark()) {
            scene.workspace.container.themeModeProvider().setDark();
        }
        QVERIFY(scene.shown(u"librettoItemCard"_qs));
        QVERIFY(RootWindowDriver::waitAtRest(scene.driver->find(u"librettoItems"_qs)));
        QQuickItem* card = scene.driver->find(u"librettoItemCard"_qs);
        QStringList percents;
        QStringList faults;
        // Collects the percentages and the faults of the current layout, starting from nothing
        // each time, so that faults of an unfinished layout do not linger. It is true when three
        // cards were read without a fault.
        const auto read = [&] {
            percents.clear();
            faults = LayoutAudit::faults(scene.driver->window());
            // The cards are siblings under one parent. That parent may hold other items too, and
            // these are skipped by name.
            for (QQuickItem* line : card->parentItem()->childItems()) {
                QQuickItem* percent = RootWindowDriver::findIn(line, u"librettoItemPercent"_qs);
                if (line->objectName() != u"librettoItemCard" || percent == nullptr) {
                    continue;
                }
                percents << percent->property("text").toString();
                const AmountLines::Reading reading = AmountLines::read(line);
                faults += reading.misplaced;
                const QRectF box =
                    line->mapRectToScene(QRectF(0, 0, line->width(), line->height()));
                // Where the card has room, the executed quantity stands beside the planned one.
                QQuickItem* executed = RootWindowDriver::findIn(line, u"librettoItemExecuted"_qs);
                // A y of about 0 means the executed quantity shares the first line, and a larger
                // one that it has wrapped below the planned one. At 390 wrapping is allowed, so
                // the check starts at 834.
                if (width >= 834 && executed->y() > 1.0) {
                    faults << line->property("description").toString() +
                                  u": its quantities are stacked in a wide card"_qs;
                }
                // Card and percentage are both mapped to the scene, as rectangles in their own
                // coordinates could not be compared.
                if (!box.contains(percent->mapRectToScene(
                        QRectF(0, 0, percent->width(), percent->height())))) {
                    faults << percent->property("text").toString() + u" lies outside its card"_qs;
                }
            }
            return percents.size() == 3 && faults.isEmpty();
        };
        // The result is not checked here. If the wait runs out, percents and faults keep the last
        // reading, and the checks below then name what is wrong.
        waitUntil(read);
        ViewShots::save(*scene.driver, u"libretto_percents"_qs);
        // Comes before the indexed reads: a wrong count ends the test here, so percents[2] is
        // never out of range.
        QCOMPARE(percents.size(), 3);
        QCOMPARE(percents[1], u"999%"_qs);
        QCOMPARE(percents[0], u"5000%"_qs);
        QVERIFY(percents[2].size() > 300);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_qs)));
    }

    void closingWithTheDialogsDefaults() {
        Scene scene(salScene, {600, 900}, {priced(u"m"_qs, 1, 1000.0, true)});
        QVERIFY(scene.shown(u"salUnpaidBanner"_qs));
        QCOMPARE(scene.textOf(u"salUnpaidText"_qs), u"1 row executed"_qs);
        QVERIFY(scene.shown(u"salEmpty"_qs));
        scene.driver->click(u"salGenerateButton"_qs);
        QVERIFY(scene.opened(u"salCloseDialog"_qs));
        QCOMPARE(scene.textOf(u"salDiscountInput"_qs), u"0"_qs);
        QCOMPARE(scene.textOf(u"salWithholdingInput"_qs), u"0.5"_qs);
        // The defaults are no discount and 0.5% withheld: 1000 less 5 is 995.
        const QString net = NumberFormatter::formatCurrency(995.0, CurrencyType::eur);
        QCOMPARE(scene.textOf(u"salCloseNet"_qs), net);
        scene.driver->click(u"salCloseConfirm"_qs);
        QTRY_COMPARE(scene.message(), u"SAL 1 — "_qs + net);
        // The certificate has taken in the one measured row, so nothing is left to certify and
        // both the banner and the button go.
        QTRY_VERIFY(scene.driver->find(u"salUnpaidBanner"_qs) == nullptr);
        QVERIFY(scene.driver->find(u"salGenerateButton"_qs) == nullptr);
        QVERIFY(scene.shown(u"salCard"_qs));
        QCOMPARE(scene.textOf(u"salCardNet"_qs), net);
    }

    // The refusal reads in both themes, in the dialog's red.
    void theDialogRefusesWhatIsNoPercent() {
        Scene scene(salScene, {600, 900}, {priced(u"m"_qs, 1, 1000.0, true)});
        QVERIFY(scene.shown(u"salGenerateButton"_qs));
        scene.driver->click(u"salGenerateButton"_qs);
        QVERIFY(scene.opened(u"salCloseDialog"_qs));
        scene.retype(u"salDiscountInput"_qs, u"abc"_qs);
        // Without a valid discount no net amount can be worked out, so a dash stands in its place
        // while the user types.
        QCOMPARE(scene.textOf(u"salCloseNet"_qs), u"—"_qs);
        scene.driver->click(u"salCloseConfirm"_qs);
        QTRY_COMPARE(scene.textOf(u"salCloseError"_qs),
                     u"Discount: enter a number from 0 to 100."_qs);
        DialogReading reading(*scene.driver, scene.workspace.container.themeModeProvider(),
                              u"salCloseError"_qs);
        reading.look(u"sal_close_refused"_qs);
        QVERIFY2(reading.allRead(), "texts too faint: see above");
        // The discount is put right first, so that the next refusal can come from the withholding
        // alone.
        scene.retype(u"salDiscountInput"_qs, u"0"_qs);
        scene.retype(u"salWithholdingInput"_qs, u"150"_qs);
        scene.driver->click(u"salCloseConfirm"_qs);
        QTRY_COMPARE(scene.textOf(u"salCloseError"_qs),
                     u"Withholding: enter a number from 0 to 100."_qs);
        // A refused confirmation leaves the dialog open, with the entries to be corrected.
        QVERIFY(scene.popup(u"salCloseDialog"_qs)->property("opened").toBool());
        // Corrected, the field's refusal goes at once, before any confirmation.
        scene.retype(u"salWithholdingInput"_qs, u"0.5"_qs);
        QTRY_VERIFY(scene.driver->find(u"salCloseError"_qs) == nullptr);
        QCOMPARE(scene.textOf(u"salCloseNet"_qs),
                 NumberFormatter::formatCurrency(995.0, CurrencyType::eur));
        // Neither of the two refused confirmations may have stored a certificate.
        QVERIFY(scene.workspace.container.salNotifierProvider().state().sals.isEmpty());
        // Cancelling stores nothing and says nothing.
        scene.driver->click(u"salCloseCancel"_qs);
        QTRY_VERIFY(!scene.popup(u"salCloseDialog"_qs)->property("visible").toBool());
        QCOMPARE(scene.message(), QString());
        QVERIFY(scene.workspace.container.salNotifierProvider().state().sals.isEmpty());
    }

    void certificatesNewestFirst() {
        QList<Sal> sals;
        for (int n : {1, 2, 3}) {
            // Stored in the order 1, 2, 3, so SAL 3 in first place shows that the screen sorts and
            // does not keep the order of storing.
            sals << Sal{.projectId = projectA, .salNumber = n, .currentAmount = 10.0 * n};
        }
        Scene scene(salScene, {600, 900}, {}, sals);
        QVERIFY(scene.shown(u"salCards"_qs));
        QQuickItem* list = scene.driver->find(u"salCards"_qs);
        QTRY_COMPARE(list->property("count").toInt(), 3);
        QQuickItem* first = nullptr;
        // Called by name, as the list is a QML type. It gives null for an entry that has no item,
        // hence the check before the item is read.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first),
                                  Q_ARG(int, 0));
        QVERIFY(first != nullptr);
        QCOMPARE(RootWindowDriver::findIn(first, u"salCardNumber"_qs)->property("text").toString(),
                 u"SAL 3"_qs);
        // The project has certificates but no measured rows, so there is nothing unpaid to
        // announce.
        QVERIFY(scene.driver->find(u"salUnpaidBanner"_qs) == nullptr);
    }

    void thePageFormCarriesTheButtonInItsBar() {
        Scene scene(salPageScene, {600, 900}, {priced(u"m"_qs, 1, 10.0, true)});
        QVERIFY(scene.shown(u"salBarGenerateButton"_qs));
        auto* page = scene.driver->find(u"salScreen"_qs);
        auto* bar = page->property("header").value<QQuickItem*>();
        QVERIFY(bar != nullptr);
        QCOMPARE(bar->property("title").toString(), u"SAL History"_qs);
        // The bar already carries the button, so the one in the body must be absent.
        QVERIFY(scene.driver->find(u"salGenerateButton"_qs) == nullptr);
        QVERIFY(scene.shown(u"salUnpaidBanner"_qs));
    }

    // Each screen alone at a phone's size, light and dark, only when QB_VIEW_SHOTS names a
    // folder: a phone's toolbar has no modules button, so no window shows them there.
    void shotsForALook() {
        const QString dir = QString::fromLocal8Bit(qgetenv("QB_VIEW_SHOTS"));
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        // A second item at 1.4 times its plan, 11.2 measured against 8, so the pictures also show
        // a card over its plan beside one at 45%.
        ComputationRow over = priced(u"b2"_qs, 3, 8.0, false);
        over.description = QStringLiteral("Intonaco civile");
        ComputationRow overMeasured = over;
        overMeasured.id = QStringLiteral("m2");
        overMeasured.isAccounting = true;
        overMeasured.multiplier = 1.4;
        const QList<ComputationRow> rows{priced(u"b"_qs, 1, 1000.0, false),
                                         priced(u"m"_qs, 2, 450.0, true), over, overMeasured};
        // The amounts agree with one another: 300 less 10% is 270, 0.5% of that is 1.35 withheld,
        // and 268.65 remains payable.
        const QList<Sal> sals{Sal{.projectId = projectA,
                                  .salNumber = 1,
                                  .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                  .periodEnd = QDateTime(QDate(2026, 1, 31), QTime(0, 0)),
                                  .closedAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0)),
                                  .currentAmount = 300.0,
                                  .totalAmount = 300.0,
                                  .withholdingPercent = 0.5,
                                  .withholdingAmount = 1.35,
                                  .netPayable = 268.65,
                                  .discountPercent = 10.0,
                                  .rowCount = 2}};
        for (const auto& [scene, name] :
             {std::pair{librettoScene, "libretto"}, std::pair{salScene, "sal"}}) {
            Scene shown(scene, {390, 844}, rows, sals);
            QVERIFY(shown.driver->exposed());
            for (const bool dark : {false, true}) {
                if (dark) {
                    shown.workspace.container.themeModeProvider().setDark();
                } else {
                    shown.workspace.container.themeModeProvider().setLight();
                }
                // Gives the change of theme time to reach the screen before the picture is taken.
                QTest::qWait(400);
                // The three parts are put in by a single arg call, so a percent sign in the
                // folder's name is not taken for a placeholder. A picture that cannot be saved,
                // for instance because the folder does not exist, fails the test.
                QVERIFY(shown.driver->grab().save(
                    QStringLiteral("%1/%2_390x844_%3.png")
                        .arg(dir, QLatin1String(name), dark ? u"dark"_qs : u"light"_qs)));
            }
        }
    }
};

QTEST_MAIN(TestContractViews)
#include "tst_contract_views.moc"
