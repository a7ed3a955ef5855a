#pragma once

#include "core/utils/state_notifier.h"
#include "presentation/providers/project_config_state.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// Holds the active project. Starts from the empty configuration and, right after, from the
/// first live configuration in the store (or a new project identifier when there is none);
/// that start load never replaces a configuration that updateConfig made active meanwhile.
class ProjectConfigNotifier final : public StateNotifier<ProjectConfigState> {
public:
    explicit ProjectConfigNotifier(AppContainer& container, QObject* parent = nullptr);

    /// Stores the configuration and makes it the active one; gives false, and leaves the active
    /// project as it was, when the store refused it.
    QCoro::Task<bool> updateConfig(ProjectConfig config);
    /// The same, giving the store's failure (its technical text) when it refused it, and none
    /// once the project is the active one.
    QCoro::Task<std::optional<QString>> activate(ProjectConfig config);

    /// Converts the project's rows, certificates and variant prices and every catalogue's
    /// prices into `newCurrency` and records it in the project, in the sheet's turn, then
    /// reloads the sheet, the price list and the certificates and variants held for the
    /// project; it ends once they show the converted amounts, and is loading until then. The
    /// sheet, the certificates and the variants held take the converted amounts in memory as
    /// soon as the store has them, so none shows in the former currency when a reload fails.
    /// Nothing happens for the active currency; a failure leaves the former currency with
    /// nothing converted. Gives the technical text of that failure (a refusal of figures too
    /// large for the new currency, FigureRefusal, or a failure of the store), none when the
    /// currency was switched or nothing was to be done.
    QCoro::Task<std::optional<QString>> switchCurrency(CurrencyType newCurrency);

private:
    QCoro::Task<> init();

    AppContainer& m_container;
    // Counts the configurations made active by an operation, so that a start load that lands
    // later knows it has been overtaken.
    int m_activations = 0;
};
