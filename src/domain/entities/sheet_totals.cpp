#include "domain/entities/sheet_totals.h"

#include <algorithm>
#include <cmath>

bool SheetTotals::add(const ComputationRow& row) {
    // The figures as the sheet, the summary and the documents compute them.
    const double quantity = row.quantity();
    const double amount = quantity * row.unitPrice;
    const std::array<double, 4> percents{row.laborPercent, row.materialPercent,
                                         row.equipmentPercent, row.overheadPercent};
    bool own = std::isfinite(quantity) && std::isfinite(amount);
    m_amounts += std::fabs(amount);
    for (std::size_t i = 0; i < percents.size(); ++i) {
        const double share = quantity * row.unitPrice * percents[i] / 100;
        own = own && std::isfinite(share);
        m_shares[i] += std::fabs(share);
    }
    m_finite = m_finite && own && std::isfinite(m_amounts) &&
               std::all_of(m_shares.begin(), m_shares.end(),
                           [](double sum) { return std::isfinite(sum); });
    return own;
}
