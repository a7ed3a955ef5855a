#pragma once

#include "domain/entities/sal.h"

#include <QList>

/// The certificates of the project last loaded, by ascending number.
struct SalState {
    QList<Sal> sals{};

    bool operator==(const SalState&) const = default;
};
