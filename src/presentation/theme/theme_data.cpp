/*
 * Blends two themes for a change of brightness: lerp() passes each pair of colours to mix(), which
 * interpolates red, green, blue and alpha separately.
 */
#include "presentation/theme/theme_data.h"

#include <cmath>

namespace {
// Rounds to the nearest step instead of truncating: from 0 to 255 at t = 0.5 a channel gives
// 127.5, hence 128.
QColor mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}
} // namespace

// At or beyond either end the theme itself is returned, so the last step is exactly `to`, flag
// included. A colour added to ThemeData needs its line here too, or it is an invalid QColor
// throughout the blend.
ThemeData ThemeData::lerp(const ThemeData& from, const ThemeData& to, double t) {
    if (t <= 0) {
        return from;
    }
    if (t >= 1) {
        return to;
    }
    ThemeData result;
    result.dark = from.dark;
    result.scaffold = mix(from.scaffold, to.scaffold, t);
    result.surface = mix(from.surface, to.surface, t);
    result.border = mix(from.border, to.border, t);
    result.strongText = mix(from.strongText, to.strongText, t);
    result.appBarBackground = mix(from.appBarBackground, to.appBarBackground, t);
    result.appBarForeground = mix(from.appBarForeground, to.appBarForeground, t);
    result.fieldLabel = mix(from.fieldLabel, to.fieldLabel, t);
    result.fieldHint = mix(from.fieldHint, to.fieldHint, t);
    result.fieldFill = mix(from.fieldFill, to.fieldFill, t);
    result.divider = mix(from.divider, to.divider, t);
    result.tooltipBackground = mix(from.tooltipBackground, to.tooltipBackground, t);
    result.tooltipText = mix(from.tooltipText, to.tooltipText, t);
    result.primary = mix(from.primary, to.primary, t);
    result.onPrimary = mix(from.onPrimary, to.onPrimary, t);
    result.focusedBorder = mix(from.focusedBorder, to.focusedBorder, t);
    result.error = mix(from.error, to.error, t);
    return result;
}
