/*
 * Answers the roles the project lists share, handing each to the draft itself or to
 * ProjectPresentation, so that every list words and colours a project alike.
 */
#include "presentation/models/project_list_roles.h"

#include "presentation/models/project_presentation.h"

namespace ProjectListRoles {

QHash<int, QByteArray> names() {
    return {
        {DraftIdRole, "draftId"},       {NameRole, "name"},           {PlaceRole, "place"},
        {ArchivedRole, "archived"},     {BadgeTextRole, "badgeText"}, {BadgeIconRole, "badgeIcon"},
        {StateColorRole, "stateColor"},
    };
}

QVariant data(const ConfigDraft& draft, int role, const AppLocalizations& texts,
              const QString& unnamed) {
    switch (role) {
    case DraftIdRole:
        return draft.draftId;
    case NameRole:
        return ProjectPresentation::nameOf(draft, unnamed);
    case PlaceRole:
        return ProjectPresentation::placeOf(draft);
    case ArchivedRole:
        return draft.status == ConfigStatus::archived;
    // The badge carries a translation key, not a text, so it is looked up here in the texts the
    // caller passes.
    case BadgeTextRole:
        return texts.lookup(ProjectPresentation::badgeOf(draft).textKey);
    case BadgeIconRole:
        return ProjectPresentation::badgeOf(draft).icon;
    case StateColorRole:
        return ProjectPresentation::badgeOf(draft).color;
    default:
        return {};
    }
}

} // namespace ProjectListRoles
