#pragma once

#include "domain/repositories/price_list_repository.h"

#include <SQLiteCpp/Database.h>

class DatabaseHelper;

class PriceListRepositoryImpl final : public PriceListRepository {
public:
    explicit PriceListRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<PriceListItem>> getAll() override;
    QCoro::Task<> updateAllPrices(QList<PriceListItem> items) override;

    /// Worker thread: every item, by category text, then description.
    static QList<PriceListItem> readAll(SQLite::Database& db);
    /// Worker thread: the items of one catalogue, in the same order.
    static QList<PriceListItem> readCatalog(SQLite::Database& db, const QString& catalogId);
    /// Worker thread: rewrites all columns of each item, within the caller's transaction.
    static void writeAll(SQLite::Database& db, const QList<PriceListItem>& items);

private:
    DatabaseHelper& m_db;
};
