#pragma once

#include "core/l10n/app_localizations.h"

#include <QString>

#include <exception>

/// What a user can do something about in a failure of the local store.
enum class StoreFailureCause {
    /// Another program holds the database file.
    fileBusy,
    /// No room is left on the disk.
    diskFull,
    /// Something was to be read and could not be.
    notRead,
    /// Any other failure of a change.
    notSaved,
};

/// The cause in a failure's technical text: the store's own sentence, which says whether it was
/// reading, and the database's message, which SQLite words the same on every machine.
StoreFailureCause storeFailureCause(const QString& failure);

/// The sentence a screen shows for a failure of the store, in the language of `tr`, naming its
/// cause; the technical text itself is for the log.
QString storeFailureText(const AppLocalizations& tr, const QString& failure);
QString storeFailureText(const AppLocalizations& tr, const std::exception_ptr& failure);

/// Prints the technical text of a failure as one line of the log: "<what>: <failure>".
void logFailure(const QString& what, const QString& failure);
