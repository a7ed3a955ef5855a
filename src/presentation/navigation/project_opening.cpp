#include "presentation/navigation/project_opening.h"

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

QCoro::Task<QVariantMap> ProjectOpening::activateForTakeoff(Activate activate, ConfigDraft draft,
                                                            bool readOnly) {
    bool activated = false;
    try {
        auto activating = activate(draft.toProjectConfig());
        activated = co_await activating;
    } catch (...) {
        activated = false;
    }
    co_return activated ? takeoff(draft.draftId, readOnly) : QVariantMap{};
}
