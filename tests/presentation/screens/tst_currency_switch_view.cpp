/*
 * Presses the FCFA chip in a real window while the project's data makes the switch to that
 * currency impossible, and checks that nothing has changed but the message shown. Each data row
 * names a cause, a language and the exact text expected. The workspace is seeded and opened first,
 * the window is built on it, and the obstacle to writing is put in place just before the click.
 * The view, the container's active currency and the database file are then checked in turn.
 */
#include "presentation/providers/language_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <chrono>
#include <optional>

// A statically linked QML module is registered only if its plugin is imported here; without it the
// scene's "import Quillbrook.App" would not resolve.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;
using namespace std::chrono_literals;

// QTest's data columns and QFETCH go through the meta-type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(LanguageType)

namespace {

// The grand total bar at the foot of a window, with the window's messages.
const QByteArray scene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.foreground: AppTheme.current.strongText
        GrandTotalBar { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom }
        SnackBarHost { anchors.fill: parent }
    })";

} // namespace

// The currency chips of the grand total bar, pressed as a user would, when the switch cannot
// be made.
class TestCurrencySwitchView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void aSwitchThatCannotBeMadeSaysWhy_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<LanguageType>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("amounts too large for the currency")
            << u"too large"_qs << LanguageType::fr
            << u"La devise n'a pas été changée. Les montants du projet seraient trop grands en "
               u"FCFA."_qs;
        QTest::newRow("file busy with another program")
            << u"busy"_qs << LanguageType::it
            << u"La valuta non è stata cambiata. Il file dei dati è in uso da un altro "
               u"programma: chiudi quel programma e riprova."_qs;
    }
    // The spinner goes, the project's currency stays selected and a red message says why, in
    // the user's language.
    void aSwitchThatCannotBeMadeSaysWhy() {
        QFETCH(QString, cause);
        QFETCH(LanguageType, language);
        QFETCH(QString, message);
        AppWorkspace w(300ms);
        ComputationRow row = RowSamples::bareRow(u"r1"_qs, projectA, 1);
        row.unitPrice = 10.0;
        row.manualQuantity = 2.0;
        w.seedRows({row});
        if (cause == u"too large") {
            // Approved at 1e306 × 100 EUR by an older file: infinite in francs.
            SQLite::Database db = w.inspect();
            // The product, 1e308, still fits a double, whose largest value is about 1.8e308, so
            // only the conversion overflows. The record is inserted before the project is opened.
            db.exec("INSERT INTO variant_records (id, project_id, description, "
                    "baseline_quantity, approved_quantity, unit_price, is_new_price) VALUES "
                    "('v1', 'project-a', 'Wall', 1, 1e306, 100, 0)");
        }
        w.openProject(projectA);
        w.settledSheet();
        // Set before the window exists, so the scene is built in the language of the expected
        // message.
        w.container.languageNotifierProvider().setState(language);
        RootWindowDriver driver(scene, {900, 600});
        QVERIFY(driver.exposed());
        QQuickItem* francs = nullptr;
        QTRY_VERIFY((francs = driver.find(u"currencyChip_FCFA"_qs)) != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(francs));
        // Declared outside the block so that the connection, and the transaction it holds, last
        // through the click and the checks on the view.
        std::optional<SQLite::Database> holder;
        if (cause == u"busy") {
            // Another program holds the file past the busy timeout.
            holder.emplace(w.inspect());
            // The lock is taken only once the sheet has loaded and the chip is at rest, so loading
            // does not run into it.
            holder->exec("BEGIN EXCLUSIVE");
        }
        // Has to be registered before the click that causes the warning; the test also fails if no
        // such warning arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Currency switch: "_qs));

        driver.click(francs);
        QQuickItem* bar = nullptr;
        QTRY_VERIFY((bar = driver.find(u"snackBar"_qs)) != nullptr);
        QCOMPARE(bar->property("message").toString(), message);
        QCOMPARE(bar->property("color").value<QColor>(), AppTheme::failure());
        QTRY_VERIFY(driver.find(u"currencySpinner"_qs) == nullptr);
        QQuickItem* euros = driver.find(u"currencyChip_EUR"_qs);
        QVERIFY(euros != nullptr);
        QVERIFY(euros->property("selected").toBool());
        QVERIFY(!driver.find(u"currencyChip_FCFA"_qs)->property("selected").toBool());
        QVERIFY(w.container.activeCurrencyProvider() == CurrencyType::eur);
        if (holder) {
            // The lock is released before the file is read again, since it could block the new
            // connection.
            holder->exec("ROLLBACK");
        }
        // Reads the file itself, not the view's state: the price seeded as 10 must not have been
        // converted.
        SQLite::Database db = w.inspect();
        QCOMPARE(db.execAndGet("SELECT unit_price FROM computation_rows WHERE row_id = 'r1'")
                     .getDouble(),
                 10.0);
    }
};

QTEST_MAIN(TestCurrencySwitchView)
#include "tst_currency_switch_view.moc"
