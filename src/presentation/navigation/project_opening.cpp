/*
 * Builds the maps that say where opening a project leads, giving the takeoff map after an
 * activation only when that succeeded.
 */
#include "presentation/navigation/project_opening.h"

#include "core/errors/app_exceptions.h"

QVariantMap ProjectOpening::setup(const QString& draftId) {
    return QVariantMap{{QStringLiteral("destination"), toSetup},
                       {QStringLiteral("draftId"), draftId},
                       {QStringLiteral("isReadOnly"), false}};
}

QVariantMap ProjectOpening::takeoff(const QString& draftId, bool readOnly) {
    return QVariantMap{{QStringLiteral("destination"), toTakeoff},
                       {QStringLiteral("draftId"), draftId},
                       {QStringLiteral("isReadOnly"), readOnly}};
}

// The parameters are taken by value so that they live in the coroutine across its suspension.
QCoro::Task<ProjectOpening::Takeoff>
ProjectOpening::activateForTakeoff(Activate activate, ConfigDraft draft, bool readOnly) {
    // A returned refusal and a thrown exception both end up here. Even an empty text counts as a
    // failure, since only the presence of a value is tested.
    std::optional<QString> failure;
    try {
        auto activating = activate(draft.toProjectConfig());
        failure = co_await activating;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (failure) {
        co_return Takeoff{.target = {}, .failure = *failure};
    }
    co_return Takeoff{.target = takeoff(draft.draftId, readOnly), .failure = {}};
}
