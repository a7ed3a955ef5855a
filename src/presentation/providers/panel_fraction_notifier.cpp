#include "presentation/providers/panel_fraction_notifier.h"

#include <algorithm>
#include <cmath>

PanelFractionNotifier::PanelFractionNotifier(QObject* parent)
    : StateNotifier(initial, parent) {
    connect(this, &StateNotifierBase::changed, this, &PanelFractionNotifier::fractionChanged);
}

double PanelFractionNotifier::set(double fraction) {
    // A share that is not a number (a drag over a window of no width) keeps the one held.
    if (std::isnan(fraction)) {
        return state();
    }
    const double clamped = std::clamp(fraction, minimum, maximum);
    if (clamped != state()) {
        setState(clamped);
    }
    return state();
}

double PanelFractionNotifier::setFromPointer(double pointerX, double windowWidth) {
    if (!(windowWidth > 0)) {
        return state();
    }
    return set(1.0 - pointerX / windowWidth);
}

double PanelFractionNotifier::widthOf(double fraction, double windowWidth) {
    return std::max(windowWidth * fraction, std::min(minimumWidth, windowWidth));
}
