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
        QCOMPARE(m_log->take(), (QStringList{"reset", "inserted 0-2"}));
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
