#include "data/repositories/computation_row_repository_impl.h"
#include "data/services/template_service.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/screens/sheet/computation_table_controller.h"
#include "support/app/app_workspace.h"
#include "support/computation_row_samples.h"
#include "support/sync_await.h"

#include <QtTest>

#include <SQLiteCpp/Database.h>

using RowSamples::bareRow;
using RowSamples::orderOf;

Q_DECLARE_METATYPE(ComputationRow)

namespace {

const QString project = QStringLiteral("p");

ComputationRow sectioned(const QString& id, int order, const QString& section) {
    ComputationRow row = bareRow(id, project, order);
    row.sectionName = section;
    return row;
}

// The store's rows by ascending order number, as "id:orderNumber".
QStringList storedOrder(ComputationRowRepositoryImpl& store) {
    return orderOf(syncAwait(store.getAllByProject(project)));
}

} // namespace

class TestComputationNotifierOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWorkspace> m_app;
    std::unique_ptr<ComputationRowRepositoryImpl> m_store;

    // The open project's sheet once the rows were stored and read.
    ComputationNotifier& openSheet(const QList<ComputationRow>& rows) {
        m_app->seedRows(rows);
        m_app->openProject(project);
        return m_app->settledSheet();
    }

private slots:
    void init() {
        m_app = std::make_unique<AppWorkspace>();
        m_store = std::make_unique<ComputationRowRepositoryImpl>(m_app->db);
    }
    void cleanup() {
        m_store.reset();
        m_app.reset();
    }

    // Sorted in state and store alike; undo brings back the former order in both.
    void sortIsShownStoredAndUndone() {
        ComputationNotifier& sheet = openSheet({sectioned("b", 1, "b"), sectioned("none", 2, {}),
                                                sectioned("A", 3, "A"), sectioned("a", 4, "a")});
        QVERIFY(syncAwait(sheet.sortBySection()));
        const QStringList sorted{"A:1", "a:2", "b:3", "none:4"};
        QCOMPARE(orderOf(sheet.state().rows), sorted);
        QCOMPARE(storedOrder(*m_store), sorted);
        QVERIFY(sheet.state().canUndo);

        QVERIFY(syncAwait(sheet.undo()));
        const QStringList former{"b:1", "none:2", "A:3", "a:4"};
        QCOMPARE(orderOf(sheet.state().rows), former);
        QCOMPARE(storedOrder(*m_store), former);
    }

    // An order in which no row moves is no undo step and leaves what can be redone; new
    // numbers alone are shown and stored.
    void aSortThatMovesNoRowIsNoStep() {
        ComputationNotifier& sheet = openSheet({sectioned("a", 2, "a"), sectioned("b", 5, "b")});
        ComputationRow edited = sheet.state().rows[1];
        edited.description = QStringLiteral("Edited");
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(sheet.state().canRedo);
        QVERIFY(!sheet.state().canUndo);

        QVERIFY(syncAwait(sheet.sortBySection()));
        QCOMPARE(orderOf(sheet.state().rows), (QStringList{"a:1", "b:2"}));
        QCOMPARE(storedOrder(*m_store), (QStringList{"a:1", "b:2"}));
        QVERIFY(syncAwait(sheet.sortByZone()));
        QVERIFY(syncAwait(sheet.sortByCategory()));
        QVERIFY(syncAwait(sheet.reorderRows(sheet.state().rows.toList())));
        QVERIFY(!sheet.state().canUndo);
        QVERIFY(sheet.state().canRedo);

        QVERIFY(syncAwait(sheet.redo()));
        QCOMPARE(sheet.state().rows[1].description, u"Edited"_qs);
        // A sort that moves rows is a step of its own.
        QVERIFY(syncAwait(sheet.sortByDescription()));
        QCOMPARE(orderOf(sheet.state().rows), (QStringList{"b:1", "a:2"}));
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), (QStringList{"a:2", "b:5"}));
        QVERIFY(sheet.state().canRedo);
    }

    // Numbers that are not 1..n are renumbered, so the sheet shows what the store holds.
    void reorderRenumbersWhatItIsGiven() {
        ComputationNotifier& sheet = openSheet(
            {bareRow("r1", project, 1), bareRow("r2", project, 2), bareRow("r3", project, 3)});
        QList<ComputationRow> moved = sheet.state().rows.toList();
        moved = {moved[2], moved[0], moved[1]}; // numbers 3, 1, 2 as they come
        QVERIFY(syncAwait(sheet.reorderRows(moved)));
        const QStringList expected{"r3:1", "r1:2", "r2:3"};
        QCOMPARE(orderOf(sheet.state().rows), expected);
        QCOMPARE(storedOrder(*m_store), expected);
    }

    void insertNumbersTheNewRowInItsPlace_data() {
        QTest::addColumn<QList<ComputationRow>>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("shown"); // "new" stands for the inserted row

        // Rows after a delete keep their gaps; the new row takes the number of the row it
        // displaces, and only the rows after it move.
        QTest::newRow("gaps") << QList<ComputationRow>{bareRow("r1", project, 1),
                                                       bareRow("r2", project, 4),
                                                       bareRow("r3", project, 7)}
                              << 1 << QStringList({"r1:1", "new:4", "r2:5", "r3:8"});
        QTest::newRow("gaps, at the end")
            << QList<ComputationRow>{bareRow("r1", project, 2), bareRow("r2", project, 5)} << 2
            << QStringList({"r1:2", "r2:5", "new:6"});
        // A demolition row stays where it was stored, after the others.
        QTest::newRow("categories mixed")
            << QList<ComputationRow>{bareRow("r1", project, 1), bareRow("r2", project, 2),
                                     bareRow("d", project, 3, CategoryType::demolition)}
            << 0 << QStringList({"new:1", "r1:2", "r2:3", "d:4"});
        QTest::newRow("empty sheet") << QList<ComputationRow>{} << 0 << QStringList({"new:1"});
    }
    // The sheet and the store agree without a reload, and no two live rows share a number.
    void insertNumbersTheNewRowInItsPlace() {
        QFETCH(QList<ComputationRow>, stored);
        QFETCH(int, index);
        QFETCH(QStringList, shown);
        ComputationNotifier& sheet = openSheet(stored);
        QVERIFY(syncAwait(sheet.insertRowAt(index, {.description = "Dropped"})));
        QStringList order = orderOf(sheet.state().rows);
        for (QString& entry : order) {
            if (entry.contains(u'-')) {
                entry = "new:" + entry.section(u':', 1);
            }
        }
        QCOMPARE(order, shown);
        QStringList inStore = storedOrder(*m_store);
        std::sort(inStore.begin(), inStore.end());
        QStringList expected = orderOf(sheet.state().rows);
        std::sort(expected.begin(), expected.end());
        QCOMPARE(inStore, expected);
    }

    // A sheet of mixed categories and sections, arranged by hand, reopens as it was left: rows by
    // their numbers, whatever their categories, and the grouping by section, on by default, moves
    // none of them.
    void aReopenedSheetKeepsTheOrderItWasLeftIn() {
        const auto row = [](const QString& id, int order, CategoryType category,
                            const QString& section) {
            ComputationRow made = bareRow(id, project, order, category);
            made.sectionName = section;
            return made;
        };
        ComputationNotifier& sheet =
            openSheet({row("n1", 1, CategoryType::newConstruction, "Walls"),
                       row("d2", 2, CategoryType::demolition, "Walls"),
                       row("c3", 3, CategoryType::customNote, "Roof"),
                       row("d4", 4, CategoryType::demolition, "Roof"),
                       row("n5", 5, CategoryType::newConstruction, {})});
        QCOMPARE(orderOf(sheet.state().rows),
                 (QStringList{"n1:1", "d2:2", "c3:3", "d4:4", "n5:5"}));
        const QList<ComputationRow> shown = sheet.state().rows.toList();
        // Each section's rows together, Walls before Roof: neither the category order nor the
        // section sort.
        QVERIFY(syncAwait(sheet.reorderRows({shown[1], shown[0], shown[3], shown[2], shown[4]})));
        const QStringList arranged{"d2:1", "n1:2", "d4:3", "c3:4", "n5:5"};
        QCOMPARE(orderOf(sheet.state().rows), arranged);

        // The sheet view follows the sheet from before it is opened again, grouping as it does.
        ComputationTableController view(m_app->container);
        QVERIFY(view.autoGroup());
        // Another project opened, then this one again: a fresh sheet, read from the store.
        m_app->openProject(QStringLiteral("other"));
        m_app->settledSheet();
        m_app->openProject(project);
        ComputationNotifier& reopened = m_app->settledSheet();
        QCOMPARE(orderOf(reopened.state().rows), arranged);
        QCOMPARE(storedOrder(*m_store), arranged);
        QVERIFY(!reopened.state().canUndo);
    }

    // Saved from one sheet, loaded into another project's: added after its rows, one undo
    // step takes them away again.
    void templateLoadsIntoAnotherProjectAndUndoes() {
        ComputationNotifier& source =
            openSheet({bareRow("s1", project, 1), bareRow("s2", project, 2)});
        QVERIFY(syncAwait(source.saveAsTemplate("Two rows")));
        syncAwait(m_store->insert(bareRow("own", "q", 1)));
        m_app->openProject(QStringLiteral("q"));
        ComputationNotifier& target = m_app->settledSheet();
        const auto all = syncAwait(TemplateService(m_app->db).getAllTemplates());
        QCOMPARE(all.size(), 1);

        QVERIFY(syncAwait(target.loadFromTemplate(all.first().templateId)));
        QStringList shown;
        for (const ComputationRow& row : target.state().rows) {
            shown.append(row.description + u':' + QString::number(row.orderNumber));
        }
        QCOMPARE(shown, (QStringList{"Row own:1", "Row s1:2", "Row s2:3"}));
        QVERIFY(syncAwait(target.undo()));
        QCOMPARE(orderOf(target.state().rows), QStringList{"own:1"});
        QCOMPARE(syncAwait(m_store->getAllByProject("q")).size(), 1);
    }

    // A refused store keeps the sorted order shown, with the numbers the store holds, says why,
    // and can still be undone.
    void failingSortSetsTheError() {
        ComputationNotifier& sheet = openSheet({sectioned("z", 1, "z"), sectioned("a", 2, "a")});
        {
            SQLite::Database c = m_app->inspect();
            c.exec("CREATE TRIGGER refuse BEFORE UPDATE ON computation_rows "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }
        QVERIFY(!syncAwait(sheet.sortBySection()));
        QVERIFY(sheet.state().error.has_value());
        QVERIFY2(sheet.state().error->contains("Failed to batch-update computation rows"),
                 qPrintable(*sheet.state().error));
        QCOMPARE(orderOf(sheet.state().rows), (QStringList{"a:2", "z:1"}));
        QCOMPARE(storedOrder(*m_store), (QStringList{"z:1", "a:2"}));
        QVERIFY(sheet.state().canUndo);
    }
};

QTEST_GUILESS_MAIN(TestComputationNotifierOrder)
#include "tst_computation_notifier_order.moc"
