#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/app/app_workspace.h"
#include "support/computation_row_samples.h"
#include "support/sync_await.h"

#include <QSignalSpy>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <optional>

namespace {

const QString projectId = QStringLiteral("project-a");

double storedPrice(SQLite::Database& db, const char* sql) {
    return db.execAndGet(sql).getDouble();
}

} // namespace

// The currency switch end to end: the project, its rows and every catalogue's items converted,
// the sheet and the price list reloaded.
class TestCurrencySwitch : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWorkspace> m_app;

private slots:
    void init() {
        m_app = std::make_unique<AppWorkspace>();
        ComputationRow row = RowSamples::bareRow(QStringLiteral("r1"), projectId, 1);
        row.unitPrice = 10.0;
        row.length = 2.0;
        m_app->seedRows({row});
        {
            SQLite::Database db = m_app->inspect();
            db.exec("INSERT INTO item_catalogs (catalog_id, catalog_name, created_at, updated_at) "
                    "VALUES ('own', 'Own', '', '')");
            db.exec("INSERT INTO price_list_items (item_id, catalog_id, item_name, unit_price) "
                    "VALUES ('own-1', 'own', 'Own item', 2.5)");
        }
        m_app->openProject(projectId);
    }

    void cleanup() { m_app.reset(); }

    void convertsStoresAndReloads() {
        ComputationNotifier& sheet = m_app->settledSheet();
        QCOMPARE(sheet.state().rows.size(), 1);
        ComputationRow edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        QVERIFY(sheet.state().canUndo);
        PriceListNotifier& prices = m_app->container.priceListNotifierProvider();
        QTRY_VERIFY(!prices.state().items.isEmpty());

        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        QVERIFY(!project.state().isLoading);

        QTRY_COMPARE(m_app->settledSheet().state().rows.constFirst().unitPrice, 7000.0);
        // An undo would bring back a price of the former currency: the histories are gone.
        QVERIFY(!m_app->settledSheet().state().canUndo);
        const auto seededPrice = [&prices] {
            for (const PriceListItem& item : prices.state().items) {
                if (item.id == u"seed_001") {
                    return item.unitPrice;
                }
            }
            return -1.0;
        };
        QTRY_COMPARE(seededPrice(), 12.5 * 700);
        {
            SQLite::Database db = m_app->inspect();
            QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = "
                                     "'seed_001'"),
                     8750.0);
            QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = "
                                     "'own-1'"),
                     1750.0);
            QCOMPARE(storedPrice(db, "SELECT total FROM computation_rows WHERE row_id = 'r1'"),
                     14000.0);
        }

        syncAwait(project.switchCurrency(CurrencyType::usd));
        QTRY_VERIFY(qFuzzyCompare(m_app->settledSheet().state().rows.constFirst().unitPrice, 10.8));
        syncAwait(project.switchCurrency(CurrencyType::eur));
        QTRY_VERIFY(qFuzzyCompare(m_app->settledSheet().state().rows.constFirst().unitPrice, 10.0));
    }

    // A certificate or a variant keeps no currency: the project's amounts follow its currency,
    // on screen too, and other projects' stay.
    void convertsTheProjectsCertificates() {
        m_app->settledSheet();
        {
            SQLite::Database db = m_app->inspect();
            db.exec("INSERT INTO sal_records (project_id, sal_number, previous_amount, "
                    "current_amount, total_amount, withholding_percent, withholding_amount, "
                    "net_payable, discount_percent) VALUES "
                    "('project-a', 1, 1, 2, 3, 0.5, 4, 5, 10), "
                    "('project-b', 1, 1, 2, 3, 0.5, 4, 5, 10)");
        }
        VariantRecord line;
        line.id = QStringLiteral("v1");
        line.projectId = projectId;
        line.description = QStringLiteral("Wall");
        line.baselineQuantity = 1;
        line.approvedQuantity = 2;
        line.unitPrice = 10;
        syncAwait(VariantRepositoryImpl(m_app->db).insert(line));
        SalNotifier& sals = m_app->container.salNotifierProvider();
        VariantNotifier& variants = m_app->container.variantNotifierProvider();
        syncAwait(sals.loadSals(projectId));
        syncAwait(variants.loadVariants(projectId));
        QCOMPARE(sals.state().sals.value(0).netPayable, 5.0);

        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        QCOMPARE(sals.state().sals.size(), 1);
        QCOMPARE(sals.state().sals[0].currentAmount, 1400.0);
        QCOMPARE(sals.state().sals[0].netPayable, 3500.0);
        QCOMPARE(variants.state().records.size(), 1);
        QCOMPARE(variants.state().records[0].unitPrice, 7000.0);
        const QuadroEconomicoState framework = m_app->container.quadroEconomicoProvider();
        QCOMPARE(framework.paidAmount, 3500.0);
        QCOMPARE(framework.variantBalance, 7000.0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(QString::fromStdString(
                     db.execAndGet("SELECT group_concat(previous_amount || '/' || current_amount "
                                   "|| '/' || total_amount || '/' || withholding_amount || '/' "
                                   "|| net_payable || '/' || withholding_percent || '/' || "
                                   "discount_percent, ' ') FROM (SELECT * FROM sal_records "
                                   "ORDER BY project_id)")
                         .getString()),
                 u"700.0/1400.0/2100.0/2800.0/3500.0/0.5/10.0 1.0/2.0/3.0/4.0/5.0/0.5/10.0"_qs);
    }

    void sameCurrencyDoesNothing() {
        m_app->settledSheet();
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        QSignalSpy changes(&project, &StateNotifierBase::changed);
        syncAwait(project.switchCurrency(CurrencyType::eur));
        QCOMPARE(changes.count(), 0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 10.0);
    }

    void rowsWrittenDuringTheSwitchEndConverted_data() {
        QTest::addColumn<bool>("editFirst");
        QTest::newRow("edit queued behind the switch") << false;
        QTest::newRow("edit running when the switch starts") << true;
    }
    // The rows brought while the switch runs carry prices of the former currency: each ends in
    // the new one, whichever of the two got the sheet's turn first.
    void rowsWrittenDuringTheSwitchEndConverted() {
        QFETCH(bool, editFirst);
        ComputationNotifier& sheet = m_app->settledSheet();
        ComputationRow edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();

        std::optional<QCoro::Task<bool>> editing;
        if (editFirst) {
            editing.emplace(sheet.updateRow(edited));
        }
        auto switching = project.switchCurrency(CurrencyType::fcfa);
        if (!editFirst) {
            editing.emplace(sheet.updateRow(edited));
        }
        auto adding = sheet.addRow({.description = "Added", .unitPrice = 2.0});
        syncAwait(std::move(switching));
        QVERIFY(syncAwait(std::move(*editing)));
        QVERIFY(syncAwait(std::move(adding)));

        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        const SharedRowList& rows = sheet.state().rows;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].description, QStringLiteral("Edited"));
        QCOMPARE(rows[0].unitPrice, 7000.0);
        QCOMPARE(rows[1].unitPrice, 1400.0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 7000.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE description = "
                                 "'Added'"),
                 1400.0);
        QTRY_VERIFY(!m_app->container.priceListNotifierProvider().state().items.isEmpty());
    }

    // The conversion committed but the sheet could not read the rows again: it shows its
    // former prices with the error, and writes none of them until a reload succeeds.
    void failedReloadAfterTheSwitchBlocksRowWrites() {
        ComputationNotifier& sheet = m_app->settledSheet();
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        SQLite::Database lock = m_app->inspect();
        bool locked = false;
        bool taken = false;
        // Taken the moment the converted configuration is active, before the sheet reads, and
        // given back once the sheet has failed.
        connect(&project, &StateNotifierBase::changed, this, [&] {
            if (!taken && project.state().config.currency == CurrencyType::fcfa) {
                lock.exec("BEGIN EXCLUSIVE");
                locked = taken = true;
            }
        });
        connect(&sheet, &StateNotifierBase::changed, this, [&] {
            if (locked && sheet.state().error) {
                lock.exec("ROLLBACK");
                locked = false;
            }
        });
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        disconnect(&project, nullptr, this, nullptr);
        disconnect(&sheet, nullptr, this, nullptr);
        QVERIFY(taken && !locked);
        QCOMPARE(toString(project.state().config.currency), u"FCFA");
        QVERIFY(!project.state().isLoading);
        QVERIFY2(sheet.state().error &&
                     sheet.state().error->contains("Failed to load computation rows"),
                 qPrintable(sheet.state().error.value_or("no error")));
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 10.0);

        ComputationRow edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        QVERIFY(!syncAwait(sheet.updateRow(edited)));
        QVERIFY(!syncAwait(sheet.reorderRows(sheet.state().rows.toList())));
        QVERIFY(!syncAwait(sheet.addRow({.description = "Added"})));
        QVERIFY(sheet.state().error->contains("Failed to load computation rows"));
        {
            SQLite::Database db = m_app->inspect();
            QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = "
                                     "'r1'"),
                     7000.0);
            QCOMPARE(storedPrice(db, "SELECT COUNT(*) FROM computation_rows"), 1.0);
        }

        QVERIFY(syncAwait(sheet.loadRows()));
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 7000.0);
        edited = sheet.state().rows.constFirst();
        edited.description = QStringLiteral("Edited");
        QVERIFY(syncAwait(sheet.updateRow(edited)));
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 7000.0);
        // The catalogues the switch started reading land before the store goes away.
        QTRY_VERIFY(!m_app->container.priceListNotifierProvider().state().items.isEmpty());
    }

    void failureKeepsTheFormerCurrencyAndPrices() {
        ComputationNotifier& sheet = m_app->settledSheet();
        {
            SQLite::Database db = m_app->inspect();
            // The configuration is written last: the prices before it must come back too.
            for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
                db.exec(std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                        " ON project_config BEGIN SELECT RAISE(ABORT, 'refused'); END");
            }
        }
        ProjectConfigNotifier& project = m_app->container.projectConfigNotifierProvider();
        syncAwait(project.switchCurrency(CurrencyType::fcfa));
        QVERIFY(!project.state().isLoading);
        QCOMPARE(toString(project.state().config.currency), u"EUR");
        QCOMPARE(sheet.state().rows.constFirst().unitPrice, 10.0);
        SQLite::Database db = m_app->inspect();
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM computation_rows WHERE row_id = 'r1'"),
                 10.0);
        QCOMPARE(storedPrice(db, "SELECT unit_price FROM price_list_items WHERE item_id = 'own-1'"),
                 2.5);
    }
};

QTEST_GUILESS_MAIN(TestCurrencySwitch)
#include "tst_currency_switch.moc"
