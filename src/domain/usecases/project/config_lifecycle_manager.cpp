/*
 * Carries a project draft through its statuses: a method loads or receives a draft, copies it with
 * a new status and the clock's time, and saves the copy through the draft repository. Lookups and
 * lists without an identifier use the owner fixed at construction. Completion also writes to the
 * configuration repository, after the draft.
 */
#include "domain/usecases/project/config_lifecycle_manager.h"

#include <QUuid>

#include <stdexcept>

namespace {
QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

ConfigLifecycleManager::ConfigLifecycleManager(
    std::shared_ptr<ConfigDraftRepository> draftRepository,
    std::shared_ptr<ProjectConfigRepository> configRepository, QString ownerId,
    std::shared_ptr<const Clock> clock)
    : m_draftRepository(std::move(draftRepository))
    , m_configRepository(std::move(configRepository))
    , m_ownerId(std::move(ownerId))
    , m_clock(std::move(clock)) {}

QCoro::Task<> ConfigLifecycleManager::saveDraft(ConfigDraft draft) {
    auto saving = m_draftRepository->saveDraft(draft.copyWith(m_clock->now()));
    co_await saving;
}

QCoro::Task<ConfigDraft> ConfigLifecycleManager::createNewDraft() {
    const ConfigDraft draft = ConfigDraft::empty(newId(), m_ownerId, m_clock->now());
    // Saved before it is returned: the caller gets a draft that is already stored, or the failure
    // instead.
    co_await m_draftRepository->saveDraft(draft);
    co_return draft;
}

QCoro::Task<std::optional<ConfigDraft>> ConfigLifecycleManager::loadPendingDraft() {
    // The repository's task is returned as it is, with no coroutine frame of its own here.
    return m_draftRepository->loadPendingDraft(m_ownerId);
}

QCoro::Task<bool> ConfigLifecycleManager::hasPendingDraft() {
    return m_draftRepository->hasPendingDraft(m_ownerId);
}

QCoro::Task<> ConfigLifecycleManager::setLastStep(QString draftId, QString step) {
    return m_draftRepository->updateLastStep(std::move(draftId), std::move(step));
}

QCoro::Task<QList<ConfigDraft>> ConfigLifecycleManager::getAllProjects() {
    return m_draftRepository->getAllDrafts(m_ownerId);
}

QCoro::Task<QList<ConfigDraft>> ConfigLifecycleManager::getAllHistory() {
    return m_draftRepository->getAllHistory(m_ownerId);
}

QCoro::Task<> ConfigLifecycleManager::archiveDraft(QString draftId) {
    const std::optional<ConfigDraft> draft = co_await m_draftRepository->loadDraftById(draftId);
    if (!draft) {
        co_return;
    }
    auto archiving = m_draftRepository->saveDraft(
        draft->copyWith(m_clock->now(), {.status = ConfigStatus::archived}));
    co_await archiving;
}

QCoro::Task<std::optional<ConfigDraft>> ConfigLifecycleManager::reopenCompleted(QString draftId) {
    const std::optional<ConfigDraft> draft = co_await m_draftRepository->loadDraftById(draftId);
    // A pending or archived draft ends here too, with nothing written.
    if (!draft || draft->status != ConfigStatus::completed) {
        co_return std::nullopt;
    }
    const ConfigDraft reopened = draft->copyWith(m_clock->now(), {.status = ConfigStatus::pending});
    co_await m_draftRepository->saveDraft(reopened);
    co_return reopened;
}

QCoro::Task<> ConfigLifecycleManager::discardDraft(QString draftId) {
    return m_draftRepository->deleteDraft(std::move(draftId));
}

QCoro::Task<ConfigDraft> ConfigLifecycleManager::duplicateProject(QString draftId) {
    const std::optional<ConfigDraft> source = co_await m_draftRepository->loadDraftById(draftId);
    if (!source) {
        throw std::runtime_error("Source project not found");
    }
    // Read once, so the copy's creation time equals the time it is stamped with.
    const QDateTime now = m_clock->now();
    ConfigDraft copy = source->copyWith(
        now, {.draftId = newId(), .status = ConfigStatus::pending, .createdAt = now});
    // A completed source carries its completion time into the copy, which starts again as pending
    // and must not have one.
    copy.completedAt.reset();
    // The source's identifier goes along because the copy now bears a new one and no longer tells
    // which bill to duplicate.
    co_await m_draftRepository->saveDuplicate(copy, draftId);
    co_return copy;
}

QCoro::Task<ProjectConfig> ConfigLifecycleManager::completeDraft(ConfigDraft draft) {
    const QDateTime now = m_clock->now();
    const ConfigDraft completed =
        draft.copyWith(now, {.status = ConfigStatus::completed, .completedAt = now});
    // The draft goes first: if this save fails, the exception leaves the coroutine and the
    // configuration record stays untouched. The record is derived from the completed copy, not
    // from the draft passed in.
    co_await m_draftRepository->saveDraft(completed);
    const ProjectConfig config = completed.toProjectConfig();
    co_await m_configRepository->save(config);
    co_return config;
}
