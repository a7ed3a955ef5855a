#pragma once

#include "domain/entities/config_draft.h"

#include <QString>

/// How a project's state shows on its card and in the history: the badge's text (a
/// translation key), its icon and its colour.
struct ProjectBadge {
    QString textKey;
    QString icon;
    QString color;

    bool operator==(const ProjectBadge&) const = default;
};

namespace ProjectPresentation {

inline const QString pendingColor = QStringLiteral("#26A69A");
inline const QString completedColor = QStringLiteral("#2E7D32");
inline const QString archivedColor = QStringLiteral("#9CA3AF");

/// Archived and completed by status; any other status by its last step, "active" on the
/// takeoff sheet and "draft" while still in set-up.
ProjectBadge badgeOf(const ConfigDraft& draft);

/// The city and the country, the empty ones left out, joined by ", ".
QString placeOf(const ConfigDraft& draft);

/// The client's display name, or `fallback` when it is empty.
QString nameOf(const ConfigDraft& draft, const QString& fallback);

} // namespace ProjectPresentation
