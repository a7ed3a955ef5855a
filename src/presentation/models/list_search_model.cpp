/*
 * Filters the source's top-level rows through a replaceable match function, keeping the query as
 * typed for its readers and a trimmed copy for matching.
 */
#include "presentation/models/list_search_model.h"

ListSearchModel::ListSearchModel(QObject* parent)
    : QSortFilterProxyModel(parent) {}

void ListSearchModel::setMatch(Match match) {
    m_match = std::move(match);
    invalidateFilter();
}

void ListSearchModel::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    m_query = query;
    const QString trimmed = query.trimmed();
    // Going from "oak" to "oak " notifies of the new query but leaves the rows alone, as the
    // trimmed text is unchanged.
    if (trimmed != m_trimmedQuery) {
        m_trimmedQuery = trimmed;
        invalidateFilter();
    }
    emit queryChanged();
}

bool ListSearchModel::containsQuery(const QString& text, const QString& query) {
    return text.contains(query, Qt::CaseInsensitive);
}

bool ListSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid()) {
        return false;
    }
    return m_trimmedQuery.isEmpty() || !m_match || m_match(sourceRow, m_trimmedQuery);
}
