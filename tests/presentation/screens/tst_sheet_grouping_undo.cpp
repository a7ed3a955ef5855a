#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "presentation/screens/sheet/price_list_picker_controller.h"
#include "presentation/screens/sheet/sheet_actions_controller.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/fake_platform.h"
#include "support/manual_clock.h"
#include "support/sheet_workspace.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

using namespace SheetTesting;

namespace {

/// The sheet view's controller over project A while it groups by section, with the price-list
/// picker and the sheet's actions beside it, as the sheet screen holds them.
struct GroupedSheet : Workspace {
    explicit GroupedSheet(const QList<ComputationRow>& rows) {
        seedRows(rows);
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        container.replacePlatform(platform.facilities());
        context.setParentItem(window.contentItem());
        table = std::make_unique<ComputationTableController>(container);
        table->setContext(&context);
        actions = std::make_unique<SheetActionsController>(container, clock);
        actions->setTable(table.get());
        actions->setContext(&context);
        picker = std::make_unique<PriceListPickerController>(container);
        picker->setContext(&context);
        QVERIFY(table->autoGroup());
        rest();
    }

    ComputationNotifier& sheet() { return container.computationNotifierProvider(); }
    /// Waits until nothing runs on the sheet, a sort after a growth included.
    void rest() {
        QVERIFY(waitUntil([this] { return !table->arranging() && !sheet().isBusy(); }));
    }
    /// The sheet's rows, as "id:orderNumber" in display order.
    QStringList shown() { return RowSamples::orderOf(sheet().state().rows); }
    QStringList shownSections() {
        QStringList sections;
        for (const ComputationRow& row : sheet().state().rows) {
            sections.append(row.sectionName);
        }
        return sections;
    }
    /// An item of the default catalogue whose trade is `category`.
    PriceListItem itemOf(const QString& category) {
        PriceListNotifier& list = container.priceListNotifierProvider();
        if (!waitUntil([&] { return !list.state().items.isEmpty(); })) {
            qFatal("the price list did not load");
        }
        for (const PriceListItem& item : list.state().items) {
            if (toString(item.category) == category) {
                return item;
            }
        }
        qFatal("no item of that trade");
    }
    /// Undoes or redoes as the toolbar does, and gives the rows once the sheet rests.
    QStringList step(bool undo) {
        if (undo) {
            table->undo();
        } else {
            table->redo();
        }
        rest();
        return shown();
    }

    FakePlatform platform;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    QQuickWindow window;
    QQuickItem context;
    std::unique_ptr<ComputationTableController> table;
    std::unique_ptr<SheetActionsController> actions;
    std::unique_ptr<PriceListPickerController> picker;
};

/// r1 and r2 in the section "zinc", which sorts after every trade, then r3 without a section.
QList<ComputationRow> zincRows(int withoutSection = 1) {
    QList<ComputationRow> rows = numbered(2 + withoutSection);
    rows[0].sectionName = QStringLiteral("zinc");
    rows[1].sectionName = QStringLiteral("zinc");
    return rows;
}

using Action = std::function<bool(GroupedSheet&)>;

// Kept here: moc reads no raw string inside a class.
const char* const pastedItem =
    R"({"type":"price_list_item","name":"Béton","category":"masonry","unitPrice":9})";

} // namespace

Q_DECLARE_METATYPE(Action)

// Undo and redo while the sheet groups by section: what is added and then sorted into its
// section is one step, an undo or a redo is never sorted, and a sort that moves nothing is no
// step at all.
class TestSheetGroupingUndo : public QObject {
    Q_OBJECT

private slots:
    // Three items tapped in the price list, each sorted into its section: Undo takes the third
    // away, a second Undo the second, Redo brings the second back and still offers the third.
    void threeTappedItemsUndoOneByOne() {
        GroupedSheet s(zincRows());
        QList<QStringList> after{s.shown()};
        for (const char* trade : {"plumbing", "electrical", "masonry"}) {
            QVERIFY(syncAwait(s.picker->runInsert(s.itemOf(QString::fromLatin1(trade)).id)));
            s.rest();
            after.append(s.shown());
        }
        QCOMPARE(s.shownSections(),
                 (QStringList{"electrical", "masonry", "plumbing", "zinc", "zinc", ""}));

        QCOMPARE(s.step(true), after[2]);
        QVERIFY(s.sheet().state().canRedo);
        QCOMPARE(s.step(true), after[1]);
        QCOMPARE(s.step(false), after[2]);
        QVERIFY(s.sheet().state().canRedo);
        QCOMPARE(s.step(false), after[3]);
        QVERIFY(!s.sheet().state().canRedo);
        expectShownAsStored(s, s.sheet());
        QCOMPARE(s.step(true), after[2]);
        QCOMPARE(s.step(true), after[1]);
        QCOMPARE(s.step(true), after[0]);
        QVERIFY(!s.sheet().state().canUndo);
        expectShownAsStored(s, s.sheet());
    }

