#pragma once

/// Where the home screen's content column sits for a window width: above 900 pixels a
/// centred column with 48-pixel margins; at 900 and below the same column followed by a gap,
/// with 48-pixel margins above 600 pixels and 24 at 600 and below.
struct WelcomeLayout {
    static constexpr double maxColumnWidth = 520;

    bool wide = false;
    double sideMargin = 24;
    /// The space after the column on the narrower layouts.
    double bottomGap = 32;

    static WelcomeLayout forWidth(double width);

    bool operator==(const WelcomeLayout&) const = default;
};
