#include "core/utils/number_formatter.h"
#include "data/repositories/sal_repository_impl.h"
#include "presentation/models/row_field_texts.h"
#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/photo_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/fake_platform.h"
#include "support/menu_driver.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)
Q_DECLARE_METATYPE(ComputationRow)

using namespace SheetTesting;

namespace {

/// The sheet view alone in a window over a workspace's sheet, driven by mouse and keys.
struct SheetView {
    explicit SheetView(Workspace& w)
        : workspace(w) {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Controls.Material
            import Quillbrook.App
            ApplicationWindow {
                width: 900; height: 700; visible: true
                color: AppTheme.current.scaffold
                Material.theme: AppTheme.dark ? Material.Dark : Material.Light
                Material.foreground: AppTheme.current.strongText
                property alias table: table
                ComputationTable { id: table; anchors.fill: parent }
                SnackBarHost { anchors.fill: parent }
            })",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            qWarning() << component.errorString();
        }
    }

    bool shown() {
        return window && QTest::qWaitForWindowExposed(window.get()) && waitUntil([this] {
                   return list() != nullptr &&
                          model()->count() == workspace.settledSheet().state().rows.size() &&
                          (model()->count() == 0 || inRow(0, QStringLiteral("rowCard")) != nullptr);
               });
    }

    QQuickItem* table() const { return window->property("table").value<QQuickItem*>(); }
    QObject* controller() const { return table()->property("controller").value<QObject*>(); }
    SheetRowsModel* model() const {
        return controller()->property("rows").value<SheetRowsModel*>();
    }
    QQuickItem* list() const { return find(QStringLiteral("sheetList")); }
    ComputationNotifier& sheet() const { return workspace.container.computationNotifierProvider(); }

    QQuickItem* find(const QString& name, QQuickItem* below = nullptr) const {
        return RootWindowDriver::findIn(below != nullptr ? below : window->contentItem(), name);
    }
    /// The card's item of the given name in the shown row.
    QQuickItem* inRow(int row, const QString& name) const {
        QQuickItem* block = nullptr;
        QMetaObject::invokeMethod(list(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, block),
                                  Q_ARG(int, row));
        return block != nullptr ? RootWindowDriver::findIn(block, name) : nullptr;
    }
    /// The row's item of the given name once the sheet and its list rest, or none: no change
    /// or sort of the sheet running, the list not moving, and the item whole inside the list,
    /// in the same place over two looks.
    QQuickItem* restingInRow(int row, const QString& name) const {
        AppWorkspace::settle(sheet());
        return RootWindowDriver::restingIn(
            [&]() -> QQuickItem* {
                QQuickItem* item = inRow(row, name);
                const bool still = !controller()->property("arranging").toBool() &&
                                   !sheet().isBusy() && !list()->property("moving").toBool();
                return still && wholeInView(item) ? item : nullptr;
            },
            10'000);
    }
    /// What lies under the middle of the item, topmost first, and where the list stands: for
    /// a press that did nothing.
    QString pressReport(QQuickItem* item) const {
        const QPointF at = centre(item);
        QStringList under;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* up) {
            if (!up->isVisible()) {
                return;
            }
            const QList<QQuickItem*> children = up->childItems();
            for (auto it = children.crbegin(); it != children.crend(); ++it) {
                look(*it);
            }
            if (up->contains(up->mapFromScene(at)) && up->acceptedMouseButtons() != Qt::NoButton) {
                under.append(QString::fromLatin1(up->metaObject()->className()) + u' ' +
                             up->objectName() + (up->isEnabled() ? u""_qs : u" (disabled)"_qs));
            }
        };
        look(window->contentItem());
        return QStringList{QStringLiteral("taking presses at %1,%2: ").arg(at.x()).arg(at.y()) +
                               under.join(u", "),
                           QStringLiteral("list moving %1, keeping to its end %2")
                               .arg(list()->property("moving").toBool())
                               .arg(list()->property("keepsEnd").toBool()),
                           placeOfLastRow()}
            .join(u"; ");
    }
    /// Where the list stands and where its last row's card lies, for a failure's message.
    QString placeOfLastRow() const {
        QQuickItem* card = inRow(model()->count() - 1, QStringLiteral("rowCard"));
        const QRectF place =
            card != nullptr
                ? card->mapRectToItem(list(), QRectF(0, 0, card->width(), card->height()))
                : QRectF();
        return QStringLiteral("list: contentY %1, originY %2, contentHeight %3, height %4; last "
                              "card: %5 at %6..%7")
            .arg(list()->property("contentY").toDouble())
            .arg(list()->property("originY").toDouble())
            .arg(list()->property("contentHeight").toDouble())
            .arg(list()->height())
            .arg(card != nullptr ? u"built"_qs : u"not built"_qs)
            .arg(place.top())
            .arg(place.bottom());
    }
    /// Whether the item lies whole inside the list's viewport.
    bool wholeInView(QQuickItem* item) const {
        if (item == nullptr || !item->isVisible()) {
            return false;
        }
        const QRectF shown =
            item->mapRectToItem(list(), QRectF(0, 0, item->width(), item->height()));
        return shown.top() >= -0.5 && shown.bottom() <= list()->height() + 0.5;
    }
    /// What holds the focus and where the item stands, for a failed click into a field.
    QString focusReport(QQuickItem* item) const {
        const QQuickItem* focused = window->activeFocusItem();
        return QStringLiteral("focus on %1; field %2 at %3,%4")
            .arg(focused != nullptr ? focused->objectName() + u' ' +
                                          QString::fromLatin1(focused->metaObject()->className())
                                    : u"nothing"_qs)
            .arg(item == nullptr     ? u"not built"_qs
                 : item->isVisible() ? u"shown"_qs
                                     : u"hidden"_qs)
            .arg(item != nullptr ? centre(item).x() : -1)
            .arg(item != nullptr ? centre(item).y() : -1);
    }
    QPoint centre(QQuickItem* item) const { return RootWindowDriver::centre(item); }
    void click(QQuickItem* item) const {
        QVERIFY2(item != nullptr, "nothing to click");
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(item));
    }
    void click(const QString& name) const { click(find(name)); }
    /// Opens the sheet's menu and chooses the entry of that value.
    void choose(const QString& value) const {
        click(QStringLiteral("sheetMenu"));
        const QString name = QStringLiteral("sheetMenuItem_") + value;
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = find(name)) != nullptr && entry->height() > 0);
        MenuDriver::scrollIntoView(entry);
        click(entry);
    }
    void type(const QString& text) const {
        for (const QChar character : text) {
            QTest::keyClick(window.get(), character.toLatin1());
        }
    }
    /// Pictures of the window at a phone's and a desktop's width, light and dark, saved as
    /// "<folder>/<name>_390x844_light.png" and so on; gives whether all were saved.
    bool saveShots(const QString& folder, const QString& name) const {
        for (const bool dark : {false, true}) {
            if (dark) {
                workspace.container.themeModeProvider().setDark();
            } else {
                workspace.container.themeModeProvider().setLight();
            }
            for (const QSize size : {QSize(390, 844), QSize(1440, 900)}) {
                window->resize(size);
                QTest::qWait(500);
                const QString file = QStringLiteral("%1/%2_%3x%4_%5.png")
                                         .arg(folder, name)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(dark ? u"dark" : u"light");
                if (!window->grabWindow().save(file)) {
                    return false;
                }
            }
        }
        return true;
    }
    /// Opens the row's details and gives the item of the name inside them.
    QQuickItem* inDetails(int row, const QString& name) {
        if (inRow(row, QStringLiteral("rowDetailsEditor")) == nullptr) {
            click(inRow(row, QStringLiteral("detailsChip")));
        }
        QQuickItem* item = nullptr;
        [&] { QTRY_VERIFY((item = inRow(row, name)) != nullptr); }();
        return item;
    }
    /// Clicks into the field and waits for its focus.
    bool focus(QQuickItem* field) const {
        click(field);
        return waitUntil([field] { return field->hasActiveFocus(); });
    }
    /// The keypad of the row's open details.
    QObject* keypad(int row = 0) const {
        QQuickItem* details = inRow(row, QStringLiteral("rowDetailsEditor"));
        return details != nullptr
                   ? details->findChild<QObject*>(QStringLiteral("measurementKeypad"))
                   : nullptr;
    }
    void press(const QString& key) const { click(find(QStringLiteral("keypadKey_") + key)); }
    QStringList shownIds() const {
        QStringList ids;
        for (int row = 0; row < model()->count(); ++row) {
            ids.append(model()->rowIdAt(row));
        }
        return ids;
    }

    Workspace& workspace;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