    // A row deleted on a sheet of five and brought back: Redo deletes it again, whether the
    // toolbar's Undo or the delete message's brought it back.
    void deletedRowCanBeDeletedAgain_data() {
        QTest::addColumn<bool>("fromMessage");
        QTest::newRow("toolbar") << false;
        QTest::newRow("message") << true;
    }
    void deletedRowCanBeDeletedAgain() {
        QFETCH(bool, fromMessage);
        GroupedSheet s(zincRows(3));
        const QStringList five = s.shown();
        QVERIFY(syncAwait(s.table->runDeleteRow(QStringLiteral("r4"))));
        // The message and its Undo stay as long as every other message with an action.
        QCOMPARE(s.container.snackBarHelperProvider().shownFor(), std::chrono::seconds(10));
        s.rest();
        const QStringList four = s.shown();
        QCOMPARE(four.size(), 4);
        if (fromMessage) {
            QVERIFY(s.container.snackBarHelperProvider().showing());
            s.container.snackBarHelperProvider().triggerAction();
            s.rest();
        } else {
            s.step(true);
        }
        QCOMPARE(s.shown(), five);
        QVERIFY(s.sheet().state().canRedo);
        QCOMPARE(s.step(false), four);
        QVERIFY(s.isDeletedInStore(QStringLiteral("r4")));
        QCOMPARE(s.step(true), five);
        expectShownAsStored(s, s.sheet());
    }

    // Whatever adds the row, the sort that places it in its section is part of the same step.
    void eachAdditionIsOneStep_data() {
        QTest::addColumn<Action>("add");
        QTest::newRow("item dropped between rows") << Action([](GroupedSheet& s) {
            return syncAwait(s.actions->runDropItem(s.itemOf(u"masonry"_qs).id, 1));
        });
        QTest::newRow("item pasted") << Action([](GroupedSheet& s) {
            s.platform.clipboard->text = pastedItem;
            return syncAwait(s.actions->runPaste());
        });
        QTest::newRow("row duplicated") << Action([](GroupedSheet& s) {
            s.table->duplicate(QStringLiteral("r1"));
            return true;
        });
        QTest::newRow("empty copy of a row") << Action([](GroupedSheet& s) {
            s.table->duplicateEmpty(QStringLiteral("r1"));
            return true;
        });
    }
    void eachAdditionIsOneStep() {
        QFETCH(Action, add);
        GroupedSheet s(zincRows());
        const QStringList before = s.shown();
        QVERIFY(add(s));
        s.rest();
        const QStringList after = s.shown();
        QCOMPARE(after.size(), 4);
        // Sorted: the sections in order, the rows without one last.
        QStringList sections = s.shownSections();
        QVERIFY2(std::is_sorted(sections.begin(), sections.end(),
                                [](const QString& a, const QString& b) {
                                    return !a.isEmpty() && (b.isEmpty() || a < b);
                                }),
                 qPrintable(sections.join(u',')));
        expectShownAsStored(s, s.sheet());

        QCOMPARE(s.step(true), before);
        QVERIFY(!s.sheet().state().canUndo);
        expectShownAsStored(s, s.sheet());
        QCOMPARE(s.step(false), after);
        QVERIFY(!s.sheet().state().canRedo);
        expectShownAsStored(s, s.sheet());
    }

    // A row dragged out of its section goes back into it at once: one step, and none when the
    // grouping takes the whole drag back.
    void dragRegroupsInOneStep() {
        GroupedSheet s(zincRows(2));
        // r3 before r1: r3 has no section, so the grouping puts it back among the rows without
        // one, after the zinc rows.
        s.table->moveRow(2, 0);
        s.rest();
        QCOMPARE(s.shown(), (QStringList{"r1:1", "r2:2", "r3:3", "r4:4"}));
        QVERIFY(!s.sheet().state().canUndo);
        // r4 before r3 stays so within the rows without a section.
        s.table->moveRow(3, 2);
        s.rest();
        QCOMPARE(s.shown(), (QStringList{"r1:1", "r2:2", "r4:3", "r3:4"}));
        QCOMPARE(s.step(true), (QStringList{"r1:1", "r2:2", "r3:3", "r4:4"}));
        QVERIFY(!s.sheet().state().canUndo);
    }
};

QTEST_MAIN(TestSheetGroupingUndo)
#include "tst_sheet_grouping_undo.moc"
