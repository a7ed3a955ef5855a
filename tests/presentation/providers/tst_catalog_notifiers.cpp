/*
 * Checks how the catalogue list, the selected catalogue's items and the price list that follows
 * that selection load, fail and overtake one another. Both notifiers read from one in-memory
 * store, so a test sets its rows, delays or failures first, then builds the catalogue notifier
 * and, where needed, the price list on top of it. Loads finish through the event loop, so results
 * are polled for or awaited before they are compared. The store's read counters show what the
 * notifiers' states cannot: retries, and late answers that were dropped.
 */
#include "core/errors/app_exceptions.h"
#include "presentation/providers/catalog_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "support/sync_await.h"

#include <QtTest>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {

// The description repeats the id, so two calls with the same arguments build equal items and whole
// lists can be compared.
PriceListItem item(const QString& id, const QString& catalogId, double price = 1.0) {
    return PriceListItem{.id = id, .description = id, .unitPrice = price, .catalogId = catalogId};
}

// A catalogue store in memory whose reads can be made to fail or to take a while.
class FakeCatalogs final : public ItemCatalogRepository {
public:
    QList<ItemCatalog> catalogs;
    QHash<QString, QList<PriceListItem>> items;
    // In milliseconds; a catalogue with no entry waits 0.
    QHash<QString, int> delayMs; // per catalogue, for item reads
    bool failCatalogs = false;
    bool failItems = false;
    int catalogReads = 0;
    QHash<QString, int> itemReadsStarted;
    // Counted after the delay but before a failure is thrown, so a failed read counts as answered
    // too.
    QHash<QString, int> itemReadsAnswered;

    // The co_return makes this a coroutine, so the exception is kept in the task and reaches
    // whoever awaits it, not the bare call.
    QCoro::Task<QList<ItemCatalog>> getAllCatalogs() override {
        ++catalogReads;
        if (failCatalogs) {
            throw AppDatabaseException("Failed to load catalogs", QString("disk gone"));
        }
        co_return catalogs;
    }
    // The id is taken by value because it is used again after the wait, when a caller's reference
    // could be gone. The delay is fixed at the start, while failItems and the items are looked up
    // after it, so a change made during the wait shows in the answer.
    QCoro::Task<QList<PriceListItem>> getItemsByCatalog(QString catalogId) override {
        const std::chrono::milliseconds pause(delayMs.value(catalogId, 0));
        ++itemReadsStarted[catalogId];
        auto wait = QCoro::sleepFor(pause);
        co_await wait;
        ++itemReadsAnswered[catalogId];
        if (failItems) {
            throw AppDatabaseException("Failed to load catalog items", QString("disk gone"));
        }
        co_return items.value(catalogId);
    }
};

} // namespace

class TestCatalogNotifiers : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCatalogs> m_store;

    CatalogNotifier::RepositorySource source() {
        // The lambda holds its own shared pointer, so a notifier keeps the store of its test even
        // once init() has put another in m_store.
        return [store = m_store] { return store; };
    }

