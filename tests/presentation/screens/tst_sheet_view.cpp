#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/root_window_driver.h"
#include "support/sheet_workspace.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <qcoro/qcoroqml.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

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
        return window && QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitFor([this] {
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
    QPoint centre(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QQuickItem* item) const {
        QVERIFY2(item != nullptr, "nothing to click");
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre(item));
    }
    void click(const QString& name) const { click(find(name)); }
    void type(const QString& text) const {
        for (const QChar character : text) {
            QTest::keyClick(window.get(), character.toLatin1());
        }
    }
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
    void initTestCase() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QCoro::Qml::registerTypes();
    }
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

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
        QTRY_VERIFY(view.list()->property("atYEnd").toBool());
        QVERIFY(view.list()->property("contentY").toDouble() > 0);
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

        view.click(view.inRow(1, "descriptionField"));
        view.type(QStringLiteral("!"));
        QTRY_COMPARE(view.sheet().state().rows[1].description, u"Wall 3!"_qs);
        snack.triggerAction();
        QTRY_COMPARE(view.shownIds(), (QStringList{"r1", "r2", "r3"}));
        AppWorkspace::settle(view.sheet());
        QCOMPARE(view.sheet().state().rows[2].description, u"Wall 3!"_qs);
        expectShownAsStored(w, view.sheet());
    }

    void bulkDelete() {
        Workspace w;
        w.seedRows(describedRows(4));
        SheetView view(w);
        QVERIFY(view.shown());
        view.click("sheetMenu");
        QTRY_VERIFY(view.find("menuBulk") != nullptr);
        view.click("menuBulk");
        QTRY_VERIFY(view.find("selectionCount") != nullptr);
        for (const int row : {0, 2}) {
            QQuickItem* box = nullptr;
            QTRY_VERIFY((box = view.inRow(row, "rowSelect")) != nullptr && box->width() > 0 &&
                        box->x() >= 0);
            QTest::qWait(100); // the card lays its header out again with the box in it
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
        for (const bool dark : {false, true}) {
            if (dark) {
                w.container.themeModeProvider().setDark();
            } else {
                w.container.themeModeProvider().setLight();
            }
            for (const QSize size : {QSize(390, 844), QSize(1440, 900)}) {
                view.window->resize(size);
                QTest::qWait(400);
                const QString name = QStringLiteral("%1/sheet_%2x%3_%4.png")
                                         .arg(QString::fromLocal8Bit(dir))
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(dark ? u"dark" : u"light");
                QVERIFY(view.window->grabWindow().save(name));
            }
        }
    }
};

QTEST_MAIN(TestSheetView)
#include "tst_sheet_view.moc"
