/*
 * Declares the SQLite-backed store of projects: saving and duplicating them, listing them by
 * owner, finding a pending one, and reading row counts and totals. The operations are coroutines
 * with by-value parameters, because a reference could dangle once the caller moves on during a
 * suspension.
 */
#pragma once

#include "core/utils/clock.h"
#include "domain/repositories/config_draft_repository.h"

#include <memory>

class DatabaseHelper;

class ConfigDraftRepositoryImpl final : public ConfigDraftRepository {
public:
    explicit ConfigDraftRepositoryImpl(DatabaseHelper& db,
                                       std::shared_ptr<const Clock> clock = systemClock());

    QCoro::Task<> saveDraft(ConfigDraft draft) override;
    QCoro::Task<> saveDuplicate(ConfigDraft copy, QString sourceDraftId) override;
    QCoro::Task<QList<ConfigDraft>> getAllDrafts(QString ownerId) override;
    QCoro::Task<QList<ConfigDraft>> getAllHistory(QString ownerId) override;
    QCoro::Task<std::optional<ConfigDraft>> loadPendingDraft(QString ownerId) override;
    QCoro::Task<bool> hasPendingDraft(QString ownerId) override;
    QCoro::Task<std::optional<ConfigDraft>> loadDraftById(QString draftId) override;
    QCoro::Task<> updateLastStep(QString draftId, QString step) override;
    QCoro::Task<> deleteDraft(QString draftId) override;
    QCoro::Task<double> getProjectTotal(QString projectId) override;
    QCoro::Task<int> getProjectRowCount(QString projectId) override;
    QCoro::Task<QHash<QString, ProjectFigures>> getProjectFigures(QString ownerId) override;

private:
    /* Borrowed: the helper must outlive the repository and its unfinished tasks. */
    DatabaseHelper& m_db;
    /* Supplies the time for updated_at and deleted_at; passing another clock makes those stamps
       predictable. */
    std::shared_ptr<const Clock> m_clock;
};
