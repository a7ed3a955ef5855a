/*
 * Creates one shared clock on the first call and keeps it.
 */
#include "core/utils/clock.h"

std::shared_ptr<const Clock> systemClock() {
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}
