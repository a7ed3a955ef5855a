#pragma once

#include "presentation/providers/computation/shared_row_list.h"

class AppLocalizations;

#include <QString>

#include <optional>

/// The takeoff sheet of the active project as the views see it.
struct ComputationState {
    /// The live rows in display order.
    SharedRowList rows{};
    /// True only while the rows are read from the store.
    bool isLoading = false;
    /// The text of the last failed operation.
    std::optional<QString> error{};
    /// True when the error is a refusal already worded for the user in their language; otherwise
    /// it is the technical text of a failure, which a screen words by its cause.
    bool errorIsRefusal = false;
    bool canUndo = false;
    bool canRedo = false;

    /// No rows, not loading, no error, nothing to undo or redo.
    static const ComputationState& initial();

    struct Changes {
        std::optional<SharedRowList> rows{};
        std::optional<bool> isLoading{};
        std::optional<QString> error{};
        bool errorIsRefusal = false;
        std::optional<bool> canUndo{};
        std::optional<bool> canRedo{};
    };
    /// Keeps every field not given, except the error: a copy that gives none clears it.
    ComputationState copyWith(Changes changes) const;

    /// The error as a screen shows it, in the language of `tr`: a refusal as it is worded, a
    /// failure of the store by its cause. Empty when there is none.
    QString shownError(const AppLocalizations& tr) const;

    /// The sum of every row's quantity times its unit price, not rounded.
    double grandTotal() const;
};
