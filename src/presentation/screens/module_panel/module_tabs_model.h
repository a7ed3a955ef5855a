#pragma once

#include "core/enums/module_type.h"
#include "core/l10n/app_localizations.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqml.h>

#include <optional>

class LanguageNotifier;
class ModulePanelNotifier;

/// The module panel's six tabs in their fixed order, each with its tab label, its full label,
/// its icon and whether it is the open module; the labels follow the interface language. It
/// also gives the open module's full label and icon, for the header above the panel.
class ModuleTabsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The open module's name, full label and icon; "" while the panel is closed.
    Q_PROPERTY(QString openModule READ openModule NOTIFY openChanged)
    Q_PROPERTY(QString openFullLabel READ openFullLabel NOTIFY openChanged)
    Q_PROPERTY(QString openIcon READ openIcon NOTIFY openChanged)
    /// The open module's row, -1 while the panel is closed.
    Q_PROPERTY(int openRow READ openRow NOTIFY openChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, LabelRole, FullLabelRole, IconRole, IsOpenRole };

    /// Follows the run's container.
    explicit ModuleTabsModel(QObject* parent = nullptr);
    ModuleTabsModel(ModulePanelNotifier& modules, LanguageNotifier& language,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString openModule() const;
    QString openFullLabel() const;
    QString openIcon() const;
    int openRow() const;

    /// The name of the module's icon among the shared icons.
    static QString iconOf(ModuleType module);

signals:
    void openChanged();

private:
    AppLocalizations texts() const;
    std::optional<ModuleType> openNow() const;
    void followOpenModule();
    void retranslate();

    QPointer<ModulePanelNotifier> m_modules;
    QPointer<LanguageNotifier> m_language;
    /// The module shown open, to tell which two tabs a change touches.
    std::optional<ModuleType> m_shownOpen;
};
