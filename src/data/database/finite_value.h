#pragma once

#include "core/errors/app_exceptions.h"
#include "core/errors/figure_refusal.h"

#include <QString>

/// SQLite keeps an infinity, which every total then carries, and turns NaN into NULL, which a
/// NOT NULL column refuses with its raw constraint text and a nullable one keeps silently. A
/// write that would store such a number is refused with this failure before anything is written.
inline void requireFinite(bool finite) {
    if (!finite) {
        throw AppDatabaseException(FigureRefusal::sentence());
    }
}
