#pragma once

#include <QDateTime>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <span>

namespace DefaultCatalogSeed {

inline constexpr const char* catalogId = "default_catalog";

struct SeedItem {
    const char* itemId;
    const char* itemName;
    const char* description;
    double unitPrice;
    const char* unitType;
    const char* itemCategory;
};

/// The 44 items of the default catalogue, in their order.
std::span<const SeedItem> items();

/// Inserts the default catalogue and its items. Records that are already there are kept as they
/// are, so seeding a file that holds some of them never fails.
void seed(SQLite::Database& db, const QDateTime& now);

} // namespace DefaultCatalogSeed
