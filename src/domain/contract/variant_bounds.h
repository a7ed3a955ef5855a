#pragma once

#include "domain/entities/variant_record.h"

#include <QList>
#include <QString>

/// The bounds of the sheet (FigureBounds) held by the variant records, so that no figure of the
/// comparison is ever infinite or larger than the screens and documents are laid out to show.
namespace VariantBounds {

/// The record's own figures: its two quantities, its price and its baseline and approved
/// amounts within FigureBounds::maxAmount. A quantity is held to the amounts' bound, not to a
/// measure's: a baseline line sums the quantities of every row of its description, so that
/// whatever the sheet admitted can be frozen.
bool fits(const VariantRecord& record);

/// The sums of the sizes of the records' baseline amounts and of their approved amounts: every
/// total of the comparison is bounded by them.
class Sizes {
public:
    void add(const VariantRecord& record);
    /// Both sums within FigureBounds::maxAmount.
    bool fit() const;

private:
    double m_baseline = 0.0;
    double m_approved = 0.0;
};

/// Whether `entering` may join the project's `records`, less the one whose identifier is
/// `leavingId` (the record an approval or a replacement rewrites; none when empty). Refused
/// when an entering record does not fit itself, or when the totals fit before and would not
/// after. Records an older file already made too large still take records that fit.
bool admits(const QList<VariantRecord>& records, const QList<VariantRecord>& entering,
            const QString& leavingId = {});

/// Whether the project's records may be rewritten as `after`, the same records in the same
/// order with converted prices. A record held to the bound before is held to it after; one an
/// older file already made too large must at least keep finite figures. The same for the totals.
bool admitsConversion(const QList<VariantRecord>& before, const QList<VariantRecord>& after);

} // namespace VariantBounds
