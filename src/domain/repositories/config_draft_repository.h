#pragma once

#include "domain/entities/config_draft.h"
#include "domain/entities/project_figures.h"

#include <QHash>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

/// The drafts of the projects, each list filtered to one owner's scope, and the two figures a
/// project list shows per project. Failures are raised as AppDatabaseException.
class ConfigDraftRepository {
public:
    virtual ~ConfigDraftRepository() = default;

    /// Inserts or replaces the draft of that identifier; the stored record is live.
    virtual QCoro::Task<> saveDraft(ConfigDraft draft) = 0;
    /// Stores `copy` and a copy of the bill of the project `sourceDraftId`, all in one
    /// transaction: each live row not booked as a measurement, under a new identifier and
    /// without booking date or certificate key, and the zones those rows use, copied into the
    /// new project for its rows to use. The source project keeps all it has.
    virtual QCoro::Task<> saveDuplicate(ConfigDraft copy, QString sourceDraftId) = 0;
    /// The owner's live drafts of every status, most recently saved first.
    virtual QCoro::Task<QList<ConfigDraft>> getAllDrafts(QString ownerId) = 0;
    /// The owner's live completed and archived drafts, most recently saved first.
    virtual QCoro::Task<QList<ConfigDraft>> getAllHistory(QString ownerId) = 0;
    virtual QCoro::Task<std::optional<ConfigDraft>> loadPendingDraft(QString ownerId) = 0;
    virtual QCoro::Task<bool> hasPendingDraft(QString ownerId) = 0;
    /// The live draft of that identifier, whoever owns it.
    virtual QCoro::Task<std::optional<ConfigDraft>> loadDraftById(QString draftId) = 0;
    /// Also stamps the draft as saved now.
    virtual QCoro::Task<> updateLastStep(QString draftId, QString step) = 0;
    /// Moves the project and its live rows to the recycle bin under one deletion stamp.
    virtual QCoro::Task<> deleteDraft(QString draftId) = 0;
    /// Sum of the live rows' totals; 0 when it cannot be read.
    virtual QCoro::Task<double> getProjectTotal(QString projectId) = 0;
    /// Number of live rows; 0 when it cannot be read.
    virtual QCoro::Task<int> getProjectRowCount(QString projectId) = 0;
    /// The figures of every live project of the owner's scope that has live rows, by project
    /// identifier, read in one query; a project without live rows has no entry.
    virtual QCoro::Task<QHash<QString, ProjectFigures>> getProjectFigures(QString ownerId) = 0;
};
