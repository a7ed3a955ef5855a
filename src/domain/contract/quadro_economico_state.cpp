/*
 * Builds a changed copy of the budget inputs; the derived amounts follow by themselves, being
 * computed on demand.
 */
#include "domain/contract/quadro_economico_state.h"

// A change to 0 is applied, since only an empty optional falls back to the current value.
QuadroEconomicoState QuadroEconomicoState::copyWith(const Changes& changes) const {
    // A field left out of this list would return to its default in the copy.
    return QuadroEconomicoState{
        .contractAmount = changes.contractAmount.value_or(contractAmount),
        .safetyCosts = changes.safetyCosts.value_or(safetyCosts),
        .discountPercent = changes.discountPercent.value_or(discountPercent),
        .variantBalance = changes.variantBalance.value_or(variantBalance),
        .executedAmount = changes.executedAmount.value_or(executedAmount),
        .paidAmount = changes.paidAmount.value_or(paidAmount),
        .technicalFeesPercent = changes.technicalFeesPercent.value_or(technicalFeesPercent),
        .vatPercent = changes.vatPercent.value_or(vatPercent),
        .contingencyPercent = changes.contingencyPercent.value_or(contingencyPercent),
    };
}
