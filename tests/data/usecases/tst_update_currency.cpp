/*
 * Checks that a currency switch is all or nothing: the price list, the project's rows and variant
 * lines, the stored configuration and the draft change together or stay as they were. init()
 * creates and opens a project with a live and a binned row, next to a row of another project. A
 * test then calls UpdateCurrency with the current configuration and a target currency, and
 * compares the snapshot from prices() with the expected or the earlier one. The configuration
 * passed in tells which currency to convert from, so successive switches hand on the one returned.
 * Failures are provoked in the database itself, by triggers or by huge prices.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/price_list_repository_impl.h"
#include "data/repositories/project_config_repository_impl.h"
#include "data/repositories/variant_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "domain/usecases/project/load_project_config.h"
#include "domain/usecases/project/save_project_config.h"
#include "domain/usecases/project/update_currency.h"
#include "support/manual_clock.h"
#include "support/row_fixture.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

using namespace RowFixture;

namespace {
// A snapshot of the amounts and currencies a switch can touch, plus one row it must leave alone.
// The defaulted operator compares doubles exactly, so a rollback has to restore the very same
// values.
struct Prices {
    double item; // seed_001, 12.5 euro when seeded
    double row;  // live row of the project
    double rowTotal;
    double binRow;   // row of the project in the recycle bin
    double otherRow; // row of another project
    QString configCurrency;
    QString draftCurrency;
    bool operator==(const Prices&) const = default;
};
} // namespace

class TestUpdateCurrency : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<DatabaseHelper> m_db;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<ConfigDraftRepositoryImpl> m_drafts;
    std::shared_ptr<ProjectConfigRepositoryImpl> m_configs;
    std::unique_ptr<ConfigLifecycleManager> m_manager;
    // Receives the configuration repository but not the draft repository. That the draft's
    // currency follows a switch is therefore checked by reading the draft itself.
    std::unique_ptr<UpdateCurrency> m_update;
    std::unique_ptr<SaveProjectConfig> m_save;
    // The opened project's configuration, in euro. A switch returns a new configuration and leaves
    // this one as it is, so after a successful switch it no longer matches the store.
    ProjectConfig m_open;

    // Waits for the work, so a trigger or price set through it is in place before the switch
    // starts.
    template <typename Work> auto sql(Work work) { return syncAwait(m_db->run(work)); }

    Prices prices() {
        return sql([](SQLite::Database& db) {
            // execAndGet() needs a row to read from. The project_config query therefore wraps its
            // SELECT in COALESCE, which still yields a value when a test has emptied that table.
            const auto real = [&db](const char* query) { return db.execAndGet(query).getDouble(); };
            const auto text = [&db](const char* query) {
                return QString::fromStdString(db.execAndGet(query).getString());
            };
            return Prices{
                real("SELECT unit_price FROM price_list_items WHERE item_id = 'seed_001'"),
                rowReal(db, "live", "unit_price"),
                rowReal(db, "live", "total"),
                rowReal(db, "binned", "unit_price"),
                rowReal(db, "other", "unit_price"),
                text("SELECT COALESCE((SELECT currency FROM project_config), '')"),
                text("SELECT currency FROM config_drafts WHERE client_name = 'Open'"),
            };
        });
    }

    // Opening a project writes its draft's configuration, as the active project does.
    ProjectConfig open(const QString& draftId) {
        // The configuration is rebuilt from the draft and not read from project_config, so a value
        // comes back on reopening only if it had reached the draft.
        const ProjectConfig config = syncAwait(m_drafts->loadDraftById(draftId))->toProjectConfig();
        syncAwait(m_save->call(config));
        return config;
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_clock = std::make_shared<ManualClock>();
        m_drafts = std::make_shared<ConfigDraftRepositoryImpl>(*m_db, m_clock);
        m_configs = std::make_shared<ProjectConfigRepositoryImpl>(*m_db);
        m_manager = std::make_unique<ConfigLifecycleManager>(m_drafts, m_configs, "", m_clock);
        m_update = std::make_unique<UpdateCurrency>(m_configs, m_clock);
        m_save = std::make_unique<SaveProjectConfig>(m_configs, m_clock);
        // The draft comes first because the rows need its id. Its client name is what prices()
        // later uses to find it among the drafts.
        ConfigDraft draft = syncAwait(m_manager->createNewDraft());
        draft.clientName = "Open";
        syncAwait(m_manager->saveDraft(draft));
        const std::string id = draft.draftId.toStdString();
        sql([id](SQLite::Database& db) {
            // The numbers are quantity and unit price: "live" totals 3 x 10 = 30, "binned" has a
            // deletion time, and "other" belongs to a different project.
            insertRow(db, "live", QString::fromStdString(id), 3, 10);
            insertRow(db, "binned", QString::fromStdString(id), 1, 2.5,
                      QString("2026-02-01T00:00:00.000"));
            insertRow(db, "other", "another-project", 1, 10);
        });
        m_open = open(draft.draftId);
        // Saving stamps updatedAt with the clock's time, so that field is set for the comparison;
        // the rest must be stored just as it was opened.
        QCOMPARE(*syncAwait(LoadProjectConfig(m_configs).call()),
                 m_open.copyWith({.updatedAt = m_clock->now()}));
    }
    void cleanup() {
        // The use cases and the manager go first, then the repositories they share, then the
        // database, and last the folder that holds it.
        m_update.reset();
        m_save.reset();
        m_manager.reset();
        m_drafts.reset();
        m_configs.reset();
        m_db.reset();
        m_folder.reset();
    }

    // The cases rest on 1 euro being 700 FCFA or 1.08 dollars. From FCFA to dollars, 7000 / 700
    // gives 10 euro, and 10 x 1.08 gives 10.8.
    void conversionGoesThroughTheEuroWithoutRounding_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<CurrencyType>("from");
        QTest::addColumn<CurrencyType>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("eur to fcfa") << 10.0 << CurrencyType::eur << CurrencyType::fcfa << 7000.0;
        QTest::newRow("eur to fcfa, half")
            << 2.5 << CurrencyType::eur << CurrencyType::fcfa << 1750.0;
        QTest::newRow("fcfa to usd") << 700.0 << CurrencyType::fcfa << CurrencyType::usd << 1.08;
        QTest::newRow("fcfa to usd, ten")
            << 7000.0 << CurrencyType::fcfa << CurrencyType::usd << 10.8;
        QTest::newRow("usd to eur") << 1.08 << CurrencyType::usd << CurrencyType::eur << 1.0;
        QTest::newRow("no rounding")
            << 1.0 << CurrencyType::fcfa << CurrencyType::eur << 1.0 / 700.0;
    }
    void conversionGoesThroughTheEuroWithoutRounding() {
        QFETCH(double, price);
        QFETCH(CurrencyType, from);
        QFETCH(CurrencyType, to);
        QFETCH(double, expected);
        // Compared with ==, because QCOMPARE accepts tiny differences between doubles. On failure
        // the result is printed with 17 digits, enough to tell neighbouring doubles apart.
        QVERIFY2(UpdateCurrency::convert(price, from, to) == expected,
                 qPrintable(QString::number(UpdateCurrency::convert(price, from, to), 'g', 17)));
        // There and back: 100 euro become about 108 dollars and must return to 100, here within
        // QCOMPARE's tolerance.
        const double there = UpdateCurrency::convert(100, CurrencyType::eur, CurrencyType::usd);
        QCOMPARE(UpdateCurrency::convert(there, CurrencyType::usd, CurrencyType::eur), 100.0);
    }

    // With 700 FCFA to the euro, the list item goes from 12.5 to 8750, the live row from 10 to
    // 7000 and its total from 30 to 21000. The other project's row keeps its 10, while the price
    // list is converted as a whole item by item with no project of its own.
    void switchConvertsPricesRowsAndRecordsTheCurrency() {
        QCOMPARE(prices(), (Prices{12.5, 10, 30, 2.5, 10, "EUR", "EUR"}));
        m_clock->advance();
        const ProjectConfig fcfa = syncAwait(m_update->call(m_open, CurrencyType::fcfa));
        QVERIFY(fcfa.currency == CurrencyType::fcfa);
        QCOMPARE(fcfa.updatedAt, m_clock->now());
        QCOMPARE(*syncAwait(m_configs->load()), fcfa);
        // The binned row follows too, so a restored row is priced like the others.
        QCOMPARE(prices(), (Prices{8750, 7000, 21000, 1750, 10, "FCFA", "FCFA"}));
        // The project total counts live rows alone; with the binned 1750 it would be 22750.
        QCOMPARE(syncAwait(m_drafts->getProjectTotal(fcfa.projectId)), 21000.0);

        // Starts from the returned configuration, not from m_open, which still says euro and would
        // have the FCFA prices converted as if they were euro.
        const ProjectConfig usd = syncAwait(m_update->call(fcfa, CurrencyType::usd));
        QCOMPARE(prices().row, 10.8);
        const ProjectConfig eur = syncAwait(m_update->call(usd, CurrencyType::eur));
        QVERIFY(eur.currency == CurrencyType::eur);
        QCOMPARE(prices().row, 10.0);
    }

    // A variant line's price follows its project's rows; another project's stays.
    void switchConvertsTheProjectsVariantPrices() {
        VariantRepositoryImpl variants(*m_db);
        VariantRecord line;
        line.id = QStringLiteral("v-open");
        line.projectId = m_open.projectId;
        line.unitPrice = 10;
        syncAwait(variants.insert(line));
        // The same record is inserted again under another id and project, so both lines start at a
        // price of 10.
        line.id = QStringLiteral("v-other");
        line.projectId = QStringLiteral("another-project");
        syncAwait(variants.insert(line));

        syncAwait(m_update->call(m_open, CurrencyType::fcfa));

        QCOMPARE(syncAwait(variants.getAllByProject(m_open.projectId)).value(0).unitPrice, 7000.0);
        QCOMPARE(syncAwait(variants.getAllByProject("another-project")).value(0).unitPrice, 10.0);
    }

    void sameCurrencyWritesNothing() {
        // With the stored configuration gone, a save of any kind would bring one back. The empty
        // load below thus shows that nothing was written.
        sql([](SQLite::Database& db) { db.exec("DELETE FROM project_config"); });
        const ProjectConfig same = syncAwait(m_update->call(m_open, CurrencyType::eur));
        QCOMPARE(same, m_open);
        QVERIFY(!syncAwait(m_configs->load()));
        QCOMPARE(prices().item, 12.5);
    }

    void failureAfterThePriceListLeavesEverythingAsItWas() {
        sql([](SQLite::Database& db) {
            // Refuses updates of computation_rows alone, so the price list can still be written
            // within the same switch. Comparing whole snapshots then shows whether such a write
            // was undone.
            db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON computation_rows "
                    "BEGIN SELECT RAISE(ABORT, 'disk said no'); END");
        });
        const Prices before = prices();
        try {
            syncAwait(m_update->call(m_open, CurrencyType::fcfa));
            QFAIL("the switch should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to batch-update computation rows");
            QVERIFY(e.details()->contains("disk said no"));
        }
        QCOMPARE(prices(), before);
        QVERIFY(syncAwait(m_configs->load())->currency == CurrencyType::eur);

        // A retry converts once, from the prices as they were.
        sql([](SQLite::Database& db) { db.exec("DROP TRIGGER refuse"); });
        // m_open still says euro, which is right just because the failed switch was rolled back.
        // Had the list item stayed at 8750, this call would make it 6125000.
        syncAwait(m_update->call(m_open, CurrencyType::fcfa));
        QCOMPARE(prices(), (Prices{8750, 7000, 21000, 1750, 10, "FCFA", "FCFA"}));
    }

    // A price that the new currency cannot hold as a number refuses the whole switch, and so do
    // rows whose amounts it can each hold but not together: no infinite price or total is
    // ever stored.
    void priceBeyondTheNewCurrencyRefusesTheSwitch_data() {
        QTest::addColumn<QString>("update");
        // The largest double is about 1.8e308. 1e307 x 700 would be 7e309, which becomes infinity.
        QTest::newRow("price-list item") << "UPDATE price_list_items SET unit_price = 1e307";
        QTest::newRow("row") << "UPDATE computation_rows SET unit_price = 1e307";
        // 1.05e308 each once converted; the one in the recycle bin may come back to the sheet.
        QTest::newRow("rows together") << "UPDATE computation_rows SET unit_price = "
                                          "CASE row_id WHEN 'live' THEN 5e304 ELSE 1.5e305 END";
    }
    // In the case of the rows together, 5e304 x 3 x 700 and 1.5e305 x 1 x 700 each fit, but their
    // sum of 2.1e308 does not. The refusal must leave prices, rows and currencies unchanged.
    void priceBeyondTheNewCurrencyRefusesTheSwitch() {
        QFETCH(QString, update);
        sql([statement = update.toStdString()](SQLite::Database& db) { db.exec(statement); });
        const Prices before = prices();
        try {
            syncAwait(m_update->call(m_open, CurrencyType::fcfa));
            QFAIL("the switch should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "The value is too large");
        }
        QCOMPARE(prices(), before);
    }

    // Here the prices themselves can be converted and just the save of the configuration is
    // refused, so the error shows that both belong to one transaction.
    void failureSavingTheConfigurationRollsBackThePrices() {
        sql([](SQLite::Database& db) {
            // The trigger is created after init() has stored a configuration. It still fires on
            // the next save, since that save goes through an INSERT even when a record is there.
            db.exec("CREATE TRIGGER refuse BEFORE INSERT ON project_config "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        });
        const Prices before = prices();
        try {
            syncAwait(m_update->call(m_open, CurrencyType::usd));
            QFAIL("the switch should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to save project config");
        }
        QCOMPARE(prices(), before);
    }

    void reopeningAfterASwitchKeepsTheNewCurrency() {
        syncAwait(m_update->call(m_open, CurrencyType::fcfa));
        // Another project is opened, then this one again from the project list.
        const ConfigDraft other = syncAwait(m_manager->createNewDraft());
        // Replaces the stored configuration with the other project's, so the next open() cannot
        // find the switched currency there and depends on the draft.
        open(other.draftId);
        const ProjectConfig reopened = open(m_open.projectId);
        QCOMPARE(reopened.projectId, m_open.projectId);
        QVERIFY(reopened.currency == CurrencyType::fcfa);
        // Reopening changes the configuration alone; the row must not be converted a second time.
        QCOMPARE(prices().row, 7000.0);
        QVERIFY(syncAwait(m_drafts->loadDraftById(m_open.projectId))->currency ==
                CurrencyType::fcfa);
    }

    void coefficientsOfTheOpenProjectReachTheDraft() {
        // Saves through the configuration, without touching the draft directly. open() reads the
        // draft, so the three values return only if the save passed them on to it.
        syncAwait(m_save->call(m_open.copyWith({.hourlyRate = 18, .kSg = 0.15, .kUi = 0.1})));
        const ProjectConfig reopened = open(m_open.projectId);
        QCOMPARE(reopened.hourlyRate, 18.0);
        QCOMPARE(reopened.kSg, 0.15);
        QCOMPARE(reopened.kUi, 0.1);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCurrency)
#include "tst_update_currency.moc"
