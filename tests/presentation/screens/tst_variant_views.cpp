#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/dialog_reading.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>
#include <tuple>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// The variant screen as the module panel holds it, or as a page of its own, in a window with
// the application window's colours.
QByteArray sceneOf(bool embedded) {
    return QByteArray(R"(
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
        VariantScreen { anchors.fill: parent; embedded: )") +
           (embedded ? "true" : "false") + R"( }
        SnackBarHost { anchors.fill: parent }
    })";
}

VariantRecord record(const QString& id, double baseline, double approved, double price) {
    VariantRecord r;
    r.id = id;
    r.projectId = projectA;
    r.description = QStringLiteral("Line ") + id;
    r.baselineQuantity = baseline;
    r.approvedQuantity = approved;
    r.unitPrice = price;
    return r;
}

/// Waits until the item has come to rest inside the window (a dialog's opening transition has
/// ended).
bool atRest(QQuickItem* item) {
    return RootWindowDriver::waitAtRest(item);
}

struct Scene {
    explicit Scene(const QList<VariantRecord>& records, bool embedded = true,
                   const QList<ComputationRow>& rows = {}) {
        workspace.container.languageNotifierProvider().setState(LanguageType::en);
        if (!rows.isEmpty()) {
            workspace.seedRows(rows);
            workspace.settledSheet();
        }
        VariantRepositoryImpl store(workspace.db);
        for (const VariantRecord& r : records) {
            syncAwait(store.insert(r));
        }
        driver = std::make_unique<RootWindowDriver>(sceneOf(embedded), QSize(834, 1112));
    }
    bool shown(const QString& name) {
        return driver->exposed() && waitUntil([&] { return driver->find(name) != nullptr; });
    }
    QString textOf(const QString& name) const {
        QQuickItem* item = driver->find(name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    /// Clicks the item of the name once it has come to rest.
    void clickAtRest(const QString& name) {
        QQuickItem* item = nullptr;
        QTRY_VERIFY((item = driver->find(name)) != nullptr);
        QVERIFY(atRest(item));
        driver->click(item);
    }

    Workspace workspace;
    std::unique_ptr<RootWindowDriver> driver;
};

ComputationRow billRow(const QString& id, const QString& description, double quantity,
                       double price) {
    ComputationRow r = RowSamples::bareRow(id, projectA, 1);
    r.description = description;
    r.manualQuantity = quantity;
    r.unitPrice = price;
    return r;
}

} // namespace

class TestVariantViews : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // Snapshot, then an approval past the limit: the balance turns red and the warning shows.
    void snapshotThenApprovePastTheLimit() {
        Scene scene({}, true, {billRow("w1", "Wall", 100, 10)});
        QVERIFY(scene.shown("variantScreen"));
        QVERIFY(scene.shown("variantEmpty"));
        QVERIFY(scene.driver->find("variantSummaryBar") == nullptr);
        QVERIFY(scene.driver->find("variantResetButton") == nullptr);

        QTRY_VERIFY(scene.driver->find("variantSnapshotButton")->isEnabled());
        scene.clickAtRest("variantSnapshotButton");
        scene.clickAtRest("variantSnapshotConfirm");
        SnackBarHelper& messages = scene.workspace.container.snackBarHelperProvider();
        QTRY_COMPARE(messages.message(), u"Baseline created"_qs);
        QVERIFY(scene.shown("variantCard"));
        QVERIFY(scene.driver->find("variantResetButton") != nullptr);
        QVERIFY(scene.driver->find("variantOverLimitWarning") == nullptr);

        scene.clickAtRest("variantEditButton");
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = scene.driver->find("approvedQuantityInput")) != nullptr);
        QCOMPARE(input->property("text").toString(), u"100.0"_qs);
        QVERIFY(atRest(input));
        input->setProperty("text", QStringLiteral("110.1"));
        scene.clickAtRest("approvedQuantityConfirm");
        QTRY_VERIFY(scene.shown("variantOverLimitWarning"));
        QTRY_VERIFY(scene.driver->find("approvedQuantityInput") == nullptr);
        QCOMPARE(scene.textOf("variantBalanceTileValue").left(1), u"+"_qs);
        QVERIFY(scene.driver->find("variantBalanceTile")->property("tint").value<QColor>() ==
                QColor("#D32F2F"));
    }

    // The snapshot, reset and delete questions share one dialog: after a confirmed snapshot, a
    // reset or a delete question closed by Escape or a click outside answers no. The confirmed
    // delete at the end runs behind any action a dismissal would have started, so one record
    // left shows that none did.
    void aDismissedQuestionAfterAConfirmedOneDoesNothing() {
        Scene scene({}, true, {billRow("w1", "Wall", 3, 10), billRow("d1", "Door", 2, 8)});
        QVERIFY(scene.shown("variantScreen"));
        QTRY_VERIFY(scene.driver->find("variantSnapshotButton")->isEnabled());
        scene.clickAtRest("variantSnapshotButton");
        scene.clickAtRest("variantSnapshotConfirm");
        SnackBarHelper& messages = scene.workspace.container.snackBarHelperProvider();
        QTRY_COMPARE(messages.message(), u"Baseline created"_qs);
        VariantRepositoryImpl store(scene.workspace.db);
        QCOMPARE(syncAwait(store.getAllByProject(projectA)).size(), 2);
        QQuickWindow* window = scene.driver->window();
        const auto dismiss = [&](const QString& asking, const QString& confirm, bool escape) {
            scene.clickAtRest(asking);
            QQuickItem* button = nullptr;
            QTRY_VERIFY((button = scene.driver->find(confirm)) != nullptr);
            QVERIFY(atRest(button));
            if (escape) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else {
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            }
            QTRY_VERIFY(scene.driver->find(confirm) == nullptr);
        };
        for (const bool escape : {true, false}) {
            dismiss("variantResetButton", "variantResetConfirm", escape);
            dismiss("variantDeleteButton", "variantDeleteConfirm", escape);
        }
        QCOMPARE(syncAwait(store.getAllByProject(projectA)).size(), 2);

        scene.clickAtRest("variantDeleteButton");
        scene.clickAtRest("variantDeleteConfirm");
        VariantNotifier& variants = scene.workspace.container.variantNotifierProvider();
        QTRY_COMPARE(variants.state().records.size(), 1);
        QCOMPARE(syncAwait(store.getAllByProject(projectA)).size(), 1);
        QTRY_COMPARE(scene.driver->find("variantCards")->property("count").toInt(), 1);
    }

    // A new price through its dialog; records worth nothing hide the summary.
    void newPriceAndAHiddenSummary() {
        Scene scene({record("z", 3, 4, 0)});
        QVERIFY(scene.shown("variantCard"));
        QVERIFY(scene.driver->find("variantSummaryBar") == nullptr);

        QTRY_VERIFY(scene.driver->find("variantNewPriceButton")->isEnabled());
        scene.clickAtRest("variantNewPriceButton");
        QQuickItem* description = nullptr;
        QTRY_VERIFY((description = scene.driver->find("newPriceDescriptionInput")) != nullptr);
        description->setProperty("text", QStringLiteral(" Pump "));
        scene.driver->find("newPriceQuantityInput")->setProperty("text", QStringLiteral("2"));
        scene.driver->find("newPriceUnitPriceInput")->setProperty("text", QStringLiteral("50"));
        scene.clickAtRest("newPriceConfirm");
        QTRY_VERIFY(scene.shown("variantSummaryBar"));
        VariantNotifier& variants = scene.workspace.container.variantNotifierProvider();
        QCOMPARE(variants.state().records.last().description, u"Pump"_qs);
        QVERIFY(variants.state().records.last().isNewPrice);
    }

    // The approval and new-price dialogs read in both themes, with their titles on the
    // dialog's own surface.
    void dialogsRead() {
        VariantRecord fresh = record("np", 0, 2, 50);
        fresh.isNewPrice = true;
        Scene scene({record("a", 100, 112, 10), fresh});
        QVERIFY(scene.shown("variantCard"));
        ThemeModeNotifier& mode = scene.workspace.container.themeModeProvider();
        // The button that opens each, the dialog, an item of it that comes to rest once the
        // dialog has opened, and the fills its title draws: none but the new price's orange
        // "NP" mark, as on its card.
        const std::tuple<const char*, const char*, const char*, QStringList> dialogs[] = {
            {"variantEditButton", "variantApprovalDialog", "approvedQuantityConfirm", {}},
            {"variantNewPriceButton", "variantNewPriceDialog", "newPriceConfirm", {"#fff57c00"}}};
        bool allRead = true;
        for (const auto& [button, name, inside, fills] : dialogs) {
            scene.clickAtRest(button);
            QObject* dialog = scene.driver->window()->findChild<QObject*>(name);
            QVERIFY2(dialog != nullptr, name);
            QTRY_VERIFY(dialog->property("opened").toBool());
            DialogReading reading(*scene.driver, mode, QString::fromLatin1(inside));
            reading.look(QString::fromLatin1(name));
            allRead = reading.allRead() && allRead;
            QCOMPARE(titleFills(dialog), fills);
            QTest::keyClick(scene.driver->window(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->property("visible").toBool());
        }
        QVERIFY2(allRead, "texts too faint: see above");
    }

    // As a page of its own: its bar carries the snapshot and the new price, and no reset.
    void pageFormHasItsBar() {
        Scene scene({record("a", 1, 1, 10)}, false);
        QVERIFY(scene.shown("variantBarSnapshotButton"));
        QVERIFY(scene.driver->find("variantBarNewPriceButton") != nullptr);
        QVERIFY(scene.driver->find("variantSnapshotButton") == nullptr);
        QVERIFY(scene.driver->find("variantResetButton") == nullptr);
        QVERIFY(scene.shown("variantCard"));
    }

    // Pictures for a look, only when QB_VIEW_SHOTS names a folder: the screen with records at a
    // tablet's and a phone's size, light and dark, and its two dialogs.
    void shotsForALook() {
        const QString dir = QString::fromLocal8Bit(qgetenv("QB_VIEW_SHOTS"));
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        VariantRecord fresh = record("np", 0, 2, 50);
        fresh.description = QStringLiteral("Pompa di sollevamento");
        fresh.isNewPrice = true;
        fresh.justificationNote = QStringLiteral("Falda più alta del previsto");
        Scene scene(
            {record("a", 100, 112, 10), record("b", 10, 10, 5), record("c", 10, 8, 5), fresh});
        QVERIFY(scene.shown("variantCard"));
        QTRY_VERIFY(scene.driver->find("variantSummaryBar") != nullptr);
        const auto grab = [&](const QString& name) {
            QVERIFY(scene.driver->window()->grabWindow().save(dir + u'/' + name + u".png"_qs));
        };
        for (const bool dark : {false, true}) {
            if (dark) {
                scene.workspace.container.themeModeProvider().setDark();
            } else {
                scene.workspace.container.themeModeProvider().setLight();
            }
            const QString theme = dark ? u"dark"_qs : u"light"_qs;
            for (const QSize size : {QSize(834, 1112), QSize(390, 844)}) {
                scene.driver->window()->resize(size);
                QVERIFY(atRest(scene.driver->find("variantSummaryBar")));
                QTest::qWait(200); // pictures only: the resized layout is drawn
                grab(QStringLiteral("variants_%1x%2_%3")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(theme));
            }
            scene.clickAtRest("variantEditButton");
            QVERIFY(atRest(scene.driver->find("approvedQuantityConfirm")));
            grab(u"variants_approval_"_qs + theme);
            QTest::keyClick(scene.driver->window(), Qt::Key_Escape);
            QTRY_VERIFY(scene.driver->find("approvedQuantityConfirm") == nullptr);
            scene.clickAtRest("variantNewPriceButton");
            QVERIFY(atRest(scene.driver->find("newPriceConfirm")));
            grab(u"variants_new_price_"_qs + theme);
            QTest::keyClick(scene.driver->window(), Qt::Key_Escape);
            QTRY_VERIFY(scene.driver->find("newPriceConfirm") == nullptr);
        }
    }
};

QTEST_MAIN(TestVariantViews)
#include "tst_variant_views.moc"
