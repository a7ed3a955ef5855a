#pragma once

#include "domain/entities/item_catalog.h"
#include "domain/entities/price_list_item.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

/// The catalogues and the items of one catalogue. Failures are raised as AppDatabaseException.
class ItemCatalogRepository {
public:
    virtual ~ItemCatalogRepository() = default;

    /// Preloaded catalogues first, then by name.
    virtual QCoro::Task<QList<ItemCatalog>> getAllCatalogs() = 0;
    /// By category text, then description; empty for an unknown catalogue.
    virtual QCoro::Task<QList<PriceListItem>> getItemsByCatalog(QString catalogId) = 0;
};
