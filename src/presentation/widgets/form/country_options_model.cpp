/*
 * Feeds the country field's options. The model starts with the full list, each new query replaces
 * the rows with the matching names, and the chosen name only decides what the chosen role answers.
 */
#include "presentation/widgets/form/country_options_model.h"

#include "presentation/widgets/form/country_list.h"

CountryOptionsModel::CountryOptionsModel(QObject* parent)
    : KeyedListModel<QString>(parent) {
    resetItems(CountryList::names());
}

void CountryOptionsModel::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    // Taken before the rows change, so that a query yielding as many names as the last one leaves
    // countChanged silent.
    const int before = count();
    updateItems(CountryList::matching(query));
    emit queryChanged();
    if (count() != before) {
        emit countChanged();
    }
}

void CountryOptionsModel::setChosen(const QString& chosen) {
    if (chosen == m_chosen) {
        return;
    }
    m_chosen = chosen;
    // The rows stay the same; only their mark can differ.
    refreshAll({ChosenRole});
    emit chosenChanged();
}

QString CountryOptionsModel::nameAt(int row) const {
    return row >= 0 && row < count() ? itemAt(row) : QString();
}

QHash<int, QByteArray> CountryOptionsModel::roleNames() const {
    return {{NameRole, "name"}, {ChosenRole, "chosen"}};
}

QVariant CountryOptionsModel::itemData(const QString& item, int role) const {
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return item;
    case ChosenRole:
        return item == m_chosen;
    default:
        return {};
    }
}
