/*
 * Declares read-only access to catalogs and their items through a borrowed database helper, which
 * must outlive the repository and its tasks.
 */
#pragma once

#include "domain/repositories/item_catalog_repository.h"

class DatabaseHelper;

class ItemCatalogRepositoryImpl final : public ItemCatalogRepository {
public:
    explicit ItemCatalogRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<ItemCatalog>> getAllCatalogs() override;
    QCoro::Task<QList<PriceListItem>> getItemsByCatalog(QString catalogId) override;

private:
    DatabaseHelper& m_db;
};
