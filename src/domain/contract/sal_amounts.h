#pragma once

/// What a certificate states for the measurements it covers. With the discount d and the
/// withholding w in percent, used as given: base = (1 − d / 100) × current, withholding =
/// base × w / 100, net = base − withholding, total = previous + current (before the discount).
struct SalAmounts {
    double base = 0.0;
    double withholdingAmount = 0.0;
    double netPayable = 0.0;
    double totalAmount = 0.0;

    /// `previous` is the sum of the earlier certificates' current (gross) amounts.
    static SalAmounts of(double previous, double current, double discountPercent,
                         double withholdingPercent);
};
