/*
 * Serves the filter chips to views by role. A chip holds the translation key of its label, not the
 * text, so a language change needs only a new read of the label role.
 */
#include "presentation/screens/dashboard/filter_chips_model.h"

FilterChipsModel::FilterChipsModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> FilterChipsModel::roleNames() const {
    return {{KeyRole, "key"},
            {LabelRole, "label"},
            {CountRole, "count"},
            {ColorRole, "chipColor"},
            {SelectedRole, "selected"}};
}

QVariant FilterChipsModel::itemData(const FilterChip& chip, int role) const {
    switch (role) {
    case KeyRole:
        return chip.key;
    case LabelRole:
        // Looked up at each read, so the label follows the current language.
        return m_texts().lookup(chip.labelKey);
    case CountRole:
        return chip.count;
    case ColorRole:
        return chip.color;
    case SelectedRole:
        return chip.selected;
    default:
        return {};
    }
}
