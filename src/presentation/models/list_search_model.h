#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QtQml/qqml.h>

#include <functional>

/// The rows of a list that answer a search. The match is C++: `setMatch` names it, or
/// `searchItems` over a KeyedListModel's items. An empty query (after trimming) lets every row
/// through; rows follow the source's inserts, removals and changes as they come.
class ListSearchModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen's controller gives its search results")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
public:
    /// Whether the source's row answers the query; the query is trimmed and never empty.
    using Match = std::function<bool(int sourceRow, const QString& query)>;

    explicit ListSearchModel(QObject* parent = nullptr);

    void setMatch(Match match);
    /// Searches `source` by `matches(item, query)` on its items.
    template <typename Model, typename Matches> void searchItems(Model* source, Matches matches) {
        setSourceModel(source);
        setMatch([source, matches = std::move(matches)](int row, const QString& query) {
            return matches(source->itemAt(row), query);
        });
    }

    const QString& query() const { return m_query; }
    void setQuery(const QString& query);

    /// Whether `text` holds the query, ignoring case: the usual match of a search field.
    static bool containsQuery(const QString& text, const QString& query);

signals:
    void queryChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Match m_match;
    QString m_query;
    QString m_trimmedQuery;
};
