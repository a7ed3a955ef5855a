#pragma once

#include "domain/entities/config_draft.h"
#include "domain/entities/project_config.h"

#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

/// Where opening a project leads, as the screens hand it to `Navigation.openProject`:
/// {destination: "takeoff" | "setup", draftId, isReadOnly}; an empty map opens nothing.
struct ProjectOpening {
    /// Makes the project the active one; gives the store's failure (its technical text) when
    /// the store refused it, none when the project is active.
    using Activate = std::function<QCoro::Task<std::optional<QString>>(ProjectConfig)>;

    /// Where the takeoff opens: its destination, or an empty map and the failure of the
    /// activation.
    struct Takeoff {
        QVariantMap target;
        QString failure;
    };

    static inline const QString toTakeoff = QStringLiteral("takeoff");
    static inline const QString toSetup = QStringLiteral("setup");

    static QVariantMap setup(const QString& draftId);
    static QVariantMap takeoff(const QString& draftId, bool readOnly = false);

    /// The takeoff sheet needs the project active first: makes it so and gives the takeoff
    /// destination, or an empty map and the failure when that failed (the former project stays
    /// the active one, so its sheet must not open in this project's place).
    static QCoro::Task<Takeoff> activateForTakeoff(Activate activate, ConfigDraft draft,
                                                   bool readOnly = false);
};
