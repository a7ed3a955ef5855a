#include "data/repositories/sal_repository_impl.h"
#include "data/services/template_service.h"
#include "domain/entities/figure_bounds.h"
#include "presentation/providers/percent_notifier.h"
#include "support/sheet_workspace.h"

#include <QPointer>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <cmath>
#include <limits>

using RowSamples::bareRow;
using RowSamples::differences;
using RowSamples::orderOf;

Q_DECLARE_METATYPE(NewRowValues)
Q_DECLARE_METATYPE(ComputationRow)

using namespace SheetTesting;

class TestComputationNotifier : public QObject {
    Q_OBJECT

private slots:
    // What is asked of a sheet before its rows are read waits for them: an edit made on the
    // empty sheet would be numbered over the stored rows, and its undo would take them all away.
    void firstReadComesBeforeAnythingAskedOfTheSheet() {
        Workspace w;
        w.seedRows(numbered(2));
        AppWorkspace::settle(w.container.computationNotifierProvider());
        // A sheet built now, as opening the project builds it, and asked at once.
        ComputationNotifier sheet(w.container, projectA);
        QVERIFY(syncAwait(sheet.addRow({.description = "Added"})));
        QCOMPARE(sheet.state().rows.size(), 3);
        QCOMPARE(orderOf(sheet.state().rows).mid(0, 2), QStringList({"r1:1", "r2:2"}));
        QCOMPARE(sheet.state().rows.last().orderNumber, 3);
        expectShownAsStored(w, sheet);

        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r1:1", "r2:2"}));
        expectShownAsStored(w, sheet);
        QVERIFY(!sheet.state().canUndo);
        QVERIFY(!sheet.state().error);
    }

    void addRow_data() {
        QTest::addColumn<NewRowValues>("values");
        QTest::addColumn<double>("labor");
        QTest::newRow("plain") << NewRowValues{.category = CategoryType::customNote,
                                               .description = "Wall",
                                               .unitPrice = 12.5}
                               << 0.0;
        QTest::newRow("every extra") << NewRowValues{.description = "Scaffold",
                                                     .unitPrice = 3.0,
                                                     .laborPercent = 40.0,
                                                     .materialPercent = 60.0,
                                                     .isSafety = true,
                                                     .priceListItemId = QStringLiteral("item-7"),
                                                     .rentalType = RentalType::hot,
                                                     .sectionName = "Site",
                                                     .unitType = UnitType::ml}
                                     << 40.0;
        QTest::newRow("negative share")
            << NewRowValues{.description = "Wall", .laborPercent = -5.0} << 0.0;
        QTest::newRow("share not a number")
            << NewRowValues{.description = "Wall",
                            .laborPercent = std::numeric_limits<double>::quiet_NaN()}
            << 0.0;
    }
    // The row is stored whole in one write and appended to the sheet as stored.
    void addRow() {
        QFETCH(NewRowValues, values);
        QFETCH(double, labor);
        Workspace w;
        w.seedRows(numbered(2));
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(syncAwait(sheet.addRow(values)));
        QCOMPARE(sheet.state().rows.size(), 3);
        const ComputationRow& added = sheet.state().rows.last();
        QCOMPARE(added.orderNumber, 3);
        QCOMPARE(debugName(added.category), debugName(values.category));
        QCOMPARE(added.description, values.description);
        QCOMPARE(added.sectionName, values.sectionName);
        QCOMPARE(added.laborPercent, labor);
        QCOMPARE(debugName(added.rentalType), debugName(values.rentalType));
        QCOMPARE(added.isSafety, values.isSafety);
        QCOMPARE(added.priceListItemId, values.priceListItemId);
        QCOMPARE(debugName(added.unitType), debugName(values.unitType));
        QCOMPARE(debugName(added.calcMode), debugName(CalcMode::volume));
        QVERIFY(sheet.state().canUndo);
        expectShownAsStored(w, sheet);
    }

