/*
 * Holds which module the side panel shows as one optional value, where no value means closed. Both
 * open overloads and close end in setState, and the constructor passes each state change on as
 * activeModuleChanged, the signal behind the QML property. The label functions are static and read
 * only their arguments, not the panel's state.
 */
#include "presentation/providers/module_panel_notifier.h"

ModulePanelNotifier::ModulePanelNotifier(QObject* parent)
    : StateNotifier(std::nullopt, parent) {
    connect(this, &StateNotifierBase::changed, this, &ModulePanelNotifier::activeModuleChanged);
}

std::optional<ModuleType> ModulePanelNotifier::open(ModuleType module) {
    // With sal open, open(sal) stores no value and closes the panel, while open(libretto) replaces
    // sal directly.
    setState(state() == module ? std::nullopt : std::optional(module));
    return state();
}

void ModulePanelNotifier::close() {
    if (state()) {
        setState(std::nullopt);
    }
}

void ModulePanelNotifier::open(const QString& module) {
    // The toggle holds here too: the same name sent twice opens and then closes.
    open(fromString<ModuleType>(module));
}

QStringList ModulePanelNotifier::moduleNames() {
    QStringList names;
    for (const ModuleType module : allModuleTypeValues) {
        names.append(toString(module));
    }
    return names;
}

QString ModulePanelNotifier::tabLabel(ModuleType module, const AppLocalizations& texts) {
    switch (module) {
    case ModuleType::libretto:
        return QStringLiteral("Libretto");
    case ModuleType::sal:
        return QStringLiteral("SAL");
    case ModuleType::variants:
        return texts.lookup(u"variantManagement");
    case ModuleType::quadroEconomico:
        return QStringLiteral("Q.E.");
    case ModuleType::priceRevision:
        return QStringLiteral("Revision");
    case ModuleType::priceAnalysis:
        return QStringLiteral("A.P.");
    }
    // Reached only by a value outside the enumerators above.
    return {};
}

QString ModulePanelNotifier::fullLabel(ModuleType module, const AppLocalizations& texts) {
    switch (module) {
    case ModuleType::libretto:
        return texts.libretto();
    case ModuleType::sal:
        return texts.lookup(u"salHistory");
    case ModuleType::variants:
        return texts.lookup(u"variantManagement");
    case ModuleType::quadroEconomico:
        return texts.lookup(u"quadroEconomico");
    case ModuleType::priceRevision:
        return texts.lookup(u"priceRevision");
    case ModuleType::priceAnalysis:
        return texts.lookup(u"priceAnalysis");
    }
    return {};
}
