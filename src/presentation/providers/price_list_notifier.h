#pragma once

#include "core/utils/state_notifier.h"
#include "presentation/providers/catalog_notifier.h"
#include "presentation/providers/price_list_state.h"

#include <qcoro/qcorotask.h>

#include <functional>

/// The items of the selected catalogue as the price-list picker lists them. Follows the
/// catalogue state's selection only: a new selection empties the list, shows it loading and
/// loads the new catalogue's items. No failure leaves it.
class PriceListNotifier : public StateNotifier<PriceListState> {
public:
    PriceListNotifier(CatalogNotifier& catalogs, CatalogNotifier::RepositorySource repository,
                      QObject* parent = nullptr);

    /// Reloads the selected catalogue's items, keeping the shown ones until they arrive or
    /// when the read fails. A read that a newer load or selection overtook is dropped.
    QCoro::Task<> loadItems();

    /// Converts the shown items' prices by `rule` at once: a currency switch converted the
    /// store's in its transaction, and the list must not offer a price of the former currency
    /// when reading them again fails. A read begun before is dropped, since it may hold the
    /// former prices.
    void followConversion(const std::function<double(double)>& rule);

private:
    void rebuild();
    QCoro::Task<> loadFromCatalog(QString catalogId);

    CatalogNotifier& m_catalogs;
    CatalogNotifier::RepositorySource m_repository;
    QString m_watchedCatalogId;
    quint64 m_loads = 0;
};
