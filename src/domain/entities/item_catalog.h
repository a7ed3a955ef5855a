#pragma once

#include <QString>

/// A catalogue of price-list items.
struct ItemCatalog {
    QString id;
    QString name;

    bool operator==(const ItemCatalog&) const = default;
};
