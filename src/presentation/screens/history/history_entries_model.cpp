#include "presentation/screens/history/history_entries_model.h"

#include "presentation/screens/dashboard/project_presentation.h"

namespace {
const QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");
}

HistoryEntriesModel::HistoryEntriesModel(std::function<AppLocalizations()> texts, QObject* parent)
    : KeyedListModel(parent)
    , m_texts(std::move(texts)) {}

QHash<int, QByteArray> HistoryEntriesModel::roleNames() const {
    return {
        {DraftIdRole, "draftId"},
        {NameRole, "name"},
        {PlaceRole, "place"},
        {ArchivedRole, "archived"},
        {BadgeTextRole, "badgeText"},
        {BadgeIconRole, "badgeIcon"},
        {StateColorRole, "stateColor"},
        {DetailsTextRole, "detailsText"},
        {CompletedTextRole, "completedText"},
    };
}

QVariant HistoryEntriesModel::itemData(const ConfigDraft& draft, int role) const {
    const bool archived = draft.status == ConfigStatus::archived;
    switch (role) {
    case DraftIdRole:
        return draft.draftId;
    case NameRole:
        return ProjectPresentation::nameOf(draft, QStringLiteral("—"));
    case PlaceRole:
        return ProjectPresentation::placeOf(draft);
    case ArchivedRole:
        return archived;
    case BadgeTextRole:
        return archived ? m_texts().archived() : m_texts().completed();
    case BadgeIconRole:
        return archived ? QStringLiteral("archive") : QStringLiteral("checkCircle");
    case StateColorRole:
        return archived ? ProjectPresentation::archivedColor : ProjectPresentation::completedColor;
    case DetailsTextRole:
        return m_texts().currency() + QStringLiteral(": ") + toString(draft.currency) +
               QStringLiteral("  •  ") + draft.updatedAt.toString(dateTimeFormat);
    case CompletedTextRole:
        return draft.completedAt ? m_texts().completed() + QStringLiteral(": ") +
                                       draft.completedAt->toString(dateTimeFormat)
                                 : QString();
    default:
        return {};
    }
}
