/*
 * Derives the whole layout from the two widths alone, keeping no state.
 */
#include "presentation/screens/dashboard/dashboard_layout.h"

#include <algorithm>
#include <cmath>

DashboardLayout DashboardLayout::forWidth(double windowWidth, double viewWidth) {
    DashboardLayout layout;
    layout.columns = windowWidth > 1100 ? 3 : windowWidth > 700 ? 2 : 1;
    layout.spacing = layout.columns > 1 ? gridSpacing : listSpacing;
    const double area = std::max(0.0, viewWidth - 2 * margin);
    // Whole pixels, rounded down, so that the columns always fit the view.
    layout.cardWidth =
        std::max(0.0, std::floor((area - (layout.columns - 1) * layout.spacing) / layout.columns));
    // With both widths at 800 there are 2 columns: area 768, cards (768 - 10) / 2 = 379 wide and
    // 210 high.
    if (layout.columns > 1) {
        layout.cardHeight = std::floor(layout.cardWidth / cellAspect);
    }
    return layout;
}
