#pragma once

#include "domain/entities/price_list_item.h"

#include <QList>
#include <QString>

#include <optional>

/// The items of the selected catalogue as the picker lists them.
struct PriceListState {
    QList<PriceListItem> items{};
    bool isLoading = false;
    std::optional<QString> error{};

    /// The same items with a new loading flag and the given error (cleared when none).
    PriceListState copyWith(bool loading, std::optional<QString> newError = std::nullopt) const {
        return PriceListState{.items = items, .isLoading = loading, .error = std::move(newError)};
    }

    bool operator==(const PriceListState&) const = default;
};