QList<ComputationRow> describedRows(int count, const QStringList& sections = {}) {
    QList<ComputationRow> rows = numbered(count);
    for (int i = 0; i < count; ++i) {
        rows[i].description = QStringLiteral("Wall %1").arg(i + 1);
        if (!sections.isEmpty()) {
            rows[i].sectionName = sections.at(i % sections.size());
        }
    }
    return rows;
}

} // namespace

// The sheet view offscreen: adding, reordering, deleting and undoing as a user does.
class TestSheetView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // "+" on a sheet with rows: the new row shows at the end, the sheet sorts by section a
    // moment later, and the list then scrolls to its end.
    void addSortsLaterAndScrolls() {
        Workspace w;
        w.seedRows(describedRows(20, {"plumbing", "masonry"}));
        SheetView view(w);
        QVERIFY(view.shown());
        QCOMPARE(view.model()->rowIdAt(0), u"r1"_qs);
        bool sortedWhenAdded = true;
        connect(view.model(), &QAbstractItemModel::rowsInserted, this,
                [&] { sortedWhenAdded = view.model()->rowIdAt(0) != u"r1"_qs; });
        view.click("sheetAdd");
        QTRY_COMPARE(view.model()->sheetCount(), 21);
        QVERIFY(!sortedWhenAdded);
        // Masonry sorts before plumbing, then the row without a section.
        QTRY_COMPARE(view.model()->rowIdAt(0), u"r2"_qs);
        QCOMPARE(view.model()->rowIdAt(10), u"r1"_qs);
        // What the user sees: the last row's card whole inside the list's viewport, however the
        // list refines its estimated height while it lays the rows out.
        QTRY_VERIFY2(view.wholeInView(view.inRow(view.model()->count() - 1, "rowCard")),
                     qPrintable(view.placeOfLastRow()));
        QVERIFY(!view.wholeInView(view.inRow(0, "rowCard")));
        AppWorkspace::settle(view.sheet());
    }

    // The "#n" handle drags its row; dropped on the third row it takes that place.
    void reorderByHandle() {
        Workspace w;
        w.seedRows(describedRows(4));
        SheetView view(w);
        QVERIFY(view.shown());
        QQuickItem* handle = view.inRow(0, "rowHandle");
        QQuickItem* third = view.inRow(2, "rowCard");
        QVERIFY(handle != nullptr && third != nullptr);
        const QPoint from = view.centre(handle);
        const QPoint to(from.x(), view.centre(third).y());
        QTest::mousePress(view.window.get(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(view.window.get(), from + (to - from) * step / 5);
        }
        QTest::mouseRelease(view.window.get(), Qt::LeftButton, Qt::NoModifier, to);
        QTRY_COMPARE(view.shownIds(), (QStringList{"r2", "r3", "r1", "r4"}));
        AppWorkspace::settle(view.sheet());
        QCOMPARE(RowSamples::orderOf(w.storedRows(projectA)),
                 (QStringList{"r2:1", "r3:2", "r1:3", "r4:4"}));
    }

    // Undo in the delete message brings back the deleted row even after a later edit, which
    // stays.
    void deleteThenUndoAfterALaterEdit() {
        Workspace w;
        w.seedRows(describedRows(3));
        SheetView view(w);
        QVERIFY(view.shown());
        view.click(view.inRow(1, "rowMenu"));
        QTRY_VERIFY(view.find("rowDelete") != nullptr);
        view.click("rowDelete");
        QTRY_VERIFY(view.find("sheetDialogConfirm") != nullptr);
        view.click("sheetDialogConfirm");
        QTRY_COMPARE(view.shownIds(), (QStringList{"r1", "r3"}));
        SnackBarHelper& snack = w.container.snackBarHelperProvider();
        QTRY_COMPARE(snack.message(), u"Supprimer: Wall 2"_qs);
        QCOMPARE(snack.actionLabel(), u"Annuler"_qs);

        // The list closes the gap of the deleted row: the field is clicked once, at rest.
        QQuickItem* field = view.restingInRow(1, "descriptionField");
        QVERIFY2(field != nullptr, qPrintable(view.placeOfLastRow()));
        view.click(field);
        QTRY_VERIFY2(field->hasActiveFocus(),
                     qPrintable(view.focusReport(field) + u"; "_qs + view.pressReport(field)));
        view.type(QStringLiteral("!"));
        QTRY_COMPARE(view.sheet().state().rows[1].description, u"Wall 3!"_qs);
        snack.triggerAction();
        QTRY_COMPARE(view.shownIds(), (QStringList{"r1", "r2", "r3"}));
        AppWorkspace::settle(view.sheet());
        QCOMPARE(view.sheet().state().rows[2].description, u"Wall 3!"_qs);
        expectShownAsStored(w, view.sheet());
    }

    // While the sheet groups by section, each click of Undo takes back one change and Redo
    // stays on offer for what was undone: three rows added with "+", and a deleted row.
    void undoAndRedoWhileGrouping() {
        Workspace w;
        w.seedRows(describedRows(5, {"masonry"}));
        SheetView view(w);
        QVERIFY(view.shown());
        QQuickItem* undo = view.find(QStringLiteral("sheetUndo"));
        QQuickItem* redo = view.find(QStringLiteral("sheetRedo"));
        QVERIFY(undo != nullptr && redo != nullptr);
        const auto press = [&](QQuickItem* button) {
            AppWorkspace::settle(view.sheet());
            QTRY_VERIFY(button->isEnabled());
            view.click(button);
            AppWorkspace::settle(view.sheet());
        };
        for (int added = 6; added <= 8; ++added) {
            view.click("sheetAdd");
            QTRY_COMPARE(view.model()->sheetCount(), added);
            QTRY_VERIFY(!view.controller()->property("arranging").toBool());
        }
        const QList<std::pair<QQuickItem*, int>> presses{{undo, 7}, {undo, 6}, {redo, 7}};
        for (const auto& [button, rows] : presses) {
            press(button);
            QCOMPARE(view.model()->sheetCount(), rows);
        }
        QVERIFY(redo->isEnabled());
        press(undo);
        press(undo);
        QCOMPARE(view.model()->sheetCount(), 5);
        QVERIFY(!undo->isEnabled());

        // The list lays its cards out again after the undos: the row's menu button is pressed
        // once, at rest, and its menu opens.
        QQuickItem* menu = view.restingInRow(1, "rowMenu");
        QVERIFY2(menu != nullptr, qPrintable(view.placeOfLastRow()));
        QSignalSpy clicked(menu, SIGNAL(clicked()));
        view.click(menu);
        QTRY_VERIFY2(
            view.find("rowDelete") != nullptr,
            qPrintable(u"clicked %1 times; "_qs.arg(clicked.count()) + view.pressReport(menu)));
        view.click("rowDelete");
        QTRY_VERIFY(view.find("sheetDialogConfirm") != nullptr);
        view.click("sheetDialogConfirm");
        const QStringList four{"r1", "r3", "r4", "r5"};
        QTRY_COMPARE(view.shownIds(), four);
        press(undo);
        QCOMPARE(view.shownIds(), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
        QVERIFY(redo->isEnabled());
        press(redo);
        QCOMPARE(view.shownIds(), four);
        expectShownAsStored(w, view.sheet());
    }

    // A store that refuses a change is told on a French screen in French, naming its cause;
    // the technical text goes to the log only.
    void failureStripInTheUsersLanguage() {
        Workspace w;
        w.seedRows(describedRows(2));
        w.inspect().exec("CREATE TRIGGER busy BEFORE INSERT ON computation_rows "
                         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
        SheetView view(w);
        QVERIFY(view.shown());
        QVERIFY(view.find(QStringLiteral("sheetError")) == nullptr);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^A change of the sheet failed: .*database is "
                                                "locked"));
        view.click("sheetAdd");
        QQuickItem* strip = nullptr;
        QTRY_VERIFY((strip = view.find(QStringLiteral("sheetError"))) != nullptr);
        QCOMPARE(strip->property("text").toString(),
                 u"Le fichier de données est utilisé par un autre programme : fermez ce "
                 "programme et réessayez."_qs);
        w.container.languageNotifierProvider().setCode(QStringLiteral("it"));
        QTRY_COMPARE(strip->property("text").toString(),
                     u"Il file dei dati è in uso da un altro programma: chiudi quel programma e "
                     "riprova."_qs);

        // A refusal of the sheet's own is shown as it is worded, not as a failed save.
        ComputationRow huge = view.sheet().state().rows[0];
        huge.manualQuantity = 1e308;
        huge.unitPrice = 10.0;
        QVERIFY(!syncAwait(view.sheet().updateRow(huge)));
        QTRY_COMPARE(strip->property("text").toString(),
                     w.container.trProvider().lookup(u"rowFiguresTooLarge"));
        AppWorkspace::settle(view.sheet());
    }

    void bulkDelete() {
        Workspace w;
        w.seedRows(describedRows(4));
        SheetView view(w);
        QVERIFY(view.shown());
        view.choose("bulk");
        QTRY_VERIFY(view.find("selectionCount") != nullptr);
        for (const int row : {0, 2}) {
            QQuickItem* box = nullptr;
            QTRY_VERIFY((box = view.inRow(row, "rowSelect")) != nullptr && box->width() > 0 &&
                        box->x() >= 0);
            QVERIFY(RootWindowDriver::waitAtRest(box)); // the card lays its header out again
            view.click(view.inRow(row, "rowSelect"));
        }
        QTRY_COMPARE(view.find("selectionCount")->property("text").toString(),
                     u"2 sélectionné(s)"_qs);
        view.click("selectionDelete");
        QTRY_VERIFY(view.find("sheetDialogConfirm") != nullptr);
        view.click("sheetDialogConfirm");
        QTRY_COMPARE(view.shownIds(), (QStringList{"r2", "r4"}));
        QTRY_VERIFY(!view.controller()->property("selectionMode").toBool());
        AppWorkspace::settle(view.sheet());
        expectShownAsStored(w, view.sheet());
    }

    // A certified measurement's card shows its certificate and reads as locked: its figures
    // take no input, its notes still do, and neither its delete nor Clear All takes it away.
    void certifiedRowReadsAsLocked() {
        Workspace w;
        SalRepositoryImpl store(w.db);
        syncAwait(store.insert(Sal{.projectId = projectA, .salNumber = 1}));
        const qint64 key = syncAwait(store.insert(Sal{.projectId = projectA, .salNumber = 2}));
        QList<ComputationRow> rows = describedRows(2);
        rows[1].isAccounting = true;
        rows[1].salId = key;
        rows[1].unitPrice = 12.0;
        rows[1].length = 2.5;
        w.seedRows(rows);
        SheetView view(w);
        // Tall enough for the open details of the second card.
        view.window->resize(900, 1000);
        QVERIFY(view.shown());
        QTRY_COMPARE(view.inRow(1, "rowCertificateLabel")->property("text").toString(),
                     u"SAL 2"_qs);
        QVERIFY(view.inRow(1, "rowCertifiedMark") != nullptr);
        QCOMPARE(view.inRow(0, "rowCertifiedMark"), nullptr); // found only where it shows
        QVERIFY(view.inRow(1, "descriptionField")->property("readOnly").toBool());
        QVERIFY(!view.inRow(0, "descriptionField")->property("readOnly").toBool());
        QVERIFY(!view.inRow(1, "categoryChip")->isEnabled());
        QVERIFY(view.inRow(0, "categoryChip")->isEnabled());
        // Every figure reads as locked alike: the price and the quantity as the dimensions.
        for (const QString field : {"detailsMultiplier", "detailsLength", "detailsWidth",
                                    "detailsHeight", "detailsPrice", "detailsQuantity"}) {
            QVERIFY2(view.inDetails(1, field + "Input")->property("readOnly").toBool(),
                     qPrintable(field));
            QQuickItem* lock = view.inDetails(1, field + "Lock");
            QVERIFY2(lock != nullptr && lock->isVisible(), qPrintable(field));
        }
        QVERIFY(!view.inRow(1, "detailsKeypad")->isEnabled());

        // A press on a locked figure takes no focus, so nothing seems to take the typing.
        QQuickItem* price = view.inRow(1, "detailsPriceInput");
        view.click(price);
        QVERIFY(!price->hasActiveFocus());
        QQuickItem* length = view.inRow(1, "detailsLengthInput");
        view.click(length);
        QVERIFY(!length->hasActiveFocus());
        view.type(QStringLiteral("9"));
        QQuickItem* notes = view.inRow(1, "detailsNotes");
        QVERIFY(view.focus(notes));
        view.type(QStringLiteral("ok"));
        QTRY_COMPARE(view.sheet().state().rows[1].notes, u"ok"_qs);
        QCOMPARE(view.sheet().state().rows[1].length, std::optional(2.5));

        // Its delete asks nothing and says which certificate keeps it.
        SnackBarHelper& snack = w.container.snackBarHelperProvider();
        view.click(view.inRow(1, "rowMenu"));
        QTRY_VERIFY(view.find("rowDelete") != nullptr);
        view.click("rowDelete");
        QTRY_VERIFY(snack.message().contains(u"SAL 2"));
        QVERIFY(view.find("sheetDialogConfirm") == nullptr ||
                !view.find("sheetDialogConfirm")->isVisible());
        view.choose("clear");
        QTRY_VERIFY(view.find("sheetDialogConfirm") != nullptr &&
                    view.find("sheetDialogConfirm")->isVisible());
        view.click("sheetDialogConfirm");
        QTRY_COMPARE(view.shownIds(), (QStringList{"r2"}));
        QTRY_COMPARE(snack.message(), u"1 mesure certifiée a été conservée (SAL 2)."_qs);
        AppWorkspace::settle(view.sheet());
        expectShownAsStored(w, view.sheet());
        QCOMPARE(w.storedRows(projectA).constFirst().salId, std::optional(key));
    }

    // An undo shows in a field without the focus; a description that looks like markup shows
    // as typed.
    void fieldsShowTheRowAsItIs() {
        Workspace w;
        w.seedRows(describedRows(2));
        SheetView view(w);
        QVERIFY(view.shown());
        QQuickItem* field = view.inRow(0, "descriptionField");
        view.click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        view.type(QStringLiteral("ab"));
        QTRY_COMPARE(view.sheet().state().rows[0].description, u"Wall 1ab"_qs);
        field->setFocus(false);
        view.window->contentItem()->forceActiveFocus();
        QTRY_VERIFY(!field->hasActiveFocus());
        view.click("sheetUndo");
        QTRY_COMPARE(field->property("text").toString(), u"Wall 1a"_qs);

        const QString markup = QStringLiteral("<b>x</b><img src=file:///etc/passwd>");
        ComputationRow row = view.sheet().state().rows[1];
        row.description = markup;
        QVERIFY(syncAwait(view.sheet().updateRow(row)));
        QTRY_COMPARE(view.inRow(1, "descriptionField")->property("text").toString(), markup);
        view.click(view.inRow(1, "rowMenu"));
        QTRY_VERIFY(view.find("rowDelete") != nullptr);
        view.click("rowDelete");
        QTRY_VERIFY(view.find("sheetDialogConfirm") != nullptr);
        QObject* dialog = view.table()->findChild<QObject*>(QStringLiteral("deleteRowDialog"));
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->property("message").toString().contains(markup));
        auto* message =
            qobject_cast<QQuickItem*>(dialog->property("contentItem").value<QObject*>());
        QCOMPARE(message->property("textFormat").toInt(), int(Qt::PlainText));
        view.click("sheetDialogCancel");
        AppWorkspace::settle(view.sheet());
    }

    // A category is chosen through the card's chip, as a user does: the chip's menu offers the
    // three categories, the chosen one is stored, and the card shows it (a custom note with its
    // note field); the other row keeps its own.
    void categoryChosenThroughTheChip() {
        Workspace w;
        w.seedRows(describedRows(2));
        SheetView view(w);
        QVERIFY(view.shown());
        QVERIFY(view.inRow(1, "customNoteField") == nullptr);
        QQuickItem* chip = view.restingInRow(1, "categoryChip");
        QVERIFY(chip != nullptr);
        view.click(chip);
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = view.find("categoryChoice_custom_note")) != nullptr);
        QVERIFY(view.find("categoryChoice_demolition") != nullptr);
        QVERIFY(view.find("categoryChoice_new_construction") != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(entry));
        const QString label = entry->property("text").toString();
        view.click(entry);
        QTRY_VERIFY(view.sheet().state().rows[1].category == CategoryType::customNote);
        AppWorkspace::settle(view.sheet());
        QVERIFY(view.sheet().state().rows[0].category == CategoryType::newConstruction);
        QTRY_COMPARE(view.inRow(1, "categoryChip")->property("text").toString(), label);
        QTRY_VERIFY(view.inRow(1, "customNoteField") != nullptr);
        QVERIFY(view.inRow(0, "customNoteField") == nullptr);
        expectShownAsStored(w, view.sheet());
    }

    // A row's details: a dimension typed with a comma shows with it once left and plainly once
    // entered again, a multiplier may deduct, and a typed quantity dims and blocks the
    // dimension line until it is emptied.
    void detailsFieldsFormatAndGiveWay() {
        Workspace w;
        w.seedRows(describedRows(1));
        SheetView view(w);
        QVERIFY(view.shown());
        QQuickItem* length = view.inDetails(0, "detailsLengthInput");
        QVERIFY(length != nullptr);
        // An open figure shows no lock (found only where it shows).
        QCOMPARE(view.inRow(0, "detailsPriceLock"), nullptr);
        QCOMPARE(view.inRow(0, "detailsLengthLock"), nullptr);
        QVERIFY(view.focus(length));
        view.type(QStringLiteral("2,5"));
        QTRY_COMPARE(view.sheet().state().rows[0].length, std::optional(2.5));
        QQuickItem* multiplier = view.inRow(0, "detailsMultiplierInput");
        QVERIFY(view.focus(multiplier));
        QTRY_COMPARE(length->property("text").toString(), u"2,5"_qs);
        view.type(QStringLiteral("-2"));
        QTRY_COMPARE(view.sheet().state().rows[0].multiplier, -2.0);
        QVERIFY(view.focus(length));
        QCOMPARE(length->property("text").toString(), u"2.5"_qs);
        QCOMPARE(length->property("cursorPosition").toInt(), 3);

        QQuickItem* quantity = view.inRow(0, "detailsQuantityInput");
        QCOMPARE(quantity->property("placeholderText").toString(), u"-5,00"_qs);
        QVERIFY(view.focus(quantity));
        view.type(QStringLiteral("12"));
        QTRY_COMPARE(view.sheet().state().rows[0].manualQuantity, std::optional(12.0));
        QQuickItem* line = view.inRow(0, "detailsDimensions");
        QCOMPARE(line->opacity(), 0.3);
        QVERIFY(!line->isEnabled());
        view.click(length);
        QCoreApplication::processEvents(); // a focus taken by the click would show by now
        QVERIFY(quantity->hasActiveFocus());
        QTest::keyClick(view.window.get(), Qt::Key_Backspace);
        QTest::keyClick(view.window.get(), Qt::Key_Backspace);
        QTRY_COMPARE(view.sheet().state().rows[0].manualQuantity, std::nullopt);
        QVERIFY(line->isEnabled());
        QCOMPARE(line->opacity(), 1.0);
        AppWorkspace::settle(view.sheet());
        const ComputationRow stored = w.storedRows(projectA).constFirst();
        QCOMPARE(stored.length, std::optional(2.5));
        QCOMPARE(stored.multiplier, -2.0);
        QCOMPARE(stored.manualQuantity, std::nullopt);
    }

    // The keypad opens on the row's dimensions; its confirmed factors become the length and the
    // width, and the height stays as it was.
    void keypadFillsTheDimensions() {
        Workspace w;
        QList<ComputationRow> rows = describedRows(1);
        rows[0].length = 2.5;
        rows[0].width = 3.0;
        w.seedRows(rows);
        SheetView view(w);
        QVERIFY(view.shown());
        view.click(view.inDetails(0, "detailsKeypad"));
        QTRY_VERIFY(view.keypad() != nullptr &&
                    view.keypad()->property("position").toDouble() == 1.0);
        QCOMPARE(view.find("keypadExpression")->property("text").toString(), u"2.5 × 3"_qs);
        for (const char* key : {"clear", "4", "times", "5", "confirm"}) {
            view.press(QString::fromLatin1(key));
        }
        QTRY_COMPARE(view.sheet().state().rows[0].length, std::optional(4.0));
        AppWorkspace::settle(view.sheet());
        const ComputationRow stored = w.storedRows(projectA).constFirst();
        QCOMPARE(stored.length, std::optional(4.0));
        QCOMPARE(stored.width, std::optional(5.0));
        QCOMPARE(stored.height, std::nullopt);
        QTRY_COMPARE(view.inRow(0, "detailsWidthInput")->property("text").toString(), u"5"_qs);
        QTRY_VERIFY(!view.keypad()->property("visible").toBool());
    }

    void typedFigureIsStoredWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<ComputationRow>("start");
        QTest::addColumn<int>("keys");
        // How many of the nines the sheet takes before the figure passes its bound.
        QTest::addColumn<int>("admitted");
        QTest::addColumn<QString>("kept");
        ComputationRow row = RowSamples::bareRow(u"r1"_qs, projectA, 1);
        // Ten of a unit: a price of thirteen nines takes the amount past its bound.
        QTest::newRow("price") << u"detailsPrice"_qs << u"Prix unitaire"_qs
                               << row.copyWith({.length = 10.0}) << 14 << 12
                               << u"999.999.999.999,00 EUR"_qs;
        QTest::newRow("length") << u"detailsLength"_qs << u"L"_qs << row << 12 << 9
                                << u"999999999"_qs;
        // Twice the multiplier is the quantity.
        QTest::newRow("multiplier") << u"detailsMultiplier"_qs << u"n"_qs
                                    << row.copyWith({.length = 2.0}) << 11 << 8 << u"99999999.0"_qs;
        QTest::newRow("manual quantity")
            << u"detailsQuantity"_qs << u"Quantité"_qs << row.copyWith({.unitPrice = 100.0}) << 12
            << 9 << u"999.999.999,00"_qs;
    }
    // Nines typed one key at a time into a figure of a row's details: each key the sheet takes
    // is stored, and each it refuses leaves the field at the figure kept, at once, with a
    // message naming the field and that figure. After every key the field, the card, the
    // details, the grand total and the store agree.
    void typedFigureIsStoredWholeOrNotAtAll() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(ComputationRow, start);
        QFETCH(int, keys);
        QFETCH(int, admitted);
        QFETCH(QString, kept);
        Workspace w;
        w.seedRows({start});
        SheetView view(w);
        view.window->resize(900, 1000);
        QVERIFY(view.shown());
        QQuickItem* input = view.inDetails(0, field + u"Input"_qs);
        QVERIFY(input != nullptr);
        QVERIFY(RootWindowDriver::waitAtRest(input));
        QVERIFY(view.focus(input));
        const CurrencyType currency = w.container.activeCurrencyProvider();
        const auto typed = [&field](const ComputationRow& row) -> double {
            if (field == u"detailsPrice") {
                return row.unitPrice;
            }
            if (field == u"detailsMultiplier") {
                return row.multiplier;
            }
            const std::optional<double> value =
                field == u"detailsLength" ? row.length : row.manualQuantity;
            return value.value_or(0.0);
        };
        for (int key = 1; key <= keys; ++key) {
            view.type(u"9"_qs);
            const QString nines(std::min(key, admitted), u'9');
            const QString step = QStringLiteral("after key %1").arg(key);
            QTRY_VERIFY2(
                !view.sheet().isBusy() && input->property("text").toString() == nines &&
                    RowFieldTexts::plainNumber(typed(view.sheet().state().rows[0])) == nines,
                qPrintable(step + u": the field shows "_qs + input->property("text").toString()));
            const ComputationRow shown = view.sheet().state().rows[0];
            QCOMPARE(typed(w.storedRows(projectA).constFirst()), typed(shown));
            expectShownAsStored(w, view.sheet());
            const QString amount = NumberFormatter::formatValue(currency, shown.total());
            QTRY_COMPARE(view.inRow(0, u"rowAmount"_qs)->property("text").toString(), amount);
            QVERIFY(view.inRow(0, u"rowQuantity"_qs)
                        ->property("text")
                        .toString()
                        .startsWith(NumberFormatter::formatQuantity(shown.quantity())));
            QTRY_COMPARE(view.inRow(0, u"detailsTotal"_qs)->property("text").toString(), amount);
            QVERIFY2(
                view.find(u"grandTotalAmount"_qs)->property("text").toString().contains(amount),
                qPrintable(step));
            QQuickItem* strip = view.find(u"sheetError"_qs);
            if (key <= admitted) {
                QVERIFY2(strip == nullptr || !strip->isVisible(), qPrintable(step));
            } else {
                QVERIFY2(strip != nullptr, qPrintable(step));
                QCOMPARE(
                    strip->property("text").toString(),
                    AppLocalizations::fill(w.container.trProvider().lookup(u"typedFigureTooLarge"),
                                           {{u"{field}", label}, {u"{kept}", kept}}));
            }
            // The typing goes on at the end of the figure kept.
            QCOMPARE(input->property("cursorPosition").toInt(), nines.size());
            QVERIFY(input->hasActiveFocus());
        }
        // One undo takes back the last figure stored, not a refused one.
        input->setFocus(false);
        view.window->contentItem()->forceActiveFocus();
        view.click(u"sheetUndo"_qs);
        const QString fewer(admitted - 1, u'9');
        QTRY_COMPARE(RowFieldTexts::plainNumber(typed(view.sheet().state().rows[0])),
                     fewer.isEmpty() ? u"0"_qs : fewer);
        AppWorkspace::settle(view.sheet());
    }

    // A keypad entry or a paste the sheet refuses leaves the row's details showing the row as
    // stored: its dimensions, its price, its quantity and its total, never the refused figures.
    void refusedEntryLeavesTheDetailsAsStored() {
        Workspace w;
        w.seedRows({RowSamples::bareRow(u"r1"_qs, projectA, 1)
                        .copyWith({.length = 2.5, .width = 3.0, .unitPrice = 12.0})});
        SheetView view(w);
        view.window->resize(900, 1000);
        QVERIFY(view.shown());
        QQuickItem* keypadButton = view.inDetails(0, u"detailsKeypad"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(keypadButton));
        view.click(keypadButton);
        QTRY_VERIFY(view.keypad() != nullptr &&
                    view.keypad()->property("position").toDouble() == 1.0);
        view.press(u"clear"_qs);
        for (int i = 0; i < 12; ++i) {
            view.press(u"9"_qs);
        }
        view.press(u"times"_qs);
        view.press(u"4"_qs);
        view.press(u"confirm"_qs);
        QTRY_VERIFY(view.find(u"sheetError"_qs) != nullptr);
        AppWorkspace::settle(view.sheet());
        QCOMPARE(view.find(u"sheetError"_qs)->property("text").toString(),
                 w.container.trProvider().lookup(u"rowFiguresTooLarge"));
        QCOMPARE(view.sheet().state().rows[0].length, std::optional(2.5));
        QTRY_COMPARE(view.inRow(0, u"detailsLengthInput"_qs)->property("text").toString(),
                     u"2,5"_qs);
        QCOMPARE(view.inRow(0, u"detailsWidthInput"_qs)->property("text").toString(), u"3"_qs);
        QCOMPARE(view.inRow(0, u"detailsTotal"_qs)->property("text").toString(),
                 NumberFormatter::formatValue(w.container.activeCurrencyProvider(), 90.0));
        QCOMPARE(view.inRow(0, u"detailsQuantityInput"_qs)->property("placeholderText").toString(),
                 u"7,50"_qs);
        expectShownAsStored(w, view.sheet());

        // A price pasted whole past the bound goes as a typed one does: the field keeps 12.
        QTRY_VERIFY(!view.keypad()->property("visible").toBool());
        QQuickItem* price = view.inRow(0, u"detailsPriceInput"_qs);
        QVERIFY(RootWindowDriver::waitAtRest(price));
        QVERIFY(view.focus(price));
        QCOMPARE(price->property("text").toString(), u"12"_qs);
        QGuiApplication::clipboard()->setText(u"99999999999999"_qs);
        QTest::keyClick(view.window.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_VERIFY(
            view.find(u"sheetError"_qs)->property("text").toString().contains(u"12,00 EUR"_qs));
        QTRY_COMPARE(price->property("text").toString(), u"12"_qs);
        AppWorkspace::settle(view.sheet());
        QCOMPARE(view.sheet().state().rows[0].unitPrice, 12.0);
        QCOMPARE(view.inRow(0, u"detailsTotal"_qs)->property("text").toString(),
                 NumberFormatter::formatValue(w.container.activeCurrencyProvider(), 90.0));
        expectShownAsStored(w, view.sheet());
    }

    // Pictures of an open card, with its photos and its cost box, and of the keypad over it,
    // only when QB_VIEW_SHOTS names a folder.
    void detailsShotsForALook() {
        const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        Workspace w;
        ProjectConfigNotifier& project = w.container.projectConfigNotifierProvider();
        QVERIFY(
            syncAwait(project.updateConfig(project.state().config.copyWith({.hourlyRate = 25.0}))));
        QList<ComputationRow> rows = describedRows(3, {"masonry"});
        rows[0].description = QStringLiteral("Intonaco civile su pareti interne");
        rows[0].customNote = QStringLiteral("Intonaco civile per interni, a tre strati");
        rows[0].length = 4.2;
        rows[0].width = 2.75;
        rows[0].multiplier = 2.0;
        rows[0].unitPrice = 18.5;
        rows[0].laborPercent = 35.0;
        rows[0].materialPercent = 45.0;
        rows[0].equipmentPercent = 10.0;
        rows[0].overheadPercent = 10.0;
        rows[0].notes = QStringLiteral("Verificare lo spessore al secondo piano");
        w.seedRows(rows);
        for (const QColor colour : {QColor(0x26, 0x8B, 0xD2), QColor(0xE0, 0x8E, 0x2B)}) {
            const QString path =
                w.folder.filePath(QStringLiteral("picked/%1.png").arg(colour.name().mid(1)));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QImage image(240, 160, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(path, "PNG"));
            syncAwait(w.container.photoNotifierProvider().addPhoto(QStringLiteral("r1"), path));
        }
        SheetView view(w);
        QVERIFY(view.shown());
        QVERIFY(view.inDetails(0, "detailsCostBox") != nullptr);
        const QString folder = QString::fromLocal8Bit(dir);
        QVERIFY(view.saveShots(folder, QStringLiteral("details")));
        w.container.themeModeProvider().setLight();
        view.window->resize(QSize(390, 844));
        QVERIFY(RootWindowDriver::waitAtRest(view.inRow(0, "detailsKeypad")));
        view.click(view.inRow(0, "detailsKeypad"));
        QTRY_VERIFY(view.keypad()->property("position").toDouble() == 1.0);
        view.press(QStringLiteral("times"));
        QTest::qWait(300);
        QVERIFY(
            view.window->grabWindow().save(folder + QStringLiteral("/keypad_390x844_light.png")));
    }

    // Pictures of the sheet for a look, only when QB_VIEW_SHOTS names a folder: a 20-row sheet
    // with sections and zones at a phone's and a desktop's width, light and dark.
    void shotsForALook() {
        const QByteArray dir = qgetenv("QB_VIEW_SHOTS");
        if (dir.isEmpty()) {
            QSKIP("pictures only on request");
        }
        Workspace w;
        QList<ComputationRow> rows = describedRows(20, {"plumbing", "masonry", "finishes"});
        const QStringList zones{"Piano terra", "Primo piano", ""};
        for (int i = 0; i < rows.size(); ++i) {
            rows[i].zoneName = zones.at(i % zones.size());
            rows[i].unitPrice = 12.5 * (i + 1);
            rows[i].length = 2.0 + i;
        }
        w.seedRows(rows);
        SheetView view(w);
        QVERIFY(view.shown());
        QVERIFY(view.saveShots(QString::fromLocal8Bit(dir), QStringLiteral("sheet")));
    }
};

QTEST_MAIN(TestSheetView)
#include "tst_sheet_view.moc"
