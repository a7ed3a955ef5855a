#include "data/services/keychain_session_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {
const QString sessionKey = QStringLiteral("auth-session");
}

KeychainSessionStore::KeychainSessionStore(QString service, std::chrono::milliseconds loadTimeout)
    : m_service(std::move(service))
    , m_loadTimeout(loadTimeout) {}

QCoro::Task<std::optional<QByteArray>> KeychainSessionStore::load() {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(sessionKey);
    job->start();
    // A secret store that never answers must not hold up the start of the application.
    auto answered = qCoro(job.get(), &QKeychain::Job::finished, m_loadTimeout);
    const auto finished = co_await std::move(answered);
    if (!finished) {
        // The job may still answer later; let it clean up after itself then.
        job.release()->setAutoDelete(true);
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        co_return std::nullopt;
    }
    co_return job->binaryData();
}

void KeychainSessionStore::save(QByteArray session) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(sessionKey);
    job->setBinaryData(session);
    job->start();
}

void KeychainSessionStore::clear() {
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(sessionKey);
    job->start();
}
