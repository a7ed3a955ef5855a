/*
 * Copies the sheet's state with changes and derives from it the error text and the total; the
 * shared initial state is built once, on first use.
 */
#include "presentation/providers/computation_state.h"

#include "core/l10n/store_failure_text.h"

const ComputationState& ComputationState::initial() {
    static const ComputationState state{};
    return state;
}

ComputationState ComputationState::copyWith(Changes changes) const {
    // A refusal flag given without an error is dropped, so the flag is true only beside an error
    // text and shownError can rely on the pair. It isn't carried over from this state either.
    const bool refusal = changes.error.has_value() && changes.errorIsRefusal;
    return ComputationState{
        .rows = changes.rows ? std::move(*changes.rows) : rows,
        .isLoading = changes.isLoading.value_or(isLoading),
        .error = std::move(changes.error),
        .errorIsRefusal = refusal,
        .canUndo = changes.canUndo.value_or(canUndo),
        .canRedo = changes.canRedo.value_or(canRedo),
    };
}

QString ComputationState::shownError(const AppLocalizations& tr) const {
    if (!error) {
        return {};
    }
    return errorIsRefusal ? *error : storeFailureText(tr, *error);
}

double ComputationState::grandTotal() const {
    double total = 0.0;
    // The rows' own values: no number is needed, so no row is copied.
    for (const SharedRowList::RowPointer& row : rows.rowPointers()) {
        total += row->quantity() * row->unitPrice;
    }
    return total;
}
