#pragma once

/// How the dashboard lays its cards out. The column count follows the window's width: one up
/// to 700 pixels, two up to 1100, three beyond. Grid cells are 1.8 times as wide as high with
/// 10 pixels between them; the single column has cards of one height, 8 pixels apart.
struct DashboardLayout {
    static constexpr double margin = 16;
    static constexpr double gridSpacing = 10;
    static constexpr double listSpacing = 8;
    static constexpr double cellAspect = 1.8;
    static constexpr double listCardHeight = 136;

    int columns = 1;
    double spacing = listSpacing;
    /// A card's size; a cell of the view is the card and the spacing after it.
    double cardWidth = 0;
    double cardHeight = listCardHeight;

    double cellWidth() const { return cardWidth + spacing; }
    double cellHeight() const { return cardHeight + spacing; }

    /// For a window `windowWidth` wide whose card area is `viewWidth` wide.
    static DashboardLayout forWidth(double windowWidth, double viewWidth);

    bool operator==(const DashboardLayout&) const = default;
};
