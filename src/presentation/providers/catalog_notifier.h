#pragma once

#include "core/utils/state_notifier.h"
#include "domain/repositories/item_catalog_repository.h"
#include "presentation/providers/catalog_state.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

/// The catalogue state of the run: the catalogues, the selection and the selected catalogue's
/// items. No failure leaves it; a failed read ends as the state's error text.
class CatalogNotifier : public StateNotifier<CatalogState> {
public:
    using RepositorySource = std::function<std::shared_ptr<ItemCatalogRepository>()>;

    /// Schedules the initial load for the next turn of the event loop.
    explicit CatalogNotifier(RepositorySource repository, QObject* parent = nullptr);

    /// The catalogue offered whenever the stored ones lack it.
    static ItemCatalog defaultCatalog();

    /// One catalogue's items, or the text of the failure that prevented reading them.
    struct ItemsRead {
        QList<PriceListItem> items;
        std::optional<QString> error;
    };
    static QCoro::Task<ItemsRead> readItems(RepositorySource repository, QString catalogId);

    /// The catalogues (the built-in default in front when the store lacks it), then the
    /// selected catalogue's items.
    QCoro::Task<> loadCatalogs();
    /// The catalogue's items into catalogItems, unless a later load or selection has been
    /// made meanwhile: a slow read never overwrites a newer selection's items.
    QCoro::Task<> loadCatalogItems(QString catalogId);
    QCoro::Task<> selectCatalog(QString catalogId);

private:
    // Up to three attempts, 200, 400 and 600 ms apart, until the list is not empty.
    QCoro::Task<> initialLoad();

    RepositorySource m_repository;
    quint64 m_itemLoads = 0;
};
