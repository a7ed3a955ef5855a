#pragma once

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include <optional>

/// Keeps the signed-in session between runs. The text holds tokens: an implementation keeps it
/// in a secret store only, and one that cannot simply keeps nothing.
class SessionStore {
public:
    virtual ~SessionStore() = default;

    /// The kept session, none when nothing is kept or the store cannot be read.
    virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    /// Replaces the kept session; a failure leaves the session unkept.
    virtual void save(QByteArray session) = 0;
    virtual void clear() = 0;
};
