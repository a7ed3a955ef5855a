#include "domain/entities/sheet_totals.h"

#include "domain/entities/figure_bounds.h"

#include <algorithm>
#include <cmath>

bool SheetTotals::add(const ComputationRow& row) {
    // The figures as the sheet, the summary and the documents compute them.
    const double quantity = row.quantity();
    const double amount = quantity * row.unitPrice;
    const std::array<double, 4> percents{row.laborPercent, row.materialPercent,
                                         row.equipmentPercent, row.overheadPercent};
    bool own = FigureBounds::measureFits(quantity) && FigureBounds::amountFits(amount);
    m_amounts += std::fabs(amount);
    for (std::size_t i = 0; i < percents.size(); ++i) {
        const double share = quantity * row.unitPrice * percents[i] / 100;
        own = own && FigureBounds::amountFits(share);
        m_shares[i] += std::fabs(share);
    }
    m_fits = m_fits && own && FigureBounds::amountFits(m_amounts) &&
             std::all_of(m_shares.begin(), m_shares.end(),
                         [](double sum) { return FigureBounds::amountFits(sum); });
    return own;
}

bool SheetTotals::fits() const {
    // The sum of the sizes bounds the sheet's total, and so its margin, tax and grand total.
    return m_fits && GrandTotalParts::of(m_amounts, m_percentages).fit();
}

bool SheetTotals::noLargerThan(const SheetTotals& other) const {
    // A sum an older file already made infinite or not a number holds anything more.
    const auto within = [](double sum, double limit) { return !(sum > limit); };
    if (!within(m_amounts, other.m_amounts)) {
        return false;
    }
    for (std::size_t i = 0; i < m_shares.size(); ++i) {
        if (!within(m_shares[i], other.m_shares[i])) {
            return false;
        }
    }
    return true;
}
