/*
 * Turns a ConfigDraft into the texts of a history entry. Roles common to project lists go to
 * ProjectListRoles, and the two added here are composed on each read, in the language m_texts
 * gives at that moment.
 */
#include "presentation/screens/history/history_entries_model.h"

namespace {
// MM is the month and mm the minutes: 5 March 2024 at 14:30 gives "05/03/2024 14:30".
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
}

HistoryEntriesModel::HistoryEntriesModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> HistoryEntriesModel::roleNames() const {
    QHash<int, QByteArray> names = ProjectListRoles::names();
    names.insert(DetailsTextRole, "detailsText");
    names.insert(CompletedTextRole, "completedText");
    return names;
}

QVariant HistoryEntriesModel::itemData(const ConfigDraft& draft, int role) const {
    if (ProjectListRoles::isShared(role)) {
        // The history holds completed and archived projects only, so the badge says which.
        return ProjectListRoles::data(draft, role, m_texts(), QStringLiteral("—"));
    }
    switch (role) {
    case DetailsTextRole:
        return m_texts().currency() + QStringLiteral(": ") + toString(draft.currency) +
               QStringLiteral("  •  ") + draft.updatedAt.toString(dateTimeFormat);
    case CompletedTextRole:
        // A draft without a completion date gives an empty string, so no label stands without its
        // date.
        return draft.completedAt ? m_texts().completed() + QStringLiteral(": ") +
                                       draft.completedAt->toString(dateTimeFormat)
                                 : QString();
    default:
        return {};
    }
}
