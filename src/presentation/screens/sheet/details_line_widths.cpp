/*
 * Plain arithmetic for two lines of figure fields, with no state kept between calls. For the
 * dimensions, the break is decided from all needs first, that choice picks each field's room, and
 * the field then widens to its need.
 */
#include "presentation/screens/sheet/details_line_widths.h"

#include <algorithm>
#include <cmath>

namespace DetailsLineWidths {

// Five cells leave four gaps: width 400, keypad 40, multiplier 20 and spacing 5 leave 320, so each
// share is 106.
double dimensionShare(const DimensionLine& line) {
    return std::floor((line.width - line.keypad - line.multiplier - 4 * line.spacing) / 3);
}

bool dimensionsBreak(const DimensionLine& line, const QList<double>& needs) {
    const double share = dimensionShare(line);
    return std::any_of(needs.cbegin(), needs.cend(), [share](double need) { return need > share; });
}

double dimensionRoom(const DimensionLine& line, int index, bool broken) {
    if (!broken) {
        return dimensionShare(line);
    }
    if (index == 0) {
        return line.width - line.keypad - line.multiplier - 2 * line.spacing;
    }
    return std::floor((line.width - line.spacing) / 2);
}

double fieldWidth(double lineWidth, double room, double need) {
    return std::min(lineWidth, std::max(room, need));
}

double priceFifth(double lineWidth, double spacing) {
    return std::floor((lineWidth - 2 * spacing) / 5);
}

// At width 100 and spacing 5 a fifth is 18, so the total gets 36 while price and quantity together
// take at most 54.5.
double totalWidth(double lineWidth, double spacing, double priceWidth, double quantityWidth) {
    const double fifth = priceFifth(lineWidth, spacing);
    // Half a pixel of slack: the fields' widths come from text measured in fractions.
    return priceWidth + quantityWidth + fifth * 2 + 2 * spacing <= lineWidth + 0.5 ? fifth * 2
                                                                                   : lineWidth;
}

} // namespace DetailsLineWidths
