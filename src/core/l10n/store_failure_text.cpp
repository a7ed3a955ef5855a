#include "core/l10n/store_failure_text.h"

#include "core/errors/app_exceptions.h"

#include <QLoggingCategory>
#include <QStringView>

namespace {

Q_LOGGING_CATEGORY(storeLog, "quillbrook.store")

bool mentions(const QString& failure, QStringView words) {
    return failure.contains(words, Qt::CaseInsensitive);
}

} // namespace

StoreFailureCause storeFailureCause(const QString& failure) {
    // SQLITE_BUSY and SQLITE_LOCKED: "database is locked", "database table is locked".
    if (mentions(failure, u"is locked")) {
        return StoreFailureCause::fileBusy;
    }
    // SQLITE_FULL, and the system's own words for a file written past the disk's room.
    if (mentions(failure, u"disk is full") || mentions(failure, u"no space left on device")) {
        return StoreFailureCause::diskFull;
    }
    // The stores' sentences for a read begin so ("Failed to load computation rows", "Failed to
    // check for pending draft").
    if (mentions(failure, u"Failed to load") || mentions(failure, u"Failed to read") ||
        mentions(failure, u"Failed to check")) {
        return StoreFailureCause::notRead;
    }
    return StoreFailureCause::notSaved;
}

QString storeFailureText(const AppLocalizations& tr, const QString& failure) {
    switch (storeFailureCause(failure)) {
    case StoreFailureCause::fileBusy:
        return tr.lookup(u"storeFileBusy");
    case StoreFailureCause::diskFull:
        return tr.lookup(u"storeDiskFull");
    case StoreFailureCause::notRead:
        return tr.lookup(u"storeNotRead");
    case StoreFailureCause::notSaved:
        break;
    }
    return tr.lookup(u"storeNotSaved");
}

QString storeFailureText(const AppLocalizations& tr, const std::exception_ptr& failure) {
    return storeFailureText(tr, describeException(failure));
}

void logFailure(const QString& what, const QString& failure) {
    qCWarning(storeLog).noquote() << what + QStringLiteral(": ") + failure;
}
