#pragma once

#include <QList>
#include <QString>

/// One price checked against its contract price: when the price moved by more than the
/// tolerance (in percent of the contract price), the part of the move beyond the tolerance is
/// compensated over the quantity. Values keep their full precision; views round them.
struct PriceRevision {
    QString description;
    double contractPrice = 0.0;
    double actualPrice = 0.0;
    double quantity = 0.0;
    double aleaPercent = 0.0;

    /// The move of the price in percent of the contract price; 0 when the contract price is
    /// not above 0, which leaves nothing to measure the move against.
    double variationPercent() const;
    /// The move is strictly beyond the tolerance: a move equal to it is within it, and so is
    /// one that is not a number.
    bool exceedsAlea() const;
    /// The quantity times the price move beyond the tolerance, positive for a rise and
    /// negative for a fall; 0 within the tolerance.
    double compensation() const;

    bool operator==(const PriceRevision&) const = default;
};

/// The sum of the revisions' compensations, in list order, from 0.
double totalCompensationOf(const QList<PriceRevision>& revisions);
