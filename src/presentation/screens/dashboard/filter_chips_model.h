#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

#include <functional>

/// One filter of the dashboard: its key, the translation key of its label, the projects it
/// keeps among those loaded, its colour and whether it is the selected one.
struct FilterChip {
    QString key;
    QString labelKey;
    int count = 0;
    QString color;
    bool selected = false;

    bool operator==(const FilterChip&) const = default;
};

/// The dashboard's four filter chips, in their fixed order.
class FilterChipsModel final : public KeyedListModel<FilterChip> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard's controller gives its chips")
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, CountRole, ColorRole, SelectedRole };

    explicit FilterChipsModel(std::function<AppLocalizations()> texts, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void show(QList<FilterChip> chips) { updateItems(std::move(chips)); }
    void retranslate() { refreshAll({LabelRole}); }

protected:
    QString keyOf(const FilterChip& chip) const override { return chip.key; }
    QVariant itemData(const FilterChip& chip, int role) const override;

private:
    std::function<AppLocalizations()> m_texts;
};
