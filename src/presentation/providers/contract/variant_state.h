#pragma once

#include "domain/entities/variant_record.h"

#include <QList>

#include <optional>

/// The variant records of the project last loaded, with the changes made since.
struct VariantState {
    /// After a load in the store's order (description ascending); a new price stands last
    /// until the next load.
    QList<VariantRecord> records{};
    /// A load runs.
    bool isLoading = false;

    struct Changes {
        std::optional<QList<VariantRecord>> records = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
    };
    /// A missing value keeps the current one.
    VariantState copyWith(Changes changes) const {
        return VariantState{.records = changes.records.value_or(records),
                            .isLoading = changes.isLoading.value_or(isLoading)};
    }

    bool operator==(const VariantState&) const = default;
};
