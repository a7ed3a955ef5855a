/*
 * Checks how a sheet is saved as a template and loaded again as new rows of the active project.
 * Each test gets its own folder, database and service, so no template or row is left over from
 * another. Most tests go the whole way through the real store and then read the target project's
 * rows, above all to see that a load which fails adds nothing. The last one feeds stored maps
 * straight to the conversion.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "presentation/providers/computation/template_ops_service.h"
#include "support/computation_row_samples.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Database.h>

using RowSamples::bareRow;
using RowSamples::orderOf;

class TestTemplateOpsService : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // The stores below are built on this helper, so it is created before them and released after
    // them.
    std::unique_ptr<DatabaseHelper> m_db;
    std::shared_ptr<ComputationRowRepositoryImpl> m_rows;
    std::shared_ptr<TemplateService> m_templates;
    // The service is told this is the active project, so loaded rows land here whichever project
    // they were saved from.
    QString m_projectId = QStringLiteral("target");
    std::unique_ptr<TemplateOpsService> m_service;

    // Raw SQL on the helper's file, for data the store would never write itself.
    void execute(const char* sql) {
        syncAwait(m_templates->getAllTemplates()); // the helper creates its file on first use
        // This is a second connection to the same file, closed when the function returns. It may
        // wait up to 20000 ms for a lock to clear, and without the create flag it fails if the
        // file is not there yet.
        SQLite::Database c(m_db->databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
        c.exec(sql);
    }

    // Gives an empty id unless exactly one template is stored, so a test can't go on with the
    // wrong one.
    QString onlyTemplateId() {
        const QList<ProjectTemplate> all = syncAwait(m_templates->getAllTemplates());
        return all.size() == 1 ? all.first().templateId : QString();
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_rows = std::make_shared<ComputationRowRepositoryImpl>(*m_db);
        m_templates = std::make_shared<TemplateService>(*m_db);
        auto addRow = std::make_shared<AddComputationRow>(m_rows);
        // The service gets callables in place of the objects; the one for the project reads the
        // member, not a copy made here.
        m_service = std::make_unique<TemplateOpsService>(TemplateOpsService::Sources{
            .templates = [this] { return m_templates; },
            .addRow = [addRow] { return addRow; },
            .activeProjectId = [this] { return m_projectId; },
        });
    }
    // Released from the top down: the service first, as its sources lead to the stores, then the
    // stores, then the helper, and the folder last, so that the database is let go before its
    // files are removed.
    void cleanup() {
        m_service.reset();
        m_templates.reset();
        m_rows.reset();
        m_db.reset();
        m_folder.reset();
    }

    // Saved from one project, loaded into another: the kept fields come back, after the
    // target's own rows and in the saved order, without section and in m2.
    void savedSheetLoadsIntoAnotherProject() {
        QList<ComputationRow> source;
        for (int i = 1; i <= 5; ++i) {
            // Full rows have the optional fields filled in, so a field lost on the way shows up in
            // the comparison below.
            ComputationRow r = RowSamples::fullRow(QString("s%1").arg(i), "source");
            r.orderNumber = i;
            r.description = QString("Item %1").arg(i);
            source.append(r);
        }
        source[1].category = CategoryType::newConstruction;
        source[1].categoryLocked = false;
        source[2].length.reset(); // no length: saved as 0, back as 0
        source[3].category = CategoryType::customNote;
        source[3].customNote = QString(); // an empty note comes back as none
        source[4].unitPrice = 0.1 + 0.2;  // a price JSON must carry exactly
        syncAwait(m_service->saveAsTemplate("Walls", source));
        syncAwait(m_rows->insert(bareRow("own1", "target", 1)));
        // The own rows are numbered 1 and 4. The loaded ones must go on from the highest number,
        // at 5, and not from the count of rows, which would give 3.
        syncAwait(m_rows->insert(bareRow("own2", "target", 4)));

        const QList<ComputationRow> added =
            syncAwait(m_service->loadFromTemplate(onlyTemplateId()));
        QCOMPARE(added.size(), 5);
        const QList<ComputationRow> stored = syncAwait(m_rows->getAllByProject("target"));
        QCOMPARE(stored.size(), 7);
        for (int i = 0; i < 5; ++i) {
            // The two own rows come first, so loaded row i is stored at i + 2 and numbered 5 + i:
            // the last one is at index 6 with number 9.
            const ComputationRow& got = stored[i + 2];
            const ComputationRow& saved = source[i];
            // The rows handed back must be the very ones stored, in the same order.
            QCOMPARE(got.id, added[i].id);
            QCOMPARE(got.orderNumber, 5 + i);
            QCOMPARE(got.projectId, QString("target"));
            QCOMPARE(got.description, saved.description);
            QVERIFY(got.category == saved.category);
            QCOMPARE(got.unitPrice, saved.unitPrice);
            QVERIFY(got.customNote == (i == 3 ? std::nullopt : saved.customNote));
            QVERIFY(got.length == (i == 2 ? std::optional(0.0) : saved.length));
            QVERIFY(got.width == saved.width);
            QVERIFY(got.height == saved.height);
            QCOMPARE(got.categoryLocked, saved.categoryLocked);
            QCOMPARE(got.sectionName, QString());
            QVERIFY(got.unitType == UnitType::m2);
            QCOMPARE(got.zoneName, QString());
        }
    }

    // A template whose last row cannot be read adds no row at all.
    void badRowAddsNothing() {
        // The second price is the text "5" and not a number, which makes that row unreadable. The
        // first row is good, so it would be left in the project if rows were kept as they were
        // read.
        execute(R"(INSERT INTO project_templates (template_id, template_name, template_data,
                   created_at) VALUES ('t1', 'Bad', '[{"description":"ok","unitPrice":5},
                   {"description":"bad","unitPrice":"5"}]', '2025-01-01T00:00:00.000'))");
        QVERIFY_THROWS_EXCEPTION(AppException, syncAwait(m_service->loadFromTemplate("t1")));
        QVERIFY(syncAwait(m_rows->getAllByProject("target")).isEmpty());
    }

    // A store failure on a later row rolls back the rows added before it.
    void storeFailureMidwayAddsNothing() {
        syncAwait(m_service->saveAsTemplate(
            "T", {bareRow("a", "x", 1), bareRow("boom", "x", 2), bareRow("c", "x", 3)}));
        // The trigger lets the first row in and refuses the second by its description, so the
        // failure comes when one insert has already been made.
        execute("CREATE TRIGGER refuse BEFORE INSERT ON computation_rows "
                "WHEN NEW.description = 'Row boom' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        try {
            syncAwait(m_service->loadFromTemplate(onlyTemplateId()));
            QFAIL("the load succeeded");
        } catch (const AppDatabaseException& e) {
            // The caller sees the store's own message, not the trigger's "refused".
            QCOMPARE(e.message(), QString("Failed to insert computation row"));
        }
        QVERIFY(syncAwait(m_rows->getAllByProject("target")).isEmpty());
    }

    void unknownOrEmptyTemplateAddsNothing() {
        // An unknown id is not an error: it gives an empty list, just like a template that exists
        // but has no rows.
        QVERIFY(syncAwait(m_service->loadFromTemplate("missing")).isEmpty());
        syncAwait(m_service->saveAsTemplate("Empty", {}));
        QVERIFY(syncAwait(m_service->loadFromTemplate(onlyTemplateId())).isEmpty());
        QVERIFY(syncAwait(m_rows->getAllByProject("target")).isEmpty());
    }

    // Stored maps read with the defaults the row store expects; one bad member names its row.
    void templateRowsReadWithTheirDefaults() {
        // Here the members are present but null, while the empty map passed with them has no
        // members; both must read as the same defaults.
        const QVariantMap nulls{{"description", QVariant()}, {"category", QVariant()},
                                {"unitPrice", QVariant()},   {"length", QVariant()},
                                {"customNote", QVariant()},  {"categoryLocked", QVariant()}};
        // The category is matched whatever its case, and the integer 3 is taken as the price 3.0.
        // Only a lock flag of 1 means locked, so 2 reads as unlocked.
        const QVariantMap mixed{{"category", "DEMOLITION"},
                                {"unitPrice", qlonglong(3)},
                                {"categoryLocked", qlonglong(2)},
                                {"sectionName", "kept out"}};
        // An unknown category becomes a custom note, whereas a missing or null one becomes new
        // construction.
        const QVariantMap other{{"category", "painting"}, {"categoryLocked", qlonglong(1)}};
        const QList<AddComputationRow::Params> params =
            TemplateOpsService::paramsFromTemplateRows({QVariantMap(), nulls, mixed, other}, "p");
        for (const AddComputationRow::Params& each : params.first(2)) {
            QCOMPARE(each.projectId, QString("p"));
            QCOMPARE(each.description, QString());
            QVERIFY(each.category == CategoryType::newConstruction);
            QCOMPARE(each.unitPrice, 0.0);
            QVERIFY(!each.length);
            QVERIFY(!each.customNote);
            QVERIFY(!each.categoryLocked);
        }
        QVERIFY(params[2].category == CategoryType::demolition);
        QCOMPARE(params[2].unitPrice, 3.0);
        QVERIFY(!params[2].categoryLocked);
        QVERIFY(params[3].category == CategoryType::customNote);
        QVERIFY(params[3].categoryLocked);

        // The lock flag has to be an integer, so even a true boolean is refused.
        const QVariantMap lockedAsBool{{"categoryLocked", true}};
        try {
            TemplateOpsService::paramsFromTemplateRows({QVariantMap(), lockedAsBool}, "p");
            QFAIL("a boolean lock flag was accepted");
        } catch (const AppException& e) {
            // Rows are counted from 1 in the message: the bad map is at index 1 and is reported as
            // row 2.
            QCOMPARE(e.details().value_or(QString()),
                     QString("row 2: \"categoryLocked\" is not an integer"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTemplateOpsService)
#include "tst_template_ops_service.moc"