    void updateAndDeleteKeepTheOtherRowsAsTheyAre() {
        Workspace w;
        w.seedRows(numbered(5));
        ComputationNotifier& sheet = w.settledSheet();
        ComputationRow edited = sheet.state().rows[4];
        edited.description = "Edited";
        edited.manualQuantity = 4.0;
        edited.unitPrice = 2.5;
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        for (const char* id : {"r1", "r2", "r3"}) {
            QVERIFY(syncAwait(sheet.deleteRow(QString::fromLatin1(id))));
            QVERIFY(w.isDeletedInStore(QString::fromLatin1(id)));
        }
        // The gaps stay: no order is stored after a delete.
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r4:4", "r5:5"}));
        QCOMPARE(sheet.state().rows.last().description, QStringLiteral("Edited"));
        QCOMPARE(w.container.grandTotalProvider(), 10.0);
        expectShownAsStored(w, sheet);
    }

    void insertRowAt_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order"); // "new" stands for the inserted row
        QTest::newRow("first") << 0 << QStringList({"new", "r1", "r2", "r3", "note"});
        QTest::newRow("between") << 2 << QStringList({"r1", "r2", "new", "r3", "note"});
        QTest::newRow("past the end") << 99 << QStringList({"r1", "r2", "r3", "note", "new"});
        QTest::newRow("negative") << -4 << QStringList({"new", "r1", "r2", "r3", "note"});
    }
    // The reload's order with the new row moved to its place, renumbered and stored.
    void insertRowAt() {
        QFETCH(int, index);
        QFETCH(QStringList, order);
        Workspace w;
        QList<ComputationRow> rows = numbered(3);
        rows.prepend(bareRow("note", projectA, 4, CategoryType::customNote));
        w.seedRows(rows);
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(
            syncAwait(sheet.insertRowAt(index, NewRowValues{.category = CategoryType::demolition,
                                                            .description = "Dropped",
                                                            .sectionName = "Roof"})));
        QStringList shown;
        for (const ComputationRow& row : sheet.state().rows) {
            shown.append(row.description == "Dropped" ? QStringLiteral("new") : row.id);
            QCOMPARE(row.orderNumber, shown.size());
        }
        QCOMPARE(shown, order);
        const ComputationRow& inserted = sheet.state().rows[order.indexOf("new")];
        QCOMPARE(debugName(inserted.category), debugName(CategoryType::newConstruction));
        QCOMPARE(inserted.sectionName, QStringLiteral("Roof"));
        expectShownAsStored(w, sheet);
    }

    // A card's edit built before the insert moved its row carries the former number, which the
    // new row holds now: the row keeps the number the sheet gives it.
    void editBuiltBeforeAnInsertKeepsTheRowsNewNumber() {
        Workspace w;
        w.seedRows(numbered(3));
        ComputationNotifier& sheet = w.settledSheet();
        ComputationRow edited = sheet.state().rows[0];
        QVERIFY(syncAwait(sheet.insertRowAt(0, {.description = "Dropped"})));
        edited.notes = QStringLiteral("Late edit");
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        QCOMPARE(sheet.state().rows[1].id, QStringLiteral("r1"));
        QCOMPARE(sheet.state().rows[1].orderNumber, 2);
        QCOMPARE(sheet.state().rows[1].notes, QStringLiteral("Late edit"));
        QCOMPARE(w.sharedOrderNumbers(), 0);
        expectShownAsStored(w, sheet);
    }

    void duplicateRowCopiesItsRow_data() {
        QTest::addColumn<ComputationRow>("original");
        for (const CalcMode mode : allCalcModeValues) {
            // A multiplier, a manual quantity, a section, a zone, shares and a certificate.
            ComputationRow row = RowSamples::fullRow("orig", projectA).copyWith({.calcMode = mode});
            QTest::newRow(qPrintable(toString(mode))) << row;
            // Without the manual quantity, the mode and the dimensions give the quantity.
            row.manualQuantity.reset();
            QTest::newRow(qPrintable(toString(mode) + QStringLiteral(" measured"))) << row;
        }
    }
    // The copy is its row's measure and price, field for field, so its quantity and amount
    // are its row's; it has no contract record of its own. It stands right after its row,
    // whatever the categories around it.
    void duplicateRowCopiesItsRow() {
        QFETCH(ComputationRow, original);
        original.orderNumber = 2;
        Workspace w;
        QList<ComputationRow> rows{bareRow("d1", projectA, 1, CategoryType::demolition), original,
                                   bareRow("n3", projectA, 3),
                                   bareRow("d4", projectA, 4, CategoryType::demolition)};
        w.seedRows(rows);
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(syncAwait(sheet.duplicateRow(original)));
        const QList<ComputationRow> shown = sheet.state().rows.toList();
        QCOMPARE(shown.size(), 5);
        const ComputationRow& copy = shown[2];
        QCOMPARE(QStringList({shown[0].id, shown[1].id, shown[3].id, shown[4].id}),
                 QStringList({"d1", "orig", "n3", "d4"}));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i].orderNumber, int(i + 1));
        }
        ComputationRow expected = original;
        expected.id = copy.id;
        expected.orderNumber = 3;
        expected.salId.reset();
        expected.isAccounting = false;
        expected.measurementDate.reset();
        expected.isExtra = false;
        QCOMPARE(differences(copy, expected), QStringList());
        QVERIFY(copy.id != original.id);
        QCOMPARE(copy.quantity(), original.quantity());
        QCOMPARE(copy.total(), original.total());
        expectShownAsStored(w, sheet);
    }

    void bulkDeleteAndClearAll() {
        Workspace w;
        w.seedRows(numbered(4));
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(syncAwait(sheet.bulkDelete({"r1", "r3"})));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r2:1", "r4:2"}));
        expectShownAsStored(w, sheet);

        QVERIFY(syncAwait(sheet.bulkDelete({"r2", "r4"})));
        QVERIFY(sheet.state().rows.isEmpty());
        QVERIFY(w.isDeletedInStore("r4"));
        QVERIFY(w.storedRows(projectA).isEmpty());

        // Clearing an empty sheet still records a step that an undo takes back.
        QVERIFY(syncAwait(sheet.clearAllRows()));
        QVERIFY(sheet.state().canUndo);
        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(sheet.state().rows.isEmpty());
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r2:1", "r4:2"}));
        expectShownAsStored(w, sheet);

        QVERIFY(syncAwait(sheet.clearAllRows()));
        QVERIFY(sheet.state().rows.isEmpty());
        QVERIFY(w.storedRows(projectA).isEmpty());
    }

    // After every step the store holds exactly what the sheet shows.
    void undoAndRedoBringTheStoreBack() {
        Workspace w;
        w.seedRows(numbered(3));
        ComputationNotifier& sheet = w.settledSheet();
        QList<QList<ComputationRow>> seen{sheet.state().rows.toList()};

        QVERIFY(syncAwait(sheet.addRow({.description = "Added", .unitPrice = 4.0})));
        const QString addedId = sheet.state().rows.last().id;
        seen.append(sheet.state().rows.toList());
        ComputationRow edited = sheet.state().rows[0];
        edited.unitPrice = 99.0;
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        seen.append(sheet.state().rows.toList());
        QVERIFY(syncAwait(sheet.deleteRow("r2")));
        seen.append(sheet.state().rows.toList());

        for (qsizetype step = seen.size() - 2; step >= 0; --step) {
            QVERIFY(syncAwait(sheet.undo()));
            QCOMPARE(orderOf(sheet.state().rows), orderOf(seen[step]));
            expectShownAsStored(w, sheet);
        }
        // Back at the start: the deleted row is live with its old number, the added one gone.
        QVERIFY(!w.isDeletedInStore("r2"));
        QVERIFY(w.isDeletedInStore(addedId));
        QCOMPARE(sheet.state().rows[0].unitPrice, 0.0);
        QVERIFY(!sheet.state().canUndo);

        for (qsizetype step = 1; step < seen.size(); ++step) {
            QVERIFY(syncAwait(sheet.redo()));
            QCOMPARE(orderOf(sheet.state().rows), orderOf(seen[step]));
            expectShownAsStored(w, sheet);
        }
        QVERIFY(!sheet.state().canRedo);

        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(sheet.state().canRedo);
        QVERIFY(syncAwait(sheet.deleteRow("r1")));
        QVERIFY(!sheet.state().canRedo);
    }

    void undoWithNothingToUndoChangesNothing() {
        Workspace w;
        ComputationNotifier& sheet = w.settledSheet();
        QSignalSpy writes(&sheet, &StateNotifierBase::changed);
        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(syncAwait(sheet.redo()));
        QCOMPARE(writes.size(), 0);
    }

    // The 101st step pushes out the oldest: a hundred undos lead back to the first step's rows.
    void historyKeepsTheLastHundredSteps() {
        Workspace w;
        w.seedRows(numbered(1));
        ComputationNotifier& sheet = w.settledSheet();
        ComputationRow row = sheet.state().rows[0];
        for (int price = 1; price <= 101; ++price) {
            row.unitPrice = price;
            QVERIFY(syncAwait(sheet.updateRow(row)));
        }
        QCOMPARE(sheet.undoRedo().stack().undoStack().size(), 100);
        for (int i = 0; i < 100; ++i) {
            QVERIFY(syncAwait(sheet.undo()));
        }
        QVERIFY(!sheet.state().canUndo);
        QCOMPARE(sheet.state().rows[0].unitPrice, 1.0);
        QCOMPARE(w.storedRows(projectA)[0].unitPrice, 1.0);
    }

    // A refused write leaves the rows as they were, with the store's message in the error
    // until the next write of the state; the step taken stays undoable.
    void failuresLandInTheError() {
        Workspace w;
        w.seedRows(numbered(2));
        ComputationNotifier& sheet = w.settledSheet();
        const QList<ComputationRow> before = sheet.state().rows.toList();
        w.refuseWrites();
        ComputationRow edited = before[0];
        edited.description = "Never stored";
        const QList<std::pair<QString, std::function<QCoro::Task<bool>()>>> operations{
            {"Failed to insert computation row",
             [&] { return sheet.addRow({.description = "x"}); }},
            {"Failed to update computation row", [&] { return sheet.updateRow(edited); }},
            {"Failed to delete computation row", [&] { return sheet.deleteRow("r1"); }},
            {"Failed to batch delete rows", [&] { return sheet.bulkDelete({"r1"}); }},
            {"Failed to batch delete rows", [&] { return sheet.clearAllRows(); }},
            {"Failed to insert computation row",
             [&] { return sheet.insertRowAt(0, {.description = "x"}); }},
            {"Failed to insert computation row", [&] { return sheet.duplicateRow(before[0]); }},
        };
        for (const auto& [message, operation] : operations) {
            QVERIFY(!syncAwait(operation()));
            QCOMPARE(orderOf(sheet.state().rows), orderOf(before));
            QVERIFY(sheet.state().error);
            QVERIFY2(sheet.state().error->startsWith("AppException: " + message + " ("),
                     qPrintable(*sheet.state().error));
            QVERIFY2(sheet.state().error->contains("disk is full"),
                     qPrintable(*sheet.state().error));
            QVERIFY(sheet.state().canUndo);
        }
        expectShownAsStored(w, sheet);
        QVERIFY(syncAwait(sheet.loadRows()));
        QVERIFY(!sheet.state().error);
    }

    // A number too large to hold, typed or the product of finite ones, and rows each finite
    // whose figures together pass the largest double, are refused with their own message in
    // the sheet's language before anything is stored, whichever way they come (typed, pasted
    // or dropped rows are added, imported ones added together, a template's loaded); the
    // sheet and its total stay as they were.
    void rowsWithNumbersThatAreNotFiniteAreRefused() {
        const double inf = std::numeric_limits<double>::infinity();
        Workspace w;
        // Stored as it is: its manual quantity keeps the huge dimensions out of its figures.
        ComputationRow huge = bareRow("huge", projectA, 2);
        huge.length = 1e200;
        huge.width = 1e200;
        huge.manualQuantity = 1.0;
        huge.unitPrice = 3.0;
        QList<ComputationRow> rows = numbered(1);
        rows[0].manualQuantity = 2.0;
        rows[0].unitPrice = 5.0;
        rows.append(huge);
        w.seedRows(rows);
        ComputationNotifier& sheet = w.settledSheet();
        const SharedRowList before = sheet.state().rows;
        QCOMPARE(w.container.grandTotalProvider(), 13.0);

        ComputationRow overflowing = before[0];
        overflowing.length = 1e308;
        overflowing.width = 1e308;
        overflowing.manualQuantity = 0.0;
        ComputationRow negative = before[0];
        negative.unitPrice = -inf;
        ComputationRow deleted = overflowing;
        deleted.id = QStringLiteral("deleted");
        // Saved as a template, the huge row loses its manual quantity.
        QVERIFY(syncAwait(sheet.saveAsTemplate(QStringLiteral("huge"))));
        const QString templateId =
            syncAwait(TemplateService(w.db).getAllTemplates()).value(0).templateId;
        const NewRowValues largest{.description = "big", .unitPrice = 1, .manualQuantity = 1e308};
        const QList<std::pair<QString, std::function<QCoro::Task<bool>()>>> operations{
            {"add at 1e999", [&] { return sheet.addRow({.description = "x", .unitPrice = inf}); }},
            {"insert at -1e999",
             [&] { return sheet.insertRowAt(0, {.description = "x", .length = -inf}); }},
            {"update to -1e999", [&] { return sheet.updateRow(negative); }},
            {"update to 1e308 x 1e308", [&] { return sheet.updateRow(overflowing); }},
            // The copy's dimensions are past their bound, as its row's.
            {"duplicate", [&] { return sheet.duplicateRow(huge); }},
            {"restore of 1e308 x 1e308", [&] { return sheet.restoreRow(deleted, 0); }},
            {"import of two rows of 1e308",
             [&] {
                 return sheet.addRows({largest, largest});
             }},
            {"labour share past the largest double",
             [&] {
                 return sheet.addRow({.description = "x",
                                      .unitPrice = 1,
                                      .laborPercent = 30,
                                      .manualQuantity = 1e307});
             }},
            {"template", [&] { return sheet.loadFromTemplate(templateId); }},
        };
        const QString refusal = w.container.trProvider().lookup(u"rowFiguresTooLarge");
        QVERIFY(!refusal.startsWith(u'['));
        for (const auto& [name, operation] : operations) {
            QVERIFY2(!syncAwait(operation()), qPrintable(name));
            QCOMPARE(sheet.state().error.value_or(name), refusal);
            QCOMPARE(orderOf(sheet.state().rows), orderOf(before));
            for (qsizetype i = 0; i < before.size(); ++i) {
                QCOMPARE(differences(sheet.state().rows[i], before[i]), QStringList());
            }
            QCOMPARE(w.container.grandTotalProvider(), 13.0);
        }
        expectShownAsStored(w, sheet);
        SQLite::Database c = w.inspect();
        QCOMPARE(SqliteInspect::count(c, "SELECT COUNT(*) FROM computation_rows"), 2);

        // A row that takes the total to the bound is taken; one more unit is not.
        const NewRowValues toTheBound{.description = "big",
                                      .unitPrice = FigureBounds::maxAmount - 13.0,
                                      .manualQuantity = 1.0};
        QVERIFY(syncAwait(sheet.addRow(toTheBound)));
        QCOMPARE(w.container.grandTotalProvider(), FigureBounds::maxAmount);
        QVERIFY(!syncAwait(sheet.addRow({.description = "one more", .unitPrice = 1.0})));
        QCOMPARE(sheet.state().error.value_or(QString()), refusal);
        QCOMPARE(sheet.state().rows.size(), 3);
        QCOMPARE(w.container.grandTotalProvider(), FigureBounds::maxAmount);
    }

    // With a margin set first, a figure that would take the grand total (margin and second tax
    // included) past the largest amount is refused whichever way it comes, typed, pasted or
    // imported, or converted by a currency switch; without the margin it is taken.
    void theMarginKeepsTheGrandTotalWithinTheBound() {
        Workspace w;
        QList<ComputationRow> rows = numbered(1);
        rows[0].manualQuantity = 1.0;
        rows[0].unitPrice = 10.0;
        w.seedRows(rows);
        ComputationNotifier& sheet = w.settledSheet();
        w.container.marginPercentProvider().set(2.0);
        const QString refusal = w.container.trProvider().lookup(u"rowFiguresTooLarge");
        ComputationRow raised = sheet.state().rows.fieldsAt(0);
        raised.unitPrice = 89'999'999'910'000.0;
        const NewRowValues large{
            .description = "big", .unitPrice = 89'999'999'900'000.0, .manualQuantity = 1.0};
        const QList<std::pair<QString, std::function<bool()>>> ways{
            {"typed", [&] { return syncAwait(sheet.updateRow(raised)); }},
            {"pasted", [&] { return syncAwait(sheet.addRow(large)); }},
            {"imported", [&] { return syncAwait(sheet.addRows({large})); }},
            {"converted",
             [&] { return sheet.admitsConverted([](double price) { return price * 8.9e12; }); }}};
        for (const auto& [name, way] : ways) {
            QVERIFY2(!way(), qPrintable(name));
            QCOMPARE(sheet.state().error.value_or(name), refusal);
            QCOMPARE(w.container.grandTotalProvider(), 10.0);
        }
        expectShownAsStored(w, sheet);

        w.container.marginPercentProvider().set(0.0);
        QVERIFY(syncAwait(sheet.updateRow(raised)));
        QCOMPARE(w.container.grandTotalProvider(), 89'999'999'910'000.0);
    }

    // A refused change records no step: the history stays as it was, the redo history too, so
    // the next undo takes back the last change made and the undone one can still be redone.
    void refusalsLeaveTheHistoryAsItWas() {
        Workspace w;
        const qint64 key = syncAwait(SalRepositoryImpl(w.db).insert(
            Sal{.projectId = projectA, .salNumber = 1, .currentAmount = 4.0, .rowCount = 1}));
        ComputationRow big = bareRow("big", projectA, 1);
        big.manualQuantity = 1.0;
        big.unitPrice = FigureBounds::maxAmount / 2;
        ComputationRow certified = bareRow("m1", projectA, 2);
        certified.manualQuantity = 2.0;
        certified.unitPrice = 2.0;
        certified.isAccounting = true;
        certified.salId = key;
        w.seedRows({big, certified});
        ComputationNotifier& sheet = w.settledSheet();
        // Its one row, loaded again, takes the total past the bound.
        QVERIFY(syncAwait(sheet.saveAsTemplate(QStringLiteral("half"))));
        const QString templateId =
            syncAwait(TemplateService(w.db).getAllTemplates()).value(0).templateId;
        // Two steps, the second one undone.
        QVERIFY(syncAwait(sheet.updateRow(sheet.state().rows[0].copyWith({.notes = "one"}))));
        QVERIFY(syncAwait(sheet.updateRow(sheet.state().rows[0].copyWith({.notes = "two"}))));
        QVERIFY(syncAwait(sheet.undo()));
        const auto depths = [&sheet] {
            return std::pair{sheet.undoRedo().stack().undoStack().size(),
                             sheet.undoRedo().stack().redoStack().size()};
        };
        QCOMPARE(depths(), std::pair(qsizetype(1), qsizetype(1)));

        const QString tooLarge = w.container.trProvider().lookup(u"rowFiguresTooLarge");
        const QList<std::tuple<QString, std::function<QCoro::Task<bool>()>, bool>> refusals{
            {"certified row's figure",
             [&] { return sheet.updateRow(sheet.state().rows[1].copyWith({.unitPrice = 3.0})); },
             false},
            {"length too large",
             [&] {
                 return sheet.updateRow(
                     sheet.state().rows[0].copyWith({.length = FigureBounds::maxMeasure * 2}));
             },
             false},
            {"delete of a certified row", [&] { return sheet.deleteRow("m1"); }, false},
            {"delete of certified rows only", [&] { return sheet.bulkDelete({"m1"}); }, true},
            {"import", [&] { return sheet.addRows({{.unitPrice = FigureBounds::maxAmount}}); },
             false},
            {"template", [&] { return sheet.loadFromTemplate(templateId); }, false},
        };
        for (const auto& [name, refusal, done] : refusals) {
            QCOMPARE(syncAwait(refusal()), done);
            QVERIFY2(sheet.state().canUndo, qPrintable(name));
            QVERIFY2(sheet.state().canRedo, qPrintable(name));
            QCOMPARE(depths(), std::pair(qsizetype(1), qsizetype(1)));
            QCOMPARE(sheet.state().rows.size(), 2);
        }
        QCOMPARE(sheet.state().error.value_or(QString()), tooLarge);
        // The undone step comes back, and then the first one is taken back.
        QVERIFY(syncAwait(sheet.redo()));
        QCOMPARE(sheet.state().rows[0].notes, QStringLiteral("two"));
        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(sheet.state().rows[0].notes, QString());
        QVERIFY(!sheet.state().canUndo);
        expectShownAsStored(w, sheet);
    }

    // The store refuses the restored rows: it keeps its own, the sheet shows them again and the
    // step can be tried once more.
    void failedUndoPutsTheFormerRowsBack() {
        Workspace w;
        w.seedRows(numbered(2));
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(syncAwait(sheet.deleteRow("r1")));
        w.refuseWrites();
        QVERIFY(!syncAwait(sheet.undo()));
        QVERIFY2(sheet.state().error && sheet.state().error->startsWith(
                                            "AppException: Failed to restore computation rows ("),
                 qPrintable(sheet.state().error.value_or("no error")));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r2:2"}));
        QVERIFY(w.isDeletedInStore("r1"));
        QVERIFY(sheet.state().canUndo);
        QVERIFY(!sheet.state().canRedo);
        expectShownAsStored(w, sheet);

        SQLite::Database c = w.inspect();
        c.exec("DROP TRIGGER refuse_INSERT");
        c.exec("DROP TRIGGER refuse_UPDATE");
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r1:1", "r2:2"}));
        expectShownAsStored(w, sheet);
    }

    // Operations started together run one after another, each from the rows the one before
    // left: none overwrites another's result.
    void operationsStartedTogetherRunInTurn() {
        Workspace w;
        w.seedRows(numbered(2));
        ComputationNotifier& sheet = w.settledSheet();
        ComputationRow edited = sheet.state().rows[0];
        edited.description = "Edited";
        auto first = sheet.addRow({.description = "A"});
        auto second = sheet.insertRowAt(0, {.description = "B"});
        auto third = sheet.updateRow(edited);
        auto fourth = sheet.addRow({.description = "C"});
        QVERIFY(syncAwait(std::move(fourth)));
        QVERIFY(syncAwait(std::move(first)));
        QVERIFY(syncAwait(std::move(second)));
        QVERIFY(syncAwait(std::move(third)));
        QStringList descriptions;
        for (const ComputationRow& row : sheet.state().rows) {
            descriptions.append(row.description);
        }
        QCOMPARE(descriptions, QStringList({"B", "Edited", "Row r2", "A", "C"}));
        QCOMPARE(sheet.undoRedo().stack().undoStack().size(), 4);
        QCOMPARE(orderOf(sheet.undoRedo().stack().undoStack().last()),
                 orderOf(sheet.state().rows.toList().mid(0, 4)));
    }

    // Another project gets a fresh sheet with its own rows and empty histories; what the former
    // sheet still had running ends in the former project, never in the new sheet.
    void openingAnotherProjectGivesAFreshSheet() {
        Workspace w;
        w.seedRows(numbered(2));
        w.seedRows({bareRow("b1", projectB, 1)});
        ComputationNotifier& former = w.settledSheet();
        QVERIFY(syncAwait(former.deleteRow("r1")));
        QSignalSpy replaced(&w.container, &AppContainer::computationNotifierChanged);

        w.openProject(projectA);
        QCOMPARE(&w.container.computationNotifierProvider(), &former);
        QCOMPARE(replaced.size(), 0);

        QPointer<ComputationNotifier> watched(&former);
        auto late = former.addRow({.description = "Late"});
        w.openProject(projectB);
        QCOMPARE(replaced.size(), 1);
        ComputationNotifier& fresh = w.settledSheet();
        QVERIFY(&fresh != &former);
        QCOMPARE(orderOf(fresh.state().rows), QStringList({"b1:1"}));
        QVERIFY(!fresh.state().canUndo);
        QVERIFY(!fresh.state().canRedo);

        QVERIFY(syncAwait(std::move(late)));
        QTRY_VERIFY(watched.isNull());
        QCOMPARE(orderOf(fresh.state().rows), QStringList({"b1:1"}));
        QCOMPARE(w.storedRows(projectA).last().description, QStringLiteral("Late"));
        QCOMPARE(w.storedRows(projectB).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestComputationNotifier)
#include "tst_computation_notifier.moc"
