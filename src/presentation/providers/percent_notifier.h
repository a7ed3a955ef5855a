#pragma once

#include "core/utils/state_notifier.h"

/// A percentage the grand total bar adds on top of the sheet's total, 0 .. 100, kept in memory
/// for the run whatever project is open.
class PercentNotifier : public StateNotifier<double> {
public:
    explicit PercentNotifier(QObject* parent = nullptr)
        : StateNotifier<double>(0.0, parent) {}

    /// Any value is brought into 0 .. 100; one that is not a number is not taken.
    void set(double percent);
    void clear() { set(0.0); }
};

/// The margin on the sheet's total.
class MarginNotifier final : public PercentNotifier {
public:
    using PercentNotifier::PercentNotifier;
};

/// The second tax, on the total and its margin.
class Tax2Notifier final : public PercentNotifier {
public:
    using PercentNotifier::PercentNotifier;
};
