#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/contrast_audit.h"
#include "support/dialog_reading.h"
#include "support/fake_platform.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

using namespace SheetTesting;

namespace {

// The sheet in a window with the application window's colours.
const char* const sheetScene = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Controls.Material
    import Quillbrook.App
    ApplicationWindow {
        width: 900; height: 700; visible: true
        color: AppTheme.current.scaffold
        Material.theme: AppTheme.dark ? Material.Dark : Material.Light
        Material.primary: AppTheme.current.primary
        Material.accent: AppTheme.current.primary
        Material.background: AppTheme.current.scaffold
        Material.foreground: AppTheme.current.strongText
        property alias table: table
        ComputationTable { id: table; anchors.fill: parent }
        SnackBarHost { anchors.fill: parent }
    })";

/// The sheet view in a window over a workspace's sheet, with the toolbar's menu, its dialogs
/// and the picker, driven by mouse and keys.
struct ActionsView {
    explicit ActionsView(Workspace& w)
        : workspace(w) {
        w.container.replacePlatform({.desktopOpener = opener});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(sheetScene, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            qWarning() << component.errorString();
        }
    }

    bool shown() {
        return window && QTest::qWaitForWindowExposed(window.get()) && waitUntil([this] {
                   return find(QStringLiteral("sheetList")) != nullptr || model()->count() == 0;
               }) &&
               waitUntil([this] {
                   return model()->count() == workspace.settledSheet().state().rows.size();
               });
    }

    QQuickItem* table() const { return window->property("table").value<QQuickItem*>(); }
    QObject* controller() const { return table()->property("controller").value<QObject*>(); }
    SheetRowsModel* model() const {
        return controller()->property("rows").value<SheetRowsModel*>();
    }
    ComputationNotifier& sheet() const { return workspace.container.computationNotifierProvider(); }
    SnackBarHelper& snacks() const { return workspace.container.snackBarHelperProvider(); }
    QQuickItem* find(const QString& name) const {
        return RootWindowDriver::findIn(window->contentItem(), name);
    }
    QPoint centre(QQuickItem* item) const { return RootWindowDriver::centre(item); }
    void click(QQuickItem* item) const {
        QVERIFY2(item != nullptr, "nothing to click");
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(item));
    }
    void click(const QString& name) const {
        QQuickItem* item = nullptr;
        QTRY_VERIFY2((item = find(name)) != nullptr, qPrintable(name));
        click(item);
    }
    /// Opens the sheet's menu and chooses the entry of that value.
    void choose(const QString& value) const {
        click(QStringLiteral("sheetMenu"));
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = find(QStringLiteral("sheetMenuItem_") + value)) != nullptr &&
                    entry->height() > 0);
        // Past the menu's opening transition, so the entry stands where it is drawn.
        QTRY_VERIFY(entry->property("menu").value<QObject*>()->property("opened").toBool());
        MenuDriver::scrollIntoView(entry);
        click(entry);
    }
    /// The picker open, its items listed.
    QQuickItem* openPicker() const {
        choose(QStringLiteral("price_list"));
        QQuickItem* tile = nullptr;
        const auto firstTile = [&] {
            QQuickItem* items = find(QStringLiteral("pickerItems"));
            if (items != nullptr) {
                QMetaObject::invokeMethod(items, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, tile),
                                          Q_ARG(int, 0));
            }
            return tile;
        };
        [&] {
            QTRY_VERIFY(firstTile() != nullptr);
            QObject* picker = window->findChild<QObject*>("priceListPicker");
            QTRY_VERIFY(picker->property("opened").toBool());
        }();
        return tile;
    }
    /// Opens the first row's new-zone dialog, as the last entry of its zone menu does; how the
    /// long menu scrolls to that entry is not what the callers look at.
    void openNewZone() const {
        QQuickItem* chip = find(QStringLiteral("zoneChip"));
        QVERIFY(chip != nullptr);
        QMetaObject::invokeMethod(chip->findChild<QObject*>("newZoneDialog"), "open");
    }
    /// The texts of the window too faint for where they stand, in both themes, and the fills
    /// the dialog's title area draws of its own (none where the title stands on the dialog's
    /// surface, as in the application's other dialogs), each marked with the dialog's name and
    /// the state it is in.
    QStringList faults(QObject* dialog, const QString& state = {}) const {
        const QString name = dialog->objectName() + state + u": "_qs;
        QStringList found;
        ThemeModeNotifier& mode = workspace.container.themeModeProvider();
        for (const QString& fault : ContrastAudit::faultsInBothThemes(mode, window.get())) {
            found << name + fault;
        }
        for (const QString& fill : titleFills(dialog)) {
            found << name + u"a title band of "_qs + fill;
        }
        return found;
    }
    /// Pictures of the window at the phone's, the tablet's and the desktop's sizes, light and
    /// dark, as "<folder>/<name>_390x844_light.png" and so on.
    void saveShots(const QString& folder, const QString& name,
                   const std::function<void()>& show) const {
        for (const bool dark : {false, true}) {
            if (dark) {
                workspace.container.themeModeProvider().setDark();
            } else {
                workspace.container.themeModeProvider().setLight();
            }
            for (const QSize size : {QSize(390, 844), QSize(834, 1112), QSize(1440, 900)}) {
                window->resize(size);
                QTest::qWait(300);
                show();
                QTest::qWait(500);
                window->grabWindow().save(QStringLiteral("%1/%2_%3x%4_%5.png")
                                              .arg(folder, name)
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(dark ? u"dark" : u"light"));
                // Ends a drag, then closes what the picture opened.
                QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
                for (int close = 0; close < 2; ++close) {
                    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint(size.width() / 2, 26));
                    QTest::qWait(400);
                }
            }
        }
    }

    Workspace& workspace;
    std::shared_ptr<FakeDesktopOpener> opener = std::make_shared<FakeDesktopOpener>();
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

