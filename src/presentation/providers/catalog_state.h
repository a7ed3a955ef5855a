#pragma once

#include "domain/entities/item_catalog.h"
#include "domain/entities/price_list_item.h"

#include <QList>
#include <QString>

#include <optional>

struct CatalogStateChanges;

/// The catalogues the price-list picker offers, the selected one and its items.
struct CatalogState {
    QList<ItemCatalog> catalogs{};
    QString selectedCatalogId = QStringLiteral("default_catalog");
    QList<PriceListItem> catalogItems{};
    bool isLoading = false;
    std::optional<QString> error{};

    /// A copy with the given values; the error is the given one, cleared when none is given.
    CatalogState copyWith(const CatalogStateChanges& changes) const;

    bool operator==(const CatalogState&) const = default;
};

struct CatalogStateChanges {
    std::optional<QList<ItemCatalog>> catalogs = std::nullopt;
    std::optional<QString> selectedCatalogId = std::nullopt;
    std::optional<QList<PriceListItem>> catalogItems = std::nullopt;
    std::optional<bool> isLoading = std::nullopt;
    std::optional<QString> error = std::nullopt;
};

inline CatalogState CatalogState::copyWith(const CatalogStateChanges& changes) const {
    return CatalogState{
        .catalogs = changes.catalogs.value_or(catalogs),
        .selectedCatalogId = changes.selectedCatalogId.value_or(selectedCatalogId),
        .catalogItems = changes.catalogItems.value_or(catalogItems),
        .isLoading = changes.isLoading.value_or(isLoading),
        .error = changes.error,
    };
}
