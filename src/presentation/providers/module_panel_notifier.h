#pragma once

#include "core/enums/module_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/state_notifier.h"

#include <QStringList>
#include <QtQml/qqml.h>

#include <optional>

/// The module open in the panel beside the sheet, none while the panel is closed. It lives
/// for the run, whatever project is open; nothing stores it.
class ModulePanelNotifier : public StateNotifier<std::optional<ModuleType>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AppContainer")
    /// The open module's name ("libretto", …), "" while the panel is closed.
    Q_PROPERTY(QString activeModule READ activeModuleName NOTIFY activeModuleChanged)
    /// The modules' names in the order of the tabs.
    Q_PROPERTY(QStringList modules READ moduleNames CONSTANT)
public:
    explicit ModulePanelNotifier(QObject* parent = nullptr);

    /// Opens the module, or closes the panel when it is the open one; gives the new state.
    std::optional<ModuleType> open(ModuleType module);
    void close();

    /// The same from QML, by name.
    Q_INVOKABLE void open(const QString& module);
    Q_INVOKABLE void closePanel() { close(); }

    QString activeModuleName() const { return state() ? toString(*state()) : QString(); }
    static QStringList moduleNames();

    /// The tab's label: fixed texts but for the variants, which follow the language.
    static QString tabLabel(ModuleType module, const AppLocalizations& texts);
    /// The label of the desktop header strip.
    static QString fullLabel(ModuleType module, const AppLocalizations& texts);

signals:
    void activeModuleChanged();
};
