#include "domain/repositories/computation_row_repository.h"
#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/app/app_workspace.h"
#include "support/computation_row_samples.h"
#include "support/model_signal_log.h"
#include "support/sync_await.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QtTest>

using RowSamples::bareRow;

namespace {

const QString projectA = QStringLiteral("project-a");
const QString projectB = QStringLiteral("project-b");
constexpr int longSheet = 10000;

QList<ComputationRow> numberedRows(const QString& projectId, int count) {
    QList<ComputationRow> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        rows.append(bareRow(QStringLiteral("%1-r%2").arg(projectId).arg(i), projectId, i));
    }
    return rows;
}

/// A role's value at a row, the role named as QML names it.
QVariant valueAt(const QAbstractItemModel& model, int row, const QByteArray& roleName) {
    const int role = model.roleNames().key(roleName, -1);
    return role < 0 ? QVariant() : model.index(row, 0).data(role);
}

QStringList idsOf(const QAbstractItemModel& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        ids.append(valueAt(model, row, "rowId").toString());
    }
    return ids;
}

QStringList idsOf(const SharedRowList& rows) {
    QStringList ids;
    for (const ComputationRow& row : rows) {
        ids.append(row.id);
    }
    return ids;
}

ComputationRow sectionRow(const QString& id, const QString& section, double total,
                          CategoryType category = CategoryType::newConstruction) {
    ComputationRow row = bareRow(id, projectA, 0, category);
    row.sectionName = section;
    row.manualQuantity = 1.0;
    row.unitPrice = total;
    return row;
}

/// "header", "subtotal <amount>" and the row's label, for each shown row.
QStringList stripsOf(const QAbstractItemModel& model) {
    QStringList strips;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList parts{valueAt(model, row, "rowId").toString()};
        if (valueAt(model, row, "sectionHeader").toBool()) {
            parts.append(QStringLiteral("header ") +
                         valueAt(model, row, "sectionLabel").toString());
        }
        if (valueAt(model, row, "sectionSubtotal").toBool()) {
            parts.append(QStringLiteral("subtotal ") +
                         QString::number(valueAt(model, row, "subtotal").toDouble()));
        }
        strips.append(parts.join(u" | "));
    }
    return strips;
}

} // namespace

class TestSheetRowsModel : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWorkspace> m_app;
    std::unique_ptr<SheetRowsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<ModelSignalLog> m_log;

    void seed(const QString& projectId, int count) {
        auto store = m_app->container.computationRowRepositoryProvider();
        syncAwait(store->replaceLiveRows(projectId, numberedRows(projectId, count)));
    }

    /// The sheet w1 h1 w2 h2 w3, of which a search for "wall" shows w1, w2 and w3.
    void showWallsAndHidden() {
        ComputationRow w1 = bareRow("w1", projectA, 1);
        ComputationRow w2 = bareRow("w2", projectA, 3);
        ComputationRow w3 = bareRow("w3", projectA, 5);
        for (ComputationRow* row : {&w1, &w2, &w3}) {
            row->description = QStringLiteral("Wall ") + row->id;
        }
        m_model->showRows(
            SharedRowList{w1, bareRow("h1", projectA, 2), w2, bareRow("h2", projectA, 4), w3});
    }

    // Project A open on a sheet of `count` rows, its model checked and its signals logged.
    ComputationNotifier& openSheet(int count) {
        seed(projectA, count);
        m_app->openProject(projectA);
        ComputationNotifier& sheet = m_app->settledSheet();
        m_model = std::make_unique<SheetRowsModel>(m_app->container);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_log = std::make_unique<ModelSignalLog>(*m_model);
        return sheet;
    }

