#pragma once

#include "core/utils/state_notifier.h"
#include "domain/contract/quadro_economico_state.h"

/// The economic framework's settings: the safety costs and the four percentages, set by the
/// user and kept in memory for the run whatever project is open. Its amounts drawn from the
/// project stay 0 here; the framework's cell puts the project's own in their place.
class QeConfigNotifier final : public StateNotifier<QuadroEconomicoState> {
public:
    explicit QeConfigNotifier(QObject* parent = nullptr)
        : StateNotifier<QuadroEconomicoState>({}, parent) {}

    void setSafetyCosts(double amount) { set({.safetyCosts = amount}); }
    void setDiscount(double percent) { set({.discountPercent = percent}); }
    void setTechnicalFeesPercent(double percent) { set({.technicalFeesPercent = percent}); }
    void setVatPercent(double percent) { set({.vatPercent = percent}); }
    void setContingencyPercent(double percent) { set({.contingencyPercent = percent}); }

private:
    void set(const QuadroEconomicoState::Changes& changes) { setState(state().copyWith(changes)); }
};
