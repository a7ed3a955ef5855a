/*
 * Runs the catalogue and price list repositories against a real SQLite database in a temporary
 * folder. Each test gets a newly created database, already filled with one standard catalogue of
 * 44 items, and both repositories work on the same helper. Tests plant unusual rows with raw SQL
 * through `sql`, then read them back through the repositories, so reading, ordering, text
 * conversion and batch rollback are checked against what is really stored. Every repository call
 * returns a task, which `syncAwait` blocks on.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/database/default_catalog_seed.h"
#include "data/repositories/item_catalog_repository_impl.h"
#include "data/repositories/price_list_repository_impl.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>

class TestPriceListStores : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<DatabaseHelper> m_db;
    std::unique_ptr<ItemCatalogRepositoryImpl> m_catalogs;
    std::unique_ptr<PriceListRepositoryImpl> m_prices;

    // Runs the work on the helper's own database and hands back whatever the lambda returns, so
    // one helper serves both writes and queries.
    template <typename Work> auto sql(Work work) { return syncAwait(m_db->run(work)); }

    // Searches the full list again on each call, so it shows what is stored now. An unknown id
    // gives a default item, which then fails the caller's comparison.
    PriceListItem item(const QString& id) {
        for (const PriceListItem& i : syncAwait(m_prices->getAll())) {
            if (i.id == id) {
                return i;
            }
        }
        return {};
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_catalogs = std::make_unique<ItemCatalogRepositoryImpl>(*m_db);
        m_prices = std::make_unique<PriceListRepositoryImpl>(*m_db);
    }
    // The repositories were built from the helper and the helper from the folder, so they are
    // released in the opposite order.
    void cleanup() {
        m_catalogs.reset();
        m_prices.reset();
        m_db.reset();
        m_folder.reset();
    }

    // Plain name order would give Atelier, Bâtiment, Catalogue Standard BTP. The preloaded
    // catalogue must come first all the same, and the other two are inserted in reverse to show
    // that they are sorted.
    void preloadedCatalogueComesFirstThenByName() {
        sql([](SQLite::Database& db) {
            db.exec("INSERT INTO item_catalogs VALUES ('c-b', 'Bâtiment', '', 0, '', '')");
            db.exec("INSERT INTO item_catalogs VALUES ('c-a', 'Atelier', '', 0, '', '')");
        });
        const QList<ItemCatalog> catalogs = syncAwait(m_catalogs->getAllCatalogs());
        QCOMPARE(catalogs.size(), 3);
        QCOMPARE(catalogs.at(0), (ItemCatalog{"default_catalog", "Catalogue Standard BTP"}));
        QCOMPARE(catalogs.at(1).id, "c-a");
        QCOMPARE(catalogs.at(2).id, "c-b");
    }

    void itemsOfACatalogueInTheirOrder() {
        const QList<PriceListItem> items =
            syncAwait(m_catalogs->getItemsByCatalog("default_catalog"));
        QCOMPARE(items.size(), 44);
        for (qsizetype i = 1; i < items.size(); ++i) {
            // The key is the category's text, then the description, compared byte by byte as
            // UTF-8. An initial É therefore sorts after every unaccented letter.
            const auto key = [](const PriceListItem& it) {
                return std::pair(toString(it.category).toStdString(), it.description.toStdString());
            };
            QVERIFY2(key(items.at(i - 1)) <= key(items.at(i)), qPrintable(items.at(i).id));
        }
        QVERIFY(syncAwait(m_catalogs->getItemsByCatalog("nope")).isEmpty());
        QCOMPARE(syncAwait(m_prices->getAll()).size(), 44);
    }

    // An empty name falls back to the description, 'ff' reads as forfait, 'demolition' as
    // structure, and 'HOT' matches despite its capitals. A safety flag of 2 reads as false, while
    // 1 reads as true.
    void storedValuesReadWithTheirFallbacks() {
        sql([](SQLite::Database& db) {
            db.exec("INSERT INTO price_list_items (item_id, catalog_id, item_name, description, "
                    "unit_price, unit_type, item_category, rental_type, is_safety) VALUES "
                    "('odd', 'default_catalog', '', 'Échafaudage', 3, 'ff', 'demolition', "
                    "'HOT', 2)");
            db.exec("INSERT INTO price_list_items (item_id, is_safety, unit_type) "
                    "VALUES ('bare', 1, 'm²')");
        });
        const PriceListItem odd = item("odd");
        QCOMPARE(odd.displayName(), "Échafaudage");
        QCOMPARE(odd.unitPrice, 3.0);
        QVERIFY(odd.unitType == UnitType::forfait);
        QVERIFY(odd.category == ItemCategory::structure);
        QVERIFY(odd.rentalType == RentalType::hot);
        QVERIFY(!odd.isSafety);
        // Columns left out of the insert must still give usable values: the elencoPrezzi category
        // and no rental type.
        const PriceListItem bare = item("bare");
        QVERIFY(bare.isSafety);
        QVERIFY(bare.category == ItemCategory::elencoPrezzi);
        QVERIFY(bare.unitType == UnitType::m2);
        QVERIFY(bare.rentalType == RentalType::none);
        QCOMPARE(item("seed_001").displayName(), "Démolition mur briques");
    }

    void rewritingPricesNormalisesTheStoredTexts() {
        sql([](SQLite::Database& db) {
            db.exec("INSERT INTO price_list_items (item_id, item_category, unit_type, "
                    "rental_type, unit_price) VALUES ('odd', 'other', 'm³', 'lukewarm', 4)");
        });
        // An empty batch is accepted and changes no price: the doubling below still starts from 4
        // and 12.5.
        syncAwait(m_prices->updateAllPrices({}));
        QList<PriceListItem> items = syncAwait(m_prices->getAll());
        for (PriceListItem& i : items) {
            i = i.copyWith(i.unitPrice * 2);
        }
        syncAwait(m_prices->updateAllPrices(items));
        QCOMPARE(item("odd").unitPrice, 8.0);
        QCOMPARE(item("seed_001").unitPrice, 25.0);
        const QString stored = sql([](SQLite::Database& db) {
            SQLite::Statement s(db, "SELECT item_category || ' ' || unit_type || ' ' || "
                                    "rental_type FROM price_list_items WHERE item_id = 'odd'");
            s.executeStep();
            return QString::fromStdString(s.getColumn(0).getString());
        });
        // Updating a price also writes the texts back in their standard form: 'other' became
        // elenco_prezzi, 'm³' became m3 and the unknown 'lukewarm' became none.
        QCOMPARE(stored, "elenco_prezzi m3 none");
    }

    void failedBatchLeavesEveryPrice() {
        sql([](SQLite::Database& db) {
            // The trigger rejects a single item of the batch, so the updates of the others have to
            // be rolled back with it.
            db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON price_list_items "
                    "WHEN NEW.item_id = 'seed_030' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        });
        QList<PriceListItem> items = syncAwait(m_prices->getAll());
        for (PriceListItem& i : items) {
            i = i.copyWith(0.5);
        }
        try {
            syncAwait(m_prices->updateAllPrices(items));
            QFAIL("the batch should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to batch-update price list prices");
        }
        // Still the seeded price and not 0.5, so no part of the batch was kept.
        QCOMPARE(item("seed_001").unitPrice, 12.5);
        sql([](SQLite::Database& db) { db.exec("DROP TABLE item_catalogs"); });
        try {
            syncAwait(m_catalogs->getAllCatalogs());
            QFAIL("the load should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to load catalogs");
        }
    }
};

QTEST_GUILESS_MAIN(TestPriceListStores)
#include "tst_price_list_stores.moc"
