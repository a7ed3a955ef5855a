/*
 * Decides whether variant records may join or replace a project's records without pushing a figure
 * past the amounts' bound. Each check first holds single records to the bound, then gathers
 * amounts in two Sizes, one for the state before and one for the state after, and compares them.
 * Totals already over the bound do not block a change.
 */
#include "domain/contract/variant_bounds.h"

#include "domain/entities/figure_bounds.h"

#include <cmath>

namespace VariantBounds {

namespace {

double baselineAmount(const VariantRecord& record) {
    return record.baselineQuantity * record.unitPrice;
}

double approvedAmount(const VariantRecord& record) {
    return record.approvedQuantity * record.unitPrice;
}

bool finite(const VariantRecord& record) {
    return std::isfinite(record.baselineQuantity) && std::isfinite(record.approvedQuantity) &&
           std::isfinite(record.unitPrice) && std::isfinite(baselineAmount(record)) &&
           std::isfinite(approvedAmount(record));
}

} // namespace

bool fits(const VariantRecord& record) {
    // A line's quantity sums the quantities of the sheet's rows of its description, each
    // within a measure's bound: it is bounded as a sum, by the amounts' bound.
    return FigureBounds::amountFits(record.baselineQuantity) &&
           FigureBounds::amountFits(record.approvedQuantity) &&
           FigureBounds::amountFits(record.unitPrice) &&
           FigureBounds::amountFits(baselineAmount(record)) &&
           FigureBounds::amountFits(approvedAmount(record));
}

void Sizes::add(const VariantRecord& record) {
    // Magnitudes are summed, so a negative amount cannot offset a positive one: 8e13 and -8e13
    // count as 1.6e14.
    m_baseline += std::abs(baselineAmount(record));
    m_approved += std::abs(approvedAmount(record));
}

bool Sizes::fit() const {
    // A NaN (an infinite amount times a zero price) fails both.
    return FigureBounds::amountFits(m_baseline) && FigureBounds::amountFits(m_approved);
}

bool admits(const QList<VariantRecord>& records, const QList<VariantRecord>& entering,
            const QString& leavingId) {
    Sizes before;
    Sizes after;
    for (const VariantRecord& record : records) {
        before.add(record);
        // With no leaving identifier, every existing record stays in the second sum.
        if (leavingId.isEmpty() || record.id != leavingId) {
            after.add(record);
        }
    }
    for (const VariantRecord& record : entering) {
        if (!fits(record)) {
            return false;
        }
        after.add(record);
    }
    // At 8e13, an entering 2e13 is refused (1e14 is over 9e13); at 1e14 already, it is accepted.
    return after.fit() || !before.fit();
}

bool admitsConversion(const QList<VariantRecord>& before, const QList<VariantRecord>& after) {
    // Records are paired by index below, so unequal lengths must stop here.
    if (before.size() != after.size()) {
        return false;
    }
    Sizes sizesBefore;
    Sizes sizesAfter;
    double sumAfter = 0.0;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (!(fits(after[i]) || (!fits(before[i]) && finite(after[i])))) {
            return false;
        }
        sizesBefore.add(before[i]);
        sizesAfter.add(after[i]);
        sumAfter += std::abs(baselineAmount(after[i])) + std::abs(approvedAmount(after[i]));
    }
    // Amounts that are finite one by one can still add up to infinity, hence the separate sum.
    return sizesAfter.fit() || (!sizesBefore.fit() && std::isfinite(sumAfter));
}

} // namespace VariantBounds
