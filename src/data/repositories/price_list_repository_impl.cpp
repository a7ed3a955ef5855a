/*
 * Reads price list items, whole or by catalog, and writes changed items back. The static functions
 * work on a connection the caller already holds, so other repositories can use them within their
 * own database work; the member coroutines wrap them in a helper run and add an error message.
 * Writing opens no transaction of its own, which leaves that to the caller.
 */
#include "data/repositories/price_list_repository_impl.h"

#include "data/database/database_helper.h"
#include "data/database/write_transaction.h"
#include "data/mappers/price_list_item_mapper.h"
#include "data/repositories/record_query.h"

#include <SQLiteCpp/Statement.h>

namespace {

// The args must match the placeholders of the where text in number and order. Items come back
// sorted by category, then by description within a category.
QList<PriceListItem> readItems(SQLite::Database& db, const QString& where,
                               const QVariantList& args) {
    QList<PriceListItem> items;
    const QList<ColumnMap> records =
        RecordQuery::select(db, {.table = QStringLiteral("price_list_items"),
                                 .where = where,
                                 .args = args,
                                 .orderBy = QStringLiteral("item_category ASC, description ASC")});
    items.reserve(records.size());
    for (const ColumnMap& record : records) {
        items.append(PriceListItemMapper::toEntity(PriceListItemModel::fromMap(record)));
    }
    return items;
}

} // namespace

QList<PriceListItem> PriceListRepositoryImpl::readAll(SQLite::Database& db) {
    return readItems(db, QString(), {});
}

QList<PriceListItem> PriceListRepositoryImpl::readCatalog(SQLite::Database& db,
                                                          const QString& catalogId) {
    return readItems(db, QStringLiteral("catalog_id = ?"), {catalogId});
}

void PriceListRepositoryImpl::writeAll(SQLite::Database& db, const QList<PriceListItem>& items) {
    // The statement is prepared once and reused for each item. It overwrites the whole item and
    // not only its prices, so the caller must pass complete, current items.
    SQLite::Statement update(
        db, "UPDATE price_list_items SET item_id = ?, catalog_id = ?, item_name = ?, "
            "description = ?, unit_price = ?, unit_type = ?, item_category = ?, "
            "labor_percent = ?, material_percent = ?, equipment_percent = ?, "
            "overhead_percent = ?, rental_type = ?, is_safety = ? WHERE item_id = ?");
    for (const PriceListItem& item : items) {
        const PriceListItemModel m = PriceListItemMapper::toModel(item);
        update.bind(1, m.itemId.toStdString());
        update.bind(2, m.catalogId.toStdString());
        update.bind(3, m.itemName.toStdString());
        update.bind(4, m.description.toStdString());
        update.bind(5, m.unitPrice);
        update.bind(6, m.unitType.toStdString());
        update.bind(7, m.itemCategory.toStdString());
        update.bind(8, m.laborPercent);
        update.bind(9, m.materialPercent);
        update.bind(10, m.equipmentPercent);
        update.bind(11, m.overheadPercent);
        update.bind(12, m.rentalType.toStdString());
        update.bind(13, m.isSafety ? 1 : 0);
        // The id is bound twice, at 1 as the new value and here as the key, so the identifier does
        // not change. An id not in the table matches no record and is passed over silently; if an
        // id occurs twice in the list, the later item wins.
        update.bind(14, m.itemId.toStdString());
        update.exec();
        // Without the reset SQLite would refuse the bindings of the next item.
        update.reset();
    }
}

QCoro::Task<QList<PriceListItem>> PriceListRepositoryImpl::getAll() {
    // A static member function has an ordinary function pointer, so it can be run directly where
    // the other methods need a lambda.
    const auto work = &PriceListRepositoryImpl::readAll;
    auto reporting =
        RecordQuery::reporting(QStringLiteral("Failed to load price list"), m_db.run(work));
    co_return co_await reporting;
}

QCoro::Task<> PriceListRepositoryImpl::updateAllPrices(QList<PriceListItem> items) {
    const auto work = [items](SQLite::Database& db) {
        // One transaction covers the whole list: if the tenth item throws, the commit is not
        // reached and the nine before it are not committed either.
        WriteTransaction transaction(db);
        writeAll(db, items);
        transaction.commit();
    };
    auto reporting = RecordQuery::reporting(
        QStringLiteral("Failed to batch-update price list prices"), m_db.run(work));
    co_await reporting;
}
