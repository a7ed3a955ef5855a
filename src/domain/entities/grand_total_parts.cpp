/*
 * Adds a margin and then a tax to a total, and checks the results against the amounts' bound.
 */
#include "domain/entities/grand_total_parts.h"

#include "domain/entities/figure_bounds.h"

GrandTotalParts GrandTotalParts::of(double total, Percentages percentages) {
    const double margin = total * percentages.margin / 100.0;
    // 1000 at 10 and 20 percent: margin 100, tax 220, grand 1320.
    const double tax = (total + margin) * percentages.tax / 100.0;
    return {.margin = margin, .tax = tax, .grand = total + margin + tax};
}

bool GrandTotalParts::fit() const {
    return FigureBounds::amountFits(margin) && FigureBounds::amountFits(tax) &&
           FigureBounds::amountFits(grand);
}
