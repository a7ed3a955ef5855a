#pragma once

#include "core/utils/app_folders.h"
#include "core/utils/clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class DatabaseHelper;

/// One entry of the recycle bin: a deleted project with its deleted rows, or a row deleted
/// on its own from a live project.
struct RecycleBinItem {
    static inline const QString projectType = QStringLiteral("project");
    static inline const QString rowType = QStringLiteral("computation_row");

    QString id{}; // the draft identifier of a project, the row identifier of a row
    QString type{};
    QString title{};
    QDateTime deletedAt{};
    int rowCount = 0;                     // a project: its rows in the bin; a row: 0
    std::optional<QString> projectName{}; // a row: the name of its project; a project: none

    bool operator==(const RecycleBinItem&) const = default;
};

/// The recycle bin of one owner: what its projects and their rows have in the bin, restoring
/// and purging. A project and the rows deleted with it share one deletion stamp, which is what
/// brings exactly those rows back with it. Purging removes every record of a project (its
/// configuration included) or of a row, and afterwards their photo files.
///
/// Failures of the store reach the caller as they were raised; each restore and each purge
/// runs in one transaction, and no file is deleted unless its records' deletion committed.
class RecycleBinRepository {
public:
    /// Entries older than this leave the bin at the next purgeExpired.
    static constexpr qint64 retentionMSecs = 30LL * 24 * 60 * 60 * 1000;

    /// `ownerId` is "" when nobody is signed in. Photo files are deleted only from the photo
    /// folder of `folders`' documents folder.
    RecycleBinRepository(DatabaseHelper& db, QString ownerId,
                         std::shared_ptr<const AppFolders> folders,
                         std::shared_ptr<const Clock> clock = systemClock());

    const QString& ownerId() const { return m_ownerId; }

    /// Newest deletion first.
    QCoro::Task<QList<RecycleBinItem>> getAllDeletedItems();
    QCoro::Task<int> count();
    QCoro::Task<> restore(RecycleBinItem item);
    /// Brings the project back with the rows deleted together with it; rows deleted before it
    /// stay in the bin. Not limited to the owner: undoing a deletion goes through here too.
    QCoro::Task<> restoreProjectById(QString draftId);
    QCoro::Task<> permanentlyDelete(RecycleBinItem item);
    /// Purges every entry of the owner's bin.
    QCoro::Task<> emptyAll();
    /// Purges the owner's projects deleted more than 30 days ago, the rows deleted that long ago
    /// from its pending projects, and every deleted row of its completed and archived projects.
    /// Gives the number of projects plus the number of rows purged.
    QCoro::Task<int> purgeExpired();

private:
    QCoro::Task<> restoreRow(QString rowId);
    QCoro::Task<> purgeRows(QStringList rowIds);
    QCoro::Task<> purgeProjects(QStringList draftIds);
    void deleteFiles(const QStringList& paths) const;

    DatabaseHelper& m_db;
    QString m_ownerId;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
};
