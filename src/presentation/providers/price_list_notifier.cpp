/*
 * Shows the items of the selected catalogue and replaces them when the selection changes. Each
 * load takes a number from m_loads and applies its result only if that number is still the latest,
 * so reads may finish in any order. A changed selection or a price conversion also raises the
 * counter, which discards reads still under way.
 */
#include "presentation/providers/price_list_notifier.h"

#include "core/utils/life_guard.h"

#include <QMetaObject>

PriceListNotifier::PriceListNotifier(CatalogNotifier& catalogs,
                                     CatalogNotifier::RepositorySource repository, QObject* parent)
    : StateNotifier(PriceListState{.isLoading = true}, parent)
    , m_catalogs(catalogs)
    , m_repository(std::move(repository)) {
    m_watchedCatalogId = m_catalogs.state().selectedCatalogId;
    connect(&m_catalogs, &StateNotifierBase::changed, this, [this] {
        // The catalogue state changes for other reasons too; only a different selection reloads
        // the list.
        if (m_catalogs.state().selectedCatalogId != m_watchedCatalogId) {
            m_watchedCatalogId = m_catalogs.state().selectedCatalogId;
            rebuild();
        }
    });
    const QString catalogId = m_watchedCatalogId;
    // Queued calls run in order: if the selection changes before this one runs, the load that
    // rebuild queues comes later and takes the higher number.
    QMetaObject::invokeMethod(
        this, [this, catalogId] { loadFromCatalog(catalogId); }, Qt::QueuedConnection);
}

void PriceListNotifier::rebuild() {
    ++m_loads; // whatever was loading belongs to the former selection
    setState(PriceListState{.isLoading = true});
    const QString catalogId = m_watchedCatalogId;
    QMetaObject::invokeMethod(
        this, [this, catalogId] { loadFromCatalog(catalogId); }, Qt::QueuedConnection);
}

QCoro::Task<> PriceListNotifier::loadFromCatalog(QString catalogId) {
    const LifeGuard alive(this);
    const quint64 load = ++m_loads;
    auto reading = CatalogNotifier::readItems(m_repository, catalogId);
    CatalogNotifier::ItemsRead read = co_await reading;
    if (!alive || load != m_loads) {
        co_return; // overtaken by a newer selection or reload
    }
    // An error leaves the list empty here, whereas loadItems keeps the items it had.
    setState(read.error ? PriceListState{.isLoading = false, .error = read.error}
                        : PriceListState{.items = std::move(read.items), .isLoading = false});
}

void PriceListNotifier::followConversion(const std::function<double(double)>& rule) {
    ++m_loads;
    // A copy is converted and set once, so listeners never see a list with mixed prices.
    PriceListState converted = state();
    for (PriceListItem& item : converted.items) {
        item = item.copyWith(rule(item.unitPrice));
    }
    setState(std::move(converted));
}

QCoro::Task<> PriceListNotifier::loadItems() {
    const LifeGuard alive(this);
    const QString catalogId = m_catalogs.state().selectedCatalogId;
    const quint64 load = ++m_loads;
    // Keeps the items but clears an earlier error while the new read runs.
    setState(state().copyWith(true));
    auto reading = CatalogNotifier::readItems(m_repository, catalogId);
    CatalogNotifier::ItemsRead read = co_await reading;
    if (!alive || load != m_loads) {
        co_return;
    }
    // A failed reload keeps the items shown before it.
    setState(read.error ? state().copyWith(false, read.error)
                        : PriceListState{.items = std::move(read.items), .isLoading = false});
}
