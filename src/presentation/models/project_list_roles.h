#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/config_draft.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

/// The roles every list of projects shows, the dashboard's cards and the history's entries
/// alike: the project, its name and place, and its state badge. A list's own roles follow from
/// `FirstOwnRole` on.
namespace ProjectListRoles {

enum Role {
    DraftIdRole = Qt::UserRole + 1,
    NameRole,
    PlaceRole,
    ArchivedRole,
    BadgeTextRole,
    BadgeIconRole,
    StateColorRole,
    FirstOwnRole,
};

constexpr bool isShared(int role) {
    return role >= DraftIdRole && role < FirstOwnRole;
}

/// The shared roles' names in QML, for a list to add its own to.
QHash<int, QByteArray> names();

/// The project's value in a shared role; `unnamed` is the name of a project whose client has
/// no name. An invalid value for any other role.
QVariant data(const ConfigDraft& draft, int role, const AppLocalizations& texts,
              const QString& unnamed);

} // namespace ProjectListRoles
