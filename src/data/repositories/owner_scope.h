#pragma once

#include <QString>
#include <QVariantList>

/// Which projects an owner sees. A guest ("") and the offline account share one local pool;
/// a signed-in account sees only the projects stored under its own identifier.
struct OwnerScope {
    static inline const QString offlineUserId = QStringLiteral("offline-user");

    static bool isLocal(const QString& ownerId) {
        return ownerId.isEmpty() || ownerId == offlineUserId;
    }
    /// The condition on column user_id; it holds a placeholder only for an account.
    static QString clause(const QString& ownerId) {
        return isLocal(ownerId) ? QStringLiteral("user_id IN ('', 'offline-user')")
                                : QStringLiteral("user_id = ?");
    }
    /// The values for the placeholders of clause().
    static QVariantList args(const QString& ownerId) {
        return isLocal(ownerId) ? QVariantList() : QVariantList{ownerId};
    }
};
