/*
 * Derives a certificate's amounts, taking the withholding from the already discounted base.
 */
#include "domain/contract/sal_amounts.h"

SalAmounts SalAmounts::of(double previous, double current, double discountPercent,
                          double withholdingPercent) {
    // Previous 500, current 1000, discount 10, withholding 5: base 900, withheld 45, net 855,
    // total 1500.
    const double base = (1.0 - discountPercent / 100.0) * current;
    const double withholding = base * withholdingPercent / 100.0;
    return SalAmounts{.base = base,
                      .withholdingAmount = withholding,
                      .netPayable = base - withholding,
                      .totalAmount = previous + current};
}
