#pragma once

/// What the grand total bar adds on top of a sheet's total: the margin on the total, the second
/// tax on the total with its margin, and the grand total. Nothing is rounded.
struct GrandTotalParts {
    /// The two percentages, each in 0 .. 100.
    struct Percentages {
        double margin = 0.0;
        double tax = 0.0;
    };

    double margin = 0.0;
    double tax = 0.0;
    double grand = 0.0;

    static GrandTotalParts of(double total, Percentages percentages);
    /// The margin, the tax and the grand total all within the amounts' bound (FigureBounds).
    bool fit() const;
};
