#pragma once

#include "data/services/session_store.h"

#include <QString>

#include <chrono>

/// The session in the platform's secret store (Secret Service, Keychain, Credential Manager).
/// Never falls back to a plain file.
class KeychainSessionStore final : public SessionStore {
public:
    explicit KeychainSessionStore(QString service = QStringLiteral("Quillbrook"),
                                  std::chrono::milliseconds loadTimeout = std::chrono::seconds(5));

    QCoro::Task<std::optional<QByteArray>> load() override;
    void save(QByteArray session) override;
    void clear() override;

private:
    QString m_service;
    std::chrono::milliseconds m_loadTimeout;
};
