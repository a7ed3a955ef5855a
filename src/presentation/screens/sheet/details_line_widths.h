#pragma once

#include <QList>

/// The widths of the row details' two figure lines. Each field takes its share of its line, or
/// the room its figure needs where that is more, never more than the whole line, so that every
/// admitted figure is drawn whole at every width. Shares are whole pixels: fractions would add
/// up past the line and wrap it.
namespace DetailsLineWidths {

/// The dimension line: its width, the keypad's and the multiplier's, and the room between two
/// of its cells.
struct DimensionLine {
    double width = 0.0;
    double keypad = 0.0;
    double multiplier = 0.0;
    double spacing = 0.0;
};

/// Each of the three dimensions' share of one line beside the keypad and the multiplier.
double dimensionShare(const DimensionLine& line);
/// Whether a dimension needs more than its share, so that the line breaks in two.
bool dimensionsBreak(const DimensionLine& line, const QList<double>& needs);
/// The room of the dimension at `index` before its figure asks for more: its share of one
/// line; on a line broken in two, the length fills the first beside the multiplier and the
/// width and the height share the second.
double dimensionRoom(const DimensionLine& line, int index, bool broken);
/// A field's width: its room, or what its figure needs where that is more, within the line.
double fieldWidth(double lineWidth, double room, double need);
/// A fifth of the price line, whose price, quantity and total take two, one and two fifths.
double priceFifth(double lineWidth, double spacing);
/// The total's width: its two fifths while it still fits beside the price and the quantity,
/// else a line of its own.
double totalWidth(double lineWidth, double spacing, double priceWidth, double quantityWidth);

} // namespace DetailsLineWidths