private slots:
    // Qt Test runs this before each test function and each data row, so counters and failure flags
    // start afresh.
    void init() { m_store = std::make_shared<FakeCatalogs>(); }

    void initialLoadSetsTheCatalogueList_data() {
        QTest::addColumn<QList<ItemCatalog>>("stored");
        QTest::addColumn<QStringList>("expected");
        const ItemCatalog mine{"mine", "Mine"};
        const ItemCatalog seeded{"default_catalog", "Stored default"};
        QTest::newRow("empty table") << QList<ItemCatalog>{} << QStringList{"default_catalog"};
        QTest::newRow("default missing") << QList{mine} << QStringList{"default_catalog", "mine"};
        QTest::newRow("default stored: the store's list as it is")
            << QList{mine, seeded} << QStringList{"mine", "default_catalog"};
    }
    void initialLoadSetsTheCatalogueList() {
        QFETCH(QList<ItemCatalog>, stored);
        QFETCH(QStringList, expected);
        m_store->catalogs = stored;
        m_store->items["default_catalog"] = {item("i1", "default_catalog")};
        CatalogNotifier notifier(source());
        // Items exist only under default_catalog, so their arrival also shows that it is selected
        // without being asked for.
        QTRY_VERIFY(!notifier.state().catalogItems.isEmpty());
        QStringList ids;
        for (const ItemCatalog& c : notifier.state().catalogs) {
            ids.append(c.id);
        }
        QCOMPARE(ids, expected);
        // Only the empty table is sure to show the built-in name: a stored default keeps its own,
        // here "Stored default".
        if (stored.isEmpty()) {
            QCOMPARE(notifier.state().catalogs.first().name, QString("Catalogue Standard BTP"));
        }
        QCOMPARE(notifier.state().error, std::nullopt);
        QVERIFY(!notifier.state().isLoading);
        QCOMPARE(m_store->catalogReads, 1);
    }

    // The default catalogue is left in the list, so the first attempt ends the load.
    void failingReadLeavesTheDefaultAloneWithoutRetry() {
        m_store->failCatalogs = true;
        CatalogNotifier notifier(source());
        QTRY_VERIFY(notifier.state().error.has_value());
        QVERIFY(notifier.state().error->contains("Failed to load catalogs"));
        QCOMPARE(notifier.state().catalogs, QList{CatalogNotifier::defaultCatalog()});
        QVERIFY(!notifier.state().isLoading);
        // Leaves time for a second read to show up in the counter.
        QTest::qWait(300);
        QCOMPARE(m_store->catalogReads, 1);
    }

    // A slow read of the former selection never replaces the items of the newer one, in
    // either notifier.
    void staleLoadNeverOverwritesANewerSelection() {
        m_store->items["slow"] = {item("old", "slow")};
        m_store->items["fast"] = {item("new", "fast")};
        // The slow read answers 150 ms after it starts and the fast one after 0, so the older
        // selection's items arrive last.
        m_store->delayMs["slow"] = 150;
        CatalogNotifier catalogs(source());
        PriceListNotifier prices(catalogs, source());
        // The first load must be over, or the loading state awaited below could belong to it and
        // not to "slow".
        QTRY_VERIFY(!prices.state().isLoading);

        // The task is not awaited: a QCoro coroutine starts at once and runs on after its task
        // object is dropped, so this read is still pending when "fast" is selected.
        catalogs.selectCatalog("slow");
        QTRY_VERIFY(prices.state().isLoading);
        syncAwait(catalogs.selectCatalog("fast"));
        QTRY_COMPARE(prices.state().items, QList{item("new", "fast")});
        // Every slow read has answered: what they gave was seen and set aside.
        QTRY_COMPARE(m_store->itemReadsAnswered.value("slow"),
                     m_store->itemReadsStarted.value("slow"));
        QCOMPARE(catalogs.state().catalogItems, QList{item("new", "fast")});
        QCOMPARE(prices.state().items, QList{item("new", "fast")});
        QVERIFY(!prices.state().isLoading);
    }

    void priceListFollowsTheSelectionOnly() {
        m_store->items["b"] = {item("b1", "b")};
        CatalogNotifier catalogs(source());
        PriceListNotifier prices(catalogs, source());
        QTRY_VERIFY(!catalogs.state().catalogs.isEmpty());
        QTRY_VERIFY(!prices.state().isLoading);
        QVERIFY(prices.state().items.isEmpty());

        QList<bool> loadingSeen;
        // Records the loading flag at every change, so the final {true, false} means exactly two:
        // loading begun, then items shown.
        connect(&prices, &StateNotifierBase::changed, this,
                [&] { loadingSeen.append(prices.state().isLoading); });
        syncAwait(catalogs.selectCatalog("default_catalog"));
        // Gives a late or queued change the chance to arrive before its absence is checked.
        QTest::qWait(20);
        QVERIFY(loadingSeen.isEmpty()); // same selection: no rebuild

        syncAwait(catalogs.selectCatalog("b"));
        QTRY_COMPARE(prices.state().items, QList{item("b1", "b")});
        QCOMPARE(loadingSeen, (QList<bool>{true, false}));
    }

    void loadItemsKeepsTheShownItemsOnFailure() {
        m_store->items["default_catalog"] = {item("i", "default_catalog", 2.5)};
        CatalogNotifier catalogs(source());
        PriceListNotifier prices(catalogs, source());
        QTRY_COMPARE(prices.state().items.size(), 1);

        m_store->items["default_catalog"] = {item("i", "default_catalog", 1750)};
        syncAwait(prices.loadItems());
        QCOMPARE(prices.state().items.first().unitPrice, 1750.0);
        // The catalogue notifier still holds 2.5 while the price list shows 1750: loadItems()
        // refreshes the price list alone.
        QCOMPARE(catalogs.state().catalogItems.first().unitPrice, 2.5);

        m_store->failItems = true;
        syncAwait(prices.loadItems());
        // The failed read leaves 1750 from the load before it, ends the loading state and adds the
        // error beside the items.
        QCOMPARE(prices.state().items.first().unitPrice, 1750.0);
        QVERIFY(!prices.state().isLoading);
        QVERIFY(prices.state().error->contains("Failed to load catalog items"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogNotifiers)
#include "tst_catalog_notifiers.moc"
