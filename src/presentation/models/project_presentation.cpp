/*
 * Derives what a project shows from its draft alone: a badge, a place line and a name, with no
 * state kept between calls.
 */
#include "presentation/models/project_presentation.h"

#include <QStringList>

namespace ProjectPresentation {

ProjectBadge badgeOf(const ConfigDraft& draft) {
    switch (draft.status) {
    case ConfigStatus::archived:
        return {QStringLiteral("archived"), QStringLiteral("archive"), archivedColor};
    case ConfigStatus::completed:
        return {QStringLiteral("completed"), QStringLiteral("checkCircle"), completedColor};
    // Any other status is told apart by the last step below, so a new status lands there too
    // unless it gets its own case.
    default:
        break;
    }
    if (draft.lastStep == ConfigDraft::stepMetrics) {
        return {QStringLiteral("active"), QStringLiteral("editNote"), pendingColor};
    }
    return {QStringLiteral("draft"), QStringLiteral("edit"), pendingColor};
}

QString placeOf(const ConfigDraft& draft) {
    QStringList parts;
    // A city without a country gives "Lisbon", not "Lisbon, ".
    for (const QString& part : {draft.city, draft.country}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString nameOf(const ConfigDraft& draft, const QString& fallback) {
    const QString name = draft.clientDisplayName();
    return name.isEmpty() ? fallback : name;
}

} // namespace ProjectPresentation