QList<ComputationRow> walls(int count) {
    QList<ComputationRow> rows = numbered(count);
    for (int i = 0; i < count; ++i) {
        rows[i].description = QStringLiteral("%1 %2").arg(i % 2 == 0 ? "Wall" : "Slab").arg(i + 1);
        rows[i].unitPrice = 10.0 * (i + 1);
    }
    return rows;
}

} // namespace

// The sheet's toolbar, menu, picker, drops and dialogs offscreen, as a user drives them.
class TestSheetActionsView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // From 500 pixels of its own width the toolbar is wide, with the modules button and the
    // sort by zone; below it is compact, without them.
    void toolbarForms_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("499") << 499 << false;
        QTest::newRow("500") << 500 << true;
    }
    void toolbarForms() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        Workspace w;
        w.seedRows(walls(2));
        ActionsView view(w);
        QVERIFY(view.shown());
        view.window->resize(width, 700);
        QTRY_COMPARE(view.table()->width(), double(width));
        QTRY_VERIFY(view.find(wide ? "sheetToolbarWide" : "sheetToolbarCompact") != nullptr);
        QCOMPARE(view.find("sheetModules") != nullptr, wide);
        QCOMPARE(view.find("sheetAdd") != nullptr, wide);
        QCOMPARE(view.find("sheetAddCompact") != nullptr, !wide);
        view.click("sheetMenu");
        QTRY_VERIFY(view.find("sheetMenuItem_sort_section") != nullptr);
        QCOMPARE(view.find("sheetMenuItem_sort_zone") != nullptr, wide);
        // The menu fits the window and shows its longest entry whole.
        QQuickItem* entry = view.find("sheetMenuItem_paste_elenco");
        QTRY_VERIFY(entry->width() >= entry->implicitWidth());
        const QPointF left = entry->mapToScene(QPointF(0, 0));
        QVERIFY(left.x() >= 0 && left.x() + entry->width() <= width);
    }

    // Three taps on the picker give three rows and "+3"; the picker stays open.
    void threeTaps() {
        Workspace w;
        ActionsView view(w);
        QVERIFY(view.shown());
        QQuickItem* tile = view.openPicker();
        for (int tap = 1; tap <= 3; ++tap) {
            view.click(tile);
            QTRY_COMPARE(view.sheet().state().rows.size(), tap);
            QTRY_COMPARE(view.find("pickerInsertedBadge")->property("text").toString(),
                         QStringLiteral("+%1").arg(tap));
        }
        QVERIFY(view.snacks().message().startsWith(u"✓ "_qs));
        view.click("pickerClose");
        QTRY_VERIFY(view.find("pickerItemTile") == nullptr);
        AppWorkspace::settle(view.sheet());
    }

    // An item dragged from the picker onto a scrolled, searched sheet lands before the row the
    // indicator marks.
    void dragOntoTheSheet() {
        Workspace w;
        w.seedRows(walls(30));
        ActionsView view(w);
        QVERIFY(view.shown());
        view.window->resize(1100, 700);
        QMetaObject::invokeMethod(view.controller(), "setSearchQuery", Q_ARG(QString, "wall"));
        QTRY_COMPARE(view.model()->count(), 15);
        QQuickItem* list = view.find("sheetList");
        list->setProperty("contentY", 900.0);
        QTRY_VERIFY(list->property("contentY").toDouble() > 800);
        QQuickItem* tile = view.openPicker();
        // A row in the middle of the list, in its upper half.
        int target = -1;
        QQuickItem* block = nullptr;
        for (int row = 0; row < view.model()->count(); ++row) {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, block),
                                      Q_ARG(int, row));
            if (block != nullptr && block->mapToItem(list, QPointF(0, 0)).y() > 100) {
                target = row;
                break;
            }
        }
        QVERIFY(target > 0);
        const QString before = view.model()->rowIdAt(target);
        const int sheetPlace = view.model()->sheetIndexOf(target);
        const QPoint start = view.centre(tile);
        const QPoint end =
            block->mapToScene(QPointF(60, std::min(block->height() / 4, 20.0))).toPoint();
        QTest::mousePress(view.window.get(), Qt::LeftButton, Qt::NoModifier, start);
        QTRY_VERIFY(view.find("pickerDragCard") != nullptr);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(view.window.get(), start + (end - start) * step / 10);
        }
        QTRY_COMPARE(view.model()->dropSlot(), target);
        // Where the new row lands, before the grouping moves it into its section.
        ComputationNotifier& sheet = view.sheet();
        qsizetype landedAt = -1;
        QString landedBefore;
        connect(&sheet, &StateNotifierBase::changed, view.window.get(), [&] {
            const SharedRowList& shown = sheet.state().rows;
            if (landedAt < 0 && shown.size() == 31) {
                for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
                    if (!shown.fieldsAt(i).priceListItemId.value_or(QString()).isEmpty()) {
                        landedAt = i;
                        landedBefore = shown.fieldsAt(i + 1).id;
                    }
                }
            }
        });
        QTest::mouseRelease(view.window.get(), Qt::LeftButton, Qt::NoModifier, end);
        QTRY_COMPARE(view.sheet().state().rows.size(), 31);
        QCOMPARE(view.model()->dropSlot(), -1);
        const PriceListItem item = w.container.priceListNotifierProvider().state().items.first();
        QTRY_VERIFY(view.snacks().message() == u"Ajouté : "_qs + item.displayName());
        AppWorkspace::settle(view.sheet());
        // The new row lands where the indicator was, before the marked row; the grouping then
        // puts it in its section, ahead of the rows without one.
        QCOMPARE(landedAt, qsizetype(sheetPlace));
        QCOMPARE(landedBefore, before);
        const ComputationRow first = view.sheet().state().rows.first();
        QCOMPARE(first.priceListItemId, std::optional(item.id));
        QVERIFY(!first.sectionName.isEmpty());
    }

    // The PDF export writes the dated file into the documents folder and says its size.
    void pdfExport() {
        Workspace w;
        w.seedRows(walls(3));
        ProjectConfigNotifier& project = w.container.projectConfigNotifierProvider();
        ProjectConfig config = project.state().config;
        config.clientName = QStringLiteral("Société Générale");
        QVERIFY(syncAwait(project.updateConfig(config)));
        ActionsView view(w);
        QVERIFY(view.shown());
        view.choose("pdf");
        const QString name = QStringLiteral("Quillbrook_Société_Générale_%1.pdf")
                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        const QString path = QDir(w.folder.folders()->documentsPath()).filePath(name);
        QTRY_VERIFY(QFileInfo::exists(path));
        QTRY_VERIFY(view.snacks().message().endsWith(u": "_qs + name));
        const QString size = QString::number(QFileInfo(path).size() / 1024.0, 'f', 1);
        QVERIFY2(view.snacks().message().contains(size), qPrintable(view.snacks().message()));
        // Once the message has faded in.
        QTRY_COMPARE(view.find("snackBar")->opacity(), 1.0);
        view.click("snackBarAction");
        QTRY_COMPARE(view.opener->opened.size(), 1);
        QCOMPARE(view.opener->opened[0].toLocalFile(), path);
    }

    // Clear All asks first; only the red button clears, and the undo brings the rows back.
    void clearAllThenUndo() {
        Workspace w;
        w.seedRows(walls(3));
        ActionsView view(w);
        QVERIFY(view.shown());
        QObject* dialog = view.window->findChild<QObject*>("clearAllDialog");
        view.choose("clear");
        QTRY_VERIFY(dialog->property("opened").toBool());
        view.click("sheetDialogCancel");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(view.sheet().state().rows.size(), 3);
        view.choose("clear");
        QTRY_VERIFY(dialog->property("opened").toBool());
        view.click("sheetDialogConfirm");
        QTRY_COMPARE(view.sheet().state().rows.size(), 0);
        view.click("sheetUndo");
        QTRY_COMPARE(view.sheet().state().rows.size(), 3);
        AppWorkspace::settle(view.sheet());
    }

    // A margin that would take the grand total past the largest amount the sheet admits is
    // refused in the dialog, in red, and the former margin stays; one that fits is taken.
    void percentPastTheLargestTotalIsRefused() {
        Workspace w;
        QList<ComputationRow> rows = walls(1);
        rows[0].manualQuantity = 1.0;
        rows[0].unitPrice = 8e13;
        w.seedRows(rows);
        ActionsView view(w);
        QVERIFY(view.shown());
        const auto confirm = [&view](const QString& typed) {
            QQuickItem* margin = nullptr;
            QTRY_VERIFY((margin = view.find("marginFieldInput")) != nullptr && margin->isVisible());
            margin->setProperty("text", typed);
            QQuickItem* button = view.find("percentConfirm");
            QVERIFY(RootWindowDriver::waitAtRest(button));
            view.click(button);
        };
        view.click("percentChip");
        confirm(QStringLiteral("12.6"));
        QQuickItem* refusal = nullptr;
        QTRY_VERIFY((refusal = view.find("percentRefusal")) != nullptr && refusal->isVisible());
        QCOMPARE(refusal->property("text").toString(),
                 w.container.trProvider().lookup(u"rowFiguresTooLarge"));
        // Drawn in the failures' red.
        const QColor drawn = refusal->property("color").value<QColor>();
        QVERIFY2(drawn.red() > 150 && drawn.red() > 2 * drawn.green() &&
                     drawn.red() > 2 * drawn.blue(),
                 qPrintable(drawn.name()));
        QVERIFY(view.find("marginFieldInput")->isVisible());
        QCOMPARE(w.container.marginPercentProvider().state(), 0.0);
        confirm(QStringLiteral("12.5"));
        QTRY_COMPARE(w.container.marginPercentProvider().state(), 12.5);
        QTRY_VERIFY(view.find("marginFieldInput") == nullptr ||
                    !view.find("marginFieldInput")->isVisible());
    }

    // The sheet's dialogs read in both themes, their titles on the dialog's own surface as the
    // application's other dialogs have them: the template dialogs from the menu, a new zone
    // from a row's zone chip, and the margin and tax from the total's chip, also with a
    // refused percent.
    void dialogsRead() {
        Workspace w;
        w.seedRows(walls(3));
        QVERIFY(syncAwait(w.container.computationNotifierProvider().saveAsTemplate("Walls")));
        ActionsView view(w);
        QVERIFY(view.shown());
        const auto fromMenu = [&](const char* entry) {
            return [&view, entry] { view.choose(entry); };
        };
        const auto refusedPercent = [&] {
            view.click("percentChip");
            QQuickItem* margin = nullptr;
            QTRY_VERIFY((margin = view.find("marginFieldInput")) != nullptr &&
                        margin->hasActiveFocus());
            QTest::keyClick(view.window.get(), Qt::Key_X);
            QTRY_COMPARE(margin->property("text").toString(), u"x"_qs);
        };
        const std::tuple<const char*, const char*, std::function<void()>> dialogs[] = {
            {"saveTemplateDialog", "", fromMenu("save_template")},
            {"loadTemplateDialog", "", fromMenu("load_template")},
            {"newZoneDialog", "", [&] { view.openNewZone(); }},
            {"percentageDialog", "", [&] { view.click("percentChip"); }},
            {"percentageDialog", " with a refused percent", refusedPercent},
        };
        // The dialog opened, of those of the name: each row's card, which the window does not
        // own, has a dialog of its own.
        const auto shownDialog = [&](const char* name) {
            QList<QQuickItem*> items{view.window->contentItem()};
            while (!items.isEmpty()) {
                QQuickItem* item = items.takeLast();
                for (QObject* dialog : item->findChildren<QObject*>(name)) {
                    if (dialog->property("visible").toBool()) {
                        return dialog;
                    }
                }
                items += item->childItems();
            }
            return static_cast<QObject*>(nullptr);
        };
        QStringList faults;
        for (const auto& [name, state, open] : dialogs) {
            open();
            QObject* dialog = nullptr;
            QTRY_VERIFY2((dialog = shownDialog(name)) != nullptr, name);
            QTRY_VERIFY2(dialog->property("opened").toBool(), name);
            faults += view.faults(dialog, QString::fromLatin1(state));
            QTest::keyClick(view.window.get(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->property("visible").toBool());
        }
        for (const QString& fault : std::as_const(faults)) {
            qInfo().noquote() << fault;
        }
        QVERIFY2(faults.isEmpty(), "texts too faint or a title band: see above");
    }

    void shotsForALook() {
        const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^$")));
        Workspace w;
        w.seedRows(walls(12));
        ActionsView view(w);
        QVERIFY(view.shown());
        const QString folder = QString::fromLocal8Bit(dir);
        view.saveShots(folder, "menu", [&] { view.click("sheetMenu"); });
        view.saveShots(folder, "picker", [&] { view.openPicker(); });
        view.saveShots(folder, "save_template", [&] { view.choose("save_template"); });
        view.saveShots(folder, "clear_all", [&] { view.choose("clear"); });
        view.saveShots(folder, "percentage", [&] { view.click("percentChip"); });
        view.saveShots(folder, "new_zone", [&] { view.openNewZone(); });
        QVERIFY(syncAwait(w.container.computationNotifierProvider().saveAsTemplate("Walls")));
        view.saveShots(folder, "load_template", [&] { view.choose("load_template"); });
        view.saveShots(folder, "drag", [&] {
            QQuickItem* tile = view.openPicker();
            QQuickItem* list = view.find("sheetList");
            const QPoint start = view.centre(tile);
            const QPoint end = list->mapToScene(QPointF(80, 150)).toPoint();
            QTest::mousePress(view.window.get(), Qt::LeftButton, Qt::NoModifier, start);
            QTest::qWait(400);
            for (int step = 1; step <= 10; ++step) {
                QTest::mouseMove(view.window.get(), start + (end - start) * step / 10);
            }
        });
        // Desktop files hovering over the list: the drop region's border.
        QQuickItem* dropArea = view.find("sheetDropArea");
        QVERIFY(dropArea != nullptr);
        view.saveShots(folder, "file_hover", [&] { dropArea->setProperty("fileHovering", true); });
        dropArea->setProperty("fileHovering", false);
        AppWorkspace::settle(view.sheet());
    }
};

QTEST_MAIN(TestSheetActionsView)
#include "tst_sheet_actions_view.moc"
