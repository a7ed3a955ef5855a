/*
 * Gathers a sheet's summary in one pass over its rows, then derives what needs the finished sums:
 * category shares, margin, hours, days and the largest rows. The cost lines and chart weights are
 * computed later from the stored cost types. Sections and categories keep the order of their first
 * row because they are appended to lists as they are met.
 */
#include "domain/contract/summary_figures.h"

#include "domain/entities/sheet_sections.h"

#include <QHash>

#include <algorithm>
#include <cmath>

QString SummaryFigures::noSectionLabel() {
    return QStringLiteral("—");
}

SummaryFigures SummaryFigures::of(qsizetype rowCount, const RowAt& rowAt, double hourlyRate,
                                  double marginPercent) {
    SummaryFigures f;
    f.rowCount = static_cast<int>(rowCount);
    f.marginPercent = marginPercent;
    // Maps a label to its position in the section list; a position stays valid when the list
    // grows, where a pointer might not.
    QHash<QString, qsizetype> sectionIndex;
    // Kept apart from the named sections so that their entry can be appended last, wherever such
    // rows stand.
    double unsectioned = 0.0;
    bool anyUnsectioned = false;
    QList<TopRow> positive;
    for (qsizetype i = 0; i < rowCount; ++i) {
        const ComputationRow& row = rowAt(i);
        const double quantity = row.quantity();
        const double amount = quantity * row.unitPrice;
        f.total += amount;

        auto category =
            std::find_if(f.categories.begin(), f.categories.end(),
                         [&row](const Category& c) { return c.category == row.category; });
        if (category == f.categories.end()) {
            f.categories.append({.category = row.category});
            // Appending may move the list's storage, so the iterator is taken afresh.
            category = f.categories.end() - 1;
        }
        ++category->rowCount;
        category->total += amount;

        // Each share in the order quantity × unit price × percentage / 100.
        f.labor += quantity * row.unitPrice * row.laborPercent / 100;
        f.material += quantity * row.unitPrice * row.materialPercent / 100;
        f.equipment += quantity * row.unitPrice * row.equipmentPercent / 100;
        f.overhead += quantity * row.unitPrice * row.overheadPercent / 100;
        if (row.isSafety) {
            f.safetyTotal += amount;
        }

        if (row.sectionName.isEmpty()) {
            anyUnsectioned = true;
            unsectioned += amount;
        } else {
            f.hasNamedSection = true;
            // Names that share a label share one entry.
            const QString label = SheetSections::label(row.sectionName);
            const auto found = sectionIndex.constFind(label);
            if (found == sectionIndex.cend()) {
                sectionIndex.insert(label, f.sections.size());
                f.sections.append({label, amount});
            } else {
                f.sections[*found].total += amount;
            }
        }
        // Leaves out zero, negative and NaN amounts; a NaN would also break the ordering the sort
        // below relies on.
        if (amount > 0) {
            positive.append({i, row.description, row.category, amount});
        }
    }
    if (anyUnsectioned) {
        f.sections.append({noSectionLabel(), unsectioned});
    }
    // Shares wait for the complete total: categories of 300 and 100 give 75 and 25.
    for (Category& category : f.categories) {
        category.share = f.total > 0 ? category.total / f.total * 100 : 0.0;
    }
    f.marginAmount = f.total * marginPercent / 100;
    f.grandTotal = f.total + f.marginAmount;
    // Labour of 1200 at a rate of 30 gives 40 hours, hence 5 days; otherwise both stay 0.
    if (hourlyRate > 0 && f.labor > 0) {
        f.hours = f.labor / hourlyRate;
    }
    f.days = f.hours / hoursPerDay;

    // With fewer positive rows than the limit, all of them are kept.
    const qsizetype top = std::min(topRowCount, positive.size());
    // Only the leading entries need ordering. The sort is not stable, so equal amounts are decided
    // by row position.
    std::partial_sort(positive.begin(), positive.begin() + top, positive.end(),
                      [](const TopRow& a, const TopRow& b) {
                          return a.amount != b.amount ? a.amount > b.amount : a.row < b.row;
                      });
    positive.resize(top);
    f.topRows = std::move(positive);
    return f;
}

double SummaryFigures::amountOf(CostType type) const {
    switch (type) {
    case CostType::labor:
        return labor;
    case CostType::material:
        return material;
    case CostType::equipment:
        return equipment;
    case CostType::overhead:
        return overhead;
    }
    // Reached only by a value outside the enumerators.
    return 0.0;
}

QList<SummaryFigures::CostLine> SummaryFigures::costLines() const {
    QList<CostLine> lines;
    for (const CostType type :
         {CostType::labor, CostType::material, CostType::equipment, CostType::overhead}) {
        if (amountOf(type) > 0) {
            lines.append({type, amountOf(type)});
        }
    }
    return lines;
}

int SummaryFigures::chartWeight(double amount, double costTypesTotal) {
    // A NaN must not reach the integer conversion below, where its result would be undefined.
    if (!(costTypesTotal > 0) || !std::isfinite(amount)) {
        return 1;
    }
    // An amount of 250 out of 1000 weighs 250; 1 out of 10000 rounds to 0 and is raised to 1, so
    // the weights need not add up to 1000.
    const double weight = std::floor(1000 * amount / costTypesTotal + 0.5);
    return static_cast<int>(std::clamp(weight, 1.0, 1000.0));
}
