#pragma once

#include "core/utils/clock.h"
#include "domain/repositories/config_draft_repository.h"
#include "domain/repositories/project_config_repository.h"

#include <memory>

/// Creates, saves, steps, completes, archives, reopens, discards, duplicates and lists the
/// projects of one owner. Store failures pass to the caller as they are.
class ConfigLifecycleManager {
public:
    ConfigLifecycleManager(std::shared_ptr<ConfigDraftRepository> draftRepository,
                           std::shared_ptr<ProjectConfigRepository> configRepository,
                           QString ownerId, std::shared_ptr<const Clock> clock = systemClock());

    /// Project lists read each project's total and row count through it.
    ConfigDraftRepository& draftRepository() const { return *m_draftRepository; }
    const QString& ownerId() const { return m_ownerId; }

    QCoro::Task<> saveDraft(ConfigDraft draft);
    QCoro::Task<ConfigDraft> createNewDraft();
    QCoro::Task<std::optional<ConfigDraft>> loadPendingDraft();
    QCoro::Task<bool> hasPendingDraft();
    QCoro::Task<> setLastStep(QString draftId, QString step);
    QCoro::Task<QList<ConfigDraft>> getAllProjects();
    QCoro::Task<QList<ConfigDraft>> getAllHistory();
    /// Whatever its status; an unknown or deleted project is left alone.
    QCoro::Task<> archiveDraft(QString draftId);
    /// Only a completed project is reopened; none otherwise.
    QCoro::Task<std::optional<ConfigDraft>> reopenCompleted(QString draftId);
    /// To the recycle bin, with its live rows.
    QCoro::Task<> discardDraft(QString draftId);
    /// A new pending project with the source's configuration and a copy of its bill: its live
    /// rows not booked as measurements, with the zones they use.
    /// Fails with "Source project not found" (std::runtime_error) for no live source.
    QCoro::Task<ConfigDraft> duplicateProject(QString draftId);
    /// Stores the draft completed and writes its configuration record.
    QCoro::Task<ProjectConfig> completeDraft(ConfigDraft draft);

private:
    std::shared_ptr<ConfigDraftRepository> m_draftRepository;
    std::shared_ptr<ProjectConfigRepository> m_configRepository;
    QString m_ownerId;
    std::shared_ptr<const Clock> m_clock;
};