private slots:
    void init() { m_app = std::make_unique<AppWorkspace>(); }
    void cleanup() {
        m_log.reset();
        m_tester.reset();
        m_model.reset();
        m_app.reset();
    }

    void oneUpdateOnALongSheetIsOneDataChanged() {
        ComputationNotifier& sheet = openSheet(longSheet);
        QCOMPARE(m_model->rowCount(), longSheet);
        ComputationRow edited = sheet.state().rows[5000];
        edited.description = QStringLiteral("Edited");
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        QCOMPARE(m_log->take(), QStringList{"changed 5000-5000"});
        QCOMPARE(valueAt(*m_model, 5000, "description").toString(), u"Edited");
        // Its undo puts the former row back in the same place.
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(m_log->take(), QStringList{"changed 5000-5000"});
    }

    void addIsOneInsert() {
        ComputationNotifier& sheet = openSheet(longSheet);
        QVERIFY(syncAwait(sheet.addRow({.description = QStringLiteral("Added")})));
        QCOMPARE(m_log->take(), QStringList{"inserted 10000-10000"});
        QCOMPARE(valueAt(*m_model, longSheet, "description").toString(), u"Added");
    }

    // The rows after the first deleted one are renumbered, so they read anew; none of the
    // kept rows is removed and put back.
    void bulkDeleteRemovesExactlyTheDeletedRows() {
        ComputationNotifier& sheet = openSheet(longSheet);
        const QStringList gone{"project-a-r11", "project-a-r12", "project-a-r501",
                               "project-a-r9001"};
        QVERIFY(syncAwait(sheet.bulkDelete(gone)));
        QStringList removals;
        for (const QString& line : m_log->take()) {
            if (!line.startsWith(u"changed")) {
                removals.append(line);
            }
        }
        QCOMPARE(removals, (QStringList{"removed 9000-9000", "removed 500-500", "removed 10-11"}));
        QCOMPARE(idsOf(*m_model), idsOf(sheet.state().rows));
        QCOMPARE(valueAt(*m_model, 10, "orderText").toString(), u"#11");
    }

    // The rows after an insert keep their values and take the next numbers: besides the one
    // insert, they read their numbers anew in one signal, and so do the shown rows of a search.
    void insertAtTheTopAnnouncesTheNewNumbers() {
        ComputationNotifier& sheet = openSheet(longSheet);
        QSignalSpy changes(m_model.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(syncAwait(sheet.insertRowAt(0, {.description = QStringLiteral("Top")})));
        QCOMPARE(m_log->take(), (QStringList{"inserted 0-0", "changed 1-10000"}));
        const auto roles = changes.first().at(2).value<QList<int>>();
        for (const char* role : {"orderNumber", "orderText", "accessibleName"}) {
            QVERIFY2(roles.contains(m_model->roleNames().key(role)), role);
        }
        QCOMPARE(valueAt(*m_model, 0, "orderText").toString(), u"#1");
        QCOMPARE(valueAt(*m_model, 1, "orderText").toString(), u"#2");
        QCOMPARE(valueAt(*m_model, longSheet, "orderNumber").toInt(), longSheet + 1);
        QVERIFY(valueAt(*m_model, 1, "accessibleName").toString().startsWith(u"Row 2: "));

        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(m_log->take(), (QStringList{"removed 0-0", "changed 0-9999"}));
        QCOMPARE(valueAt(*m_model, 0, "orderText").toString(), u"#1");

        m_model->setSearchQuery(QStringLiteral("-r1000"));
        QCOMPARE(idsOf(*m_model), (QStringList{"project-a-r1000", "project-a-r10000"}));
        m_log->take();
        QVERIFY(syncAwait(sheet.redo()));
        QCOMPARE(m_log->take(), QStringList{"changed 0-1"});
        QCOMPARE(valueAt(*m_model, 0, "orderText").toString(), u"#1001");
        QCOMPARE(valueAt(*m_model, 1, "orderText").toString(), u"#10001");
    }

    void sortIsNoReset() {
        ComputationNotifier& sheet = openSheet(longSheet);
        // "Row project-a-r1", "…r10", "…r100", … : another order than the numbers'.
        QVERIFY(syncAwait(sheet.sortByDescription()));
        const QStringList lines = m_log->take();
        QVERIFY2(lines.contains(u"layout"), qPrintable(lines.join(u", ")));
        QVERIFY2(!lines.contains(u"reset"), qPrintable(lines.join(u", ")));
        QCOMPARE(idsOf(*m_model), idsOf(sheet.state().rows));
    }

    // The former sheet lives on until its operations are done; what it still publishes is
    // not shown in place of the new sheet's rows.
    void anotherProjectIsOneReset() {
        ComputationNotifier& former = openSheet(longSheet);
        seed(projectB, 3);
        QPointer<ComputationNotifier> formerSheet = &former;
        bool formerPublished = false;
        connect(&m_app->container, &AppContainer::computationNotifierChanged, this, [&] {
            if (formerSheet) {
                emit formerSheet->changed();
                formerPublished = true;
            }
        });
        m_app->openProject(projectB);
        ComputationNotifier& sheet = m_app->settledSheet();
        QVERIFY(formerPublished);
        // The new sheet's first read may end before the container hands it over (its worker
        // can finish before the sheet's constructor awaits it): the rows then come with the reset.
        const QStringList events = m_log->take();
        QVERIFY2(events == QStringList({"reset", "inserted 0-2"}) ||
                     events == QStringList({"reset"}),
                 qPrintable(events.join(", ")));
        QCOMPARE(idsOf(*m_model), idsOf(sheet.state().rows));
    }

    void cardTexts_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("multiplierText");
        QTest::addColumn<QString>("multiplierInput");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("sectionLabel");
        QTest::newRow("one") << 1.0 << ""
                             << ""
                             << "" << false << "";
        QTest::newRow("zero") << 0.0 << "masonry"
                              << ""
                              << "0.0" << false << "Maçonnerie";
        QTest::newRow("whole") << 2.0 << "rental"
                               << "×2"
                               << "2.0" << false << "Location";
        QTest::newRow("fraction") << 2.5 << "bloc 2"
                                  << "×2.5"
                                  << "2.5" << false << "Elenco Prezzi";
        QTest::newRow("negative") << -2.0 << ""
                                  << ""
                                  << "-2.0" << true << "";
    }
    void cardTexts() {
        QFETCH(double, multiplier);
        QFETCH(QString, section);
        openSheet(0);
        ComputationRow row = bareRow(QStringLiteral("r1"), projectA, 12);
        row.multiplier = multiplier;
        row.sectionName = section;
        m_model->showRows(SharedRowList{row});
        QTEST(valueAt(*m_model, 0, "multiplierText").toString(), "multiplierText");
        QTEST(valueAt(*m_model, 0, "multiplierInput").toString(), "multiplierInput");
        QTEST(valueAt(*m_model, 0, "hasNegativeMultiplier").toBool(), "negative");
        QTEST(valueAt(*m_model, 0, "sectionLabel").toString(), "sectionLabel");
    }

    // Rows of one section that stand apart share one header, before the first, and one
    // subtotal, after the last; the labels go by the trade a name reads as.
    void sectionStrips() {
        openSheet(0);
        m_model->showRows(
            SharedRowList{sectionRow("a", "masonry", 10), sectionRow("b", "", 1),
                          sectionRow("c", "masonry", 20), sectionRow("d", "bloc 2", 5),
                          sectionRow("e", "demolition", 7), sectionRow("f", "Bloc 2", 3)});
        QCOMPARE(stripsOf(*m_model), (QStringList{"a | header Maçonnerie", "b", "c | subtotal 30",
                                                  "d | header Elenco Prezzi | subtotal 5",
                                                  "e | header Structure | subtotal 7",
                                                  "f | header Elenco Prezzi | subtotal 3"}));
        QCOMPARE(valueAt(*m_model, 2, "subtotalLabel").toString(), u"Sous-total: Maçonnerie");
        QCOMPARE(valueAt(*m_model, 2, "subtotalText").toString(), u"30,00\u00A0 EUR");

        // While searching, the strips and the sums cover the shown rows only.
        m_model->setSearchQuery(QStringLiteral("row c"));
        QCOMPARE(stripsOf(*m_model), QStringList{"c | header Maçonnerie | subtotal 20"});
        m_model->setSearchQuery(QString());

        // Without grouping there are no strips; they come back as they were.
        m_log->take();
        m_model->setGrouping(false);
        QCOMPARE(m_log->take(), QStringList{"changed 0-5"});
        QCOMPARE(stripsOf(*m_model), (QStringList{"a", "b", "c", "d", "e", "f"}));
        m_model->setGrouping(true);
        QCOMPARE(valueAt(*m_model, 2, "sectionSubtotal").toBool(), true);
    }

    // A row that leaves its section moves the section's strips to the rows that now head and
    // close it, and tells only those rows.
    void sectionChangeAnnouncesTheStripsThatMoved() {
        openSheet(0);
        const SharedRowList rows{sectionRow("a", "masonry", 10), sectionRow("b", "masonry", 20),
                                 sectionRow("c", "masonry", 30), sectionRow("d", "", 1)};
        m_model->showRows(rows);
        m_log->take();
        SharedRowList edited = rows;
        edited.replace(2, sectionRow("c", "", 30));
        m_model->showRows(edited);
        QStringList told = m_log->take();
        told.removeDuplicates();
        QCOMPARE(told, (QStringList{"changed 2-2", "changed 1-1"}));
        QCOMPARE(stripsOf(*m_model),
                 (QStringList{"a | header Maçonnerie", "b | subtotal 30", "c", "d"}));
        // A price change keeps the strips where they are and corrects the one subtotal.
        SharedRowList priced = edited;
        priced.replace(0, sectionRow("a", "masonry", 15));
        m_model->showRows(priced);
        QCOMPARE(m_log->take(), (QStringList{"changed 0-0", "changed 1-1"}));
        QCOMPARE(valueAt(*m_model, 1, "subtotal").toDouble(), 35.0);
    }

    // One section of a long sheet: an edit that keeps the section is one dataChanged.
    void oneUpdateInALongSectionIsOneDataChanged() {
        openSheet(0);
        QList<ComputationRow> rows;
        for (int i = 0; i < longSheet; ++i) {
            rows.append(sectionRow(QStringLiteral("r%1").arg(i), "masonry", 1));
        }
        const SharedRowList sheet(rows);
        m_model->showRows(sheet);
        m_log->take();
        SharedRowList edited = sheet;
        ComputationRow row = sheet[5000];
        row.description = QStringLiteral("Edited");
        edited.replace(5000, row);
        m_model->showRows(edited);
        QCOMPARE(m_log->take(), QStringList{"changed 5000-5000"});
        QVERIFY(valueAt(*m_model, longSheet - 1, "sectionSubtotal").toBool());
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("category prefix") << "nuova" << QStringList{"n1", "n2"};
        QTest::newRow("custom note") << "Parquet" << QStringList{"c1"};
        QTest::newRow("description, any case") << "PLINTH" << QStringList{"n2"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"n1", "d1", "c1", "n2"};
    }
    void search() {
        QFETCH(QString, query);
        openSheet(0);
        ComputationRow note = bareRow("c1", projectA, 3, CategoryType::customNote);
        note.customNote = QStringLiteral("parquet");
        ComputationRow plinth = bareRow("n2", projectA, 4);
        plinth.description = QStringLiteral("Plinth beam");
        m_model->showRows(SharedRowList{bareRow("n1", projectA, 1),
                                        bareRow("d1", projectA, 2, CategoryType::demolition), note,
                                        plinth});
        m_model->setSearchQuery(query);
        QTEST(idsOf(*m_model), "shown");
        QCOMPARE(m_model->sheetCount(), 4);
    }

    // A drag among the shown rows of a search reorders them within their own places; the
    // hidden rows keep theirs.
    void reorderThroughASearch() {
        openSheet(0);
        showWallsAndHidden();
        QCOMPARE(m_model->reorderedIds(0, 2), (QStringList{"h1", "w1", "w2", "h2", "w3"}));
        m_model->setSearchQuery(QStringLiteral("wall"));
        QCOMPARE(idsOf(*m_model), (QStringList{"w1", "w2", "w3"}));
        QCOMPARE(m_model->sheetIndexOf(2), 4);
        // w3 dragged to the top of the shown rows.
        QCOMPARE(m_model->reorderedIds(2, 0), (QStringList{"w3", "h1", "w1", "h2", "w2"}));
        // Down by one: w1 after w2, the place counted with w1 still in it.
        QCOMPARE(m_model->reorderedIds(0, 2), (QStringList{"w2", "h1", "w1", "h2", "w3"}));
        // Back on its own place: nothing to do.
        QCOMPARE(m_model->reorderedIds(1, 1), QStringList{});
        QCOMPARE(m_model->reorderedIds(1, 2), QStringList{});
    }

    // A dragged item lands before the row under the pointer in its upper half, after it in
    // its lower half; with a search, at the sheet position of the row the indicator marks.
    void dropSlot_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("above");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("sheetSlot");
        // Sheet: w1 h1 w2 h2 w3; the search "wall" shows w1 w2 w3.
        QTest::newRow("upper half") << "" << 2 << 10.0 << false << 2 << 2;
        QTest::newRow("lower half") << "" << 2 << 60.0 << false << 3 << 3;
        QTest::newRow("below the rows") << "" << -1 << 0.0 << false << 5 << 5;
        QTest::newRow("above the rows") << "" << -1 << 0.0 << true << 0 << 0;
        QTest::newRow("searched, before w2") << "wall" << 1 << 10.0 << false << 1 << 2;
        QTest::newRow("searched, after w2") << "wall" << 1 << 60.0 << false << 2 << 4;
        QTest::newRow("searched, below w3") << "wall" << -1 << 0.0 << false << 3 << 5;
        QTest::newRow("searched, first") << "wall" << 0 << 0.0 << false << 0 << 0;
    }
    void dropSlot() {
        QFETCH(QString, query);
        QFETCH(int, shownRow);
        QFETCH(double, offset);
        QFETCH(bool, above);
        openSheet(0);
        showWallsAndHidden();
        m_model->setSearchQuery(query);
        const int slot = m_model->dropSlotAt(shownRow, offset, 100.0, above);
        QTEST(slot, "slot");
        QTEST(m_model->sheetSlotOf(slot), "sheetSlot");
    }

    // The selection counts live rows only; select-all works on the rows shown.
    void selectionOfTheShownRows() {
        openSheet(0);
        m_model->showRows(SharedRowList(numberedRows(projectA, 6)));
        for (const char* id : {"project-a-r4", "project-a-r5", "project-a-r6"}) {
            m_model->setSelected(QString::fromLatin1(id), true);
        }
        m_model->setSelected(QStringLiteral("gone"), true);
        QCOMPARE(m_model->selectedCount(), 3);
        m_model->setSearchQuery(QStringLiteral("r1"));
        QCOMPARE(idsOf(*m_model), QStringList{"project-a-r1"});
        QVERIFY(!m_model->allShownSelected());
        m_model->toggleSelectShown();
        QCOMPARE(m_model->selectedCount(), 4);
        QVERIFY(m_model->allShownSelected());
        QCOMPARE(valueAt(*m_model, 0, "selected").toBool(), true);
        m_model->toggleSelectShown();
        QCOMPARE(m_model->selectedCount(), 0);
    }

    // Amounts follow the project's currency: one signal for every row when it changes.
    void amountsInTheProjectsCurrency() {
        openSheet(0);
        ComputationRow row = bareRow(QStringLiteral("r1"), projectA, 3);
        row.manualQuantity = 12.5;
        row.unitPrice = 1234.5;
        row.length = 2.5;
        row.notes = QStringLiteral("Check");
        m_model->showRows(SharedRowList{row, bareRow(QStringLiteral("r2"), projectA, 4)});
        m_log->take();
        QCOMPARE(valueAt(*m_model, 0, "orderText").toString(), u"#3");
        QCOMPARE(valueAt(*m_model, 0, "amountText").toString(), u"15.431,25\u00A0");
        QCOMPARE(valueAt(*m_model, 0, "quantityText").toString(), u"12,50 m²");
        QCOMPARE(valueAt(*m_model, 0, "unitPriceInput").toString(), u"1.234,50");
        QCOMPARE(valueAt(*m_model, 0, "lengthInput").toString(), u"2,5");
        QCOMPARE(valueAt(*m_model, 0, "widthInput").toString(), u"");
        QCOMPARE(valueAt(*m_model, 0, "manualQuantityInput").toString(), u"12,50");
        QCOMPARE(valueAt(*m_model, 0, "hasNotes").toBool(), true);
        QCOMPARE(valueAt(*m_model, 1, "width"), QVariant());
        QCOMPARE(valueAt(*m_model, 0, "accessibleName").toString(),
                 u"Row 3: Row r1, 15.431,25\u00A0 EUR");

        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        QVERIFY(syncAwait(project.updateConfig(
            project.state().config.copyWith({.currency = CurrencyType::usd}))));
        QCOMPARE(m_log->take(), QStringList{"changed 0-1"});
        QCOMPARE(valueAt(*m_model, 0, "amountText").toString(), u"15,431.25");
    }
};

QTEST_GUILESS_MAIN(TestSheetRowsModel)
#include "tst_sheet_rows_model.moc"
