/*
 * Computes how a page looks during its transition: its opacity, offset and scale for an animation
 * value t. The named factories fix a kind and a duration; the three methods then switch on the
 * kind and send t through an easing curve, solved numerically as a cubic Bézier. Nothing is kept
 * between calls, so a given t yields the same picture whichever way the animation runs.
 */
#include "presentation/navigation/app_page_route.h"

#include <algorithm>
#include <cmath>

namespace {

// y of the cubic Bézier (0,0) (x1,y1) (x2,y2) (1,1) at the point whose x is t.
double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The ends are returned exactly, so a page that has arrived rests at precisely 1 and not at a
    // bisection's approximation.
    if (t == 0.0 || t == 1.0) {
        return t;
    }
    // One coordinate at curve parameter s. The start point 0 drops its term, and the end point 1
    // leaves s³ without a factor.
    const auto at = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * a * u * u * s + 3 * b * u * s * s + s * s * s;
    };
    // x(s) is increasing for control x values in [0, 1]: bisection always converges.
    double low = 0;
    double high = 1;
    double s = t;
    // Sixty halvings narrow the bracket to about 1e-18, so the loop ends even if the tolerance is
    // never met.
    for (int i = 0; i < 60; ++i) {
        s = (low + high) / 2;
        const double x = at(x1, x2, s);
        if (std::abs(x - t) < 1e-9) {
            break;
        }
        (x < t ? low : high) = s;
    }
    return at(y1, y2, s);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

double Easing::easeOut(double t) {
    return cubicBezier(0.0, 0.0, 0.58, 1.0, t);
}

double Easing::easeOutCubic(double t) {
    return cubicBezier(0.215, 0.61, 0.355, 1.0, t);
}

double Easing::easeOutExpo(double t) {
    return cubicBezier(0.19, 1.0, 0.22, 1.0, t);
}

// With an end of 0.75, t = 0.375 reads the curve at 0.5. A negative t counts as 0.
double Easing::interval(double t, double end, double (*curve)(double)) {
    return t >= end ? 1.0 : curve(std::max(t, 0.0) / end);
}

AppPageRoute AppPageRoute::make(TransitionType kind, int duration, bool fullscreenDialog) {
    AppPageRoute route;
    route.kind = kind;
    route.forwardDuration = duration;
    route.fullscreenDialog = fullscreenDialog;
    return route;
}

AppPageRoute AppPageRoute::forward() {
    return make(TransitionType::fadeSlide, 300, false);
}

AppPageRoute AppPageRoute::slideRight() {
    return make(TransitionType::slideRight, 300, false);
}

AppPageRoute AppPageRoute::home() {
    return make(TransitionType::fadeThrough, 350, false);
}

AppPageRoute AppPageRoute::slideUp() {
    return make(TransitionType::slideUp, 300, true);
}

AppPageRoute AppPageRoute::scaleReveal() {
    return make(TransitionType::scaleReveal, 400, false);
}

double AppPageRoute::opacityAt(double t) const {
    switch (kind) {
    case TransitionType::fadeSlide:
    case TransitionType::slideRight:
    case TransitionType::slideUp:
        return Easing::easeOutCubic(t);
    case TransitionType::fadeThrough:
        // Over the 350 ms of home() the fade is complete after about 262 ms, while the scale still
        // grows until the end.
        return Easing::interval(t, 0.75, Easing::easeOut);
    case TransitionType::scaleReveal:
        // Opaque from 240 of the 400 ms of scaleReveal(), with the scale still running.
        return Easing::interval(t, 0.6, Easing::easeOut);
    }
    return 1.0;
}

QPointF AppPageRoute::offsetAt(double t) const {
    const double eased = Easing::easeOutCubic(t);
    switch (kind) {
    case TransitionType::fadeSlide:
        return {0.0, lerp(0.04, 0.0, eased)};
    case TransitionType::slideRight:
        return {lerp(0.15, 0.0, eased), 0.0};
    case TransitionType::slideUp:
        return {0.0, lerp(0.15, 0.0, eased)};
    case TransitionType::fadeThrough:
    case TransitionType::scaleReveal:
        return {0.0, 0.0};
    }
    return {};
}

double AppPageRoute::scaleAt(double t) const {
    switch (kind) {
    case TransitionType::fadeThrough:
        return lerp(0.96, 1.0, Easing::easeOutCubic(t));
    case TransitionType::scaleReveal:
        return lerp(0.92, 1.0, Easing::easeOutExpo(t));
    case TransitionType::fadeSlide:
    case TransitionType::slideRight:
    case TransitionType::slideUp:
        return 1.0;
    }
    return 1.0;
}
