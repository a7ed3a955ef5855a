/*
 * Drives the catalogue state through coroutines that read the repository and publish each step
 * with setState. The constructor queues initialLoad, which awaits loadCatalogs, which in turn
 * awaits loadCatalogItems for the selected id; selectCatalog enters that last step directly. A
 * LifeGuard is tested after a wait before the state is touched again, and m_itemLoads lets only
 * the newest item read publish. Since copyWith clears the error unless one is given, a step that
 * gives none also removes an earlier message.
 */
#include "presentation/providers/catalog_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"

#include <QMetaObject>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {
const QString defaultCatalogId = QStringLiteral("default_catalog");
} // namespace

CatalogNotifier::CatalogNotifier(RepositorySource repository, QObject* parent)
    : StateNotifier(CatalogState{}, parent)
    , m_repository(std::move(repository)) {
    // With this as the context object, Qt drops the queued call if the notifier is destroyed
    // before the event loop reaches it.
    QMetaObject::invokeMethod(
        this, [this] { initialLoad(); }, Qt::QueuedConnection);
}

ItemCatalog CatalogNotifier::defaultCatalog() {
    return ItemCatalog{.id = defaultCatalogId, .name = QStringLiteral("Catalogue Standard BTP")};
}

QCoro::Task<> CatalogNotifier::initialLoad() {
    const LifeGuard alive(this);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        auto load = loadCatalogs();
        co_await load;
        // The guard comes first, because state() may not be read once the notifier is gone.
        if (!alive || !state().catalogs.isEmpty()) {
            co_return;
        }
        const std::chrono::milliseconds pause(200 * attempt);
        auto wait = QCoro::sleepFor(pause);
        co_await wait;
        if (!alive) {
            co_return;
        }
    }
}

QCoro::Task<> CatalogNotifier::loadCatalogs() {
    const LifeGuard alive(this);
    setState(state().copyWith({.isLoading = true}));
    std::exception_ptr failure;
    try {
        const std::shared_ptr<ItemCatalogRepository> repository = m_repository();
        auto read = repository->getAllCatalogs();
        QList<ItemCatalog> catalogs = co_await read;
        if (!alive) {
            co_return;
        }
        const bool hasDefault =
            std::any_of(catalogs.cbegin(), catalogs.cend(),
                        [](const ItemCatalog& c) { return c.id == defaultCatalogId; });
        if (!hasDefault) {
            catalogs.prepend(defaultCatalog());
        }
        setState(state().copyWith({.catalogs = catalogs, .isLoading = false}));
        // Read after the wait, so a catalogue selected while the list was loading is the one whose
        // items are fetched.
        const QString selected = state().selectedCatalogId;
        auto items = loadCatalogItems(selected);
        co_await items;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && alive) {
        setState(state().copyWith({.catalogs = QList<ItemCatalog>{defaultCatalog()},
                                   .isLoading = false,
                                   .error = describeException(failure)}));
    }
}

// Static, with parameters by value: the coroutine frame owns them across the wait, so the read can
// end after the notifier is gone.
QCoro::Task<CatalogNotifier::ItemsRead> CatalogNotifier::readItems(RepositorySource repository,
                                                                   QString catalogId) {
    ItemsRead result;
    try {
        const std::shared_ptr<ItemCatalogRepository> store = repository();
        auto read = store->getItemsByCatalog(catalogId);
        result.items = co_await read;
    } catch (...) {
        result.error = describeException(std::current_exception());
    }
    co_return result;
}

QCoro::Task<> CatalogNotifier::loadCatalogItems(QString catalogId) {
    const LifeGuard alive(this);
    const quint64 load = ++m_itemLoads;
    auto reading = readItems(m_repository, catalogId);
    ItemsRead read = co_await reading;
    // Selecting A takes load 1, then B load 2; when A's read ends, 1 != 2 and its items are
    // dropped.
    if (!alive || load != m_itemLoads) {
        co_return; // a newer load or selection owns catalogItems now
    }
    if (read.error) {
        // catalogItems keeps what it held before the failed read.
        setState(state().copyWith({.error = read.error}));
    } else {
        setState(state().copyWith({.catalogItems = std::move(read.items)}));
    }
}

QCoro::Task<> CatalogNotifier::selectCatalog(QString catalogId) {
    setState(state().copyWith({.selectedCatalogId = catalogId}));
    auto items = loadCatalogItems(catalogId);
    co_await items;
}
