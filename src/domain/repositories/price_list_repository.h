#pragma once

#include "domain/entities/price_list_item.h"

#include <QList>
#include <qcoro/qcorotask.h>

/// Every price-list item at once. Failures are raised as AppDatabaseException.
class PriceListRepository {
public:
    virtual ~PriceListRepository() = default;

    /// By category text, then description.
    virtual QCoro::Task<QList<PriceListItem>> getAll() = 0;
    /// Rewrites every column of each item, all in one transaction.
    virtual QCoro::Task<> updateAllPrices(QList<PriceListItem> items) = 0;
};
