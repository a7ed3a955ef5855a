/*
 * Reads the item catalogs and the items of one catalog, without writing anything. Each method
 * passes a lambda to the database helper, wraps the resulting task in RecordQuery::reporting with
 * a message, and awaits it. Unlike a project list, a catalog list does not skip records: an
 * exception while mapping one ends the load.
 */
#include "data/repositories/item_catalog_repository_impl.h"

#include "data/database/database_helper.h"
#include "data/mappers/item_catalog_mapper.h"
#include "data/repositories/price_list_repository_impl.h"
#include "data/repositories/record_query.h"

QCoro::Task<QList<ItemCatalog>> ItemCatalogRepositoryImpl::getAllCatalogs() {
    const auto work = [](SQLite::Database& db) {
        QList<ItemCatalog> catalogs;
        // Descending order puts catalogs flagged 1 ahead of those flagged 0, with names ascending
        // inside each group.
        const QList<ColumnMap> records = RecordQuery::select(
            db, {.table = QStringLiteral("item_catalogs"),
                 .orderBy = QStringLiteral("is_preloaded DESC, catalog_name ASC")});
        for (const ColumnMap& record : records) {
            catalogs.append(ItemCatalogMapper::toEntity(ItemCatalogModel::fromMap(record)));
        }
        return catalogs;
    };
    auto reporting =
        RecordQuery::reporting(QStringLiteral("Failed to load catalogs"), m_db.run(work));
    co_return co_await reporting;
}

QCoro::Task<QList<PriceListItem>> ItemCatalogRepositoryImpl::getItemsByCatalog(QString catalogId) {
    const auto work = [catalogId](SQLite::Database& db) {
        // Sharing this reader keeps the columns, mapping and order the same as in the price list.
        return PriceListRepositoryImpl::readCatalog(db, catalogId);
    };
    auto reporting =
        RecordQuery::reporting(QStringLiteral("Failed to load catalog items"), m_db.run(work));
    co_return co_await reporting;
}
