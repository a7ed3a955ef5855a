#pragma once

#include "domain/entities/zone.h"

#include <QList>

#include <optional>

/// The zones of the project loaded last, as the row cards offer them.
struct ZoneState {
    QList<Zone> zones{};
    bool isLoading = false;

    struct Changes {
        std::optional<QList<Zone>> zones{};
        std::optional<bool> isLoading{};
    };
    ZoneState copyWith(Changes changes) const {
        return ZoneState{.zones = changes.zones.value_or(zones),
                         .isLoading = changes.isLoading.value_or(isLoading)};
    }
};
