/*
 * Lists, restores and purges the deleted projects and rows of one owner. Each operation hands a
 * lambda to m_db.run and awaits its result. The listing, emptying and expiry filter projects by
 * owner and accept a deleted row only through a live project of that owner, while restoring and
 * purging work by id. Emptying and expiry first pick the ids in one read, then pass them to
 * purgeProjects and purgeRows, which delete the records in a transaction and the photo files
 * afterwards.
 */
#include "data/repositories/recycle_bin_repository.h"

#include "core/constants/app_constants.h"
#include "core/utils/iso_date_time.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/database/write_transaction.h"
#include "data/repositories/owner_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <string>

using ColumnValues::utf8;

namespace {

// The owner's condition as the project stores apply it, in the binding form of this store.
struct OwnerFilter {
    // Has to stand first in the WHERE, ahead of other placeholders, because bind() gives the owner
    // parameter 1.
    std::string clause;
    // Unset for the local owner, whose condition takes no bound value.
    std::optional<std::string> account;

    explicit OwnerFilter(const QString& ownerId)
        : clause(OwnerScope::clause(ownerId).toStdString()) {
        if (!OwnerScope::isLocal(ownerId)) {
            account = ownerId.toStdString();
        }
    }
    // Binds the owner from parameter 1 on and gives the next free parameter index.
    int bind(SQLite::Statement& statement) const {
        // A statement with one more placeholder after the clause binds it at the returned index: 2
        // for an account, 1 for the local owner.
        if (account) {
            statement.bind(1, *account);
            return 2;
        }
        return 1;
    }
};

// A NULL column reads as the empty text.
QString text(SQLite::Statement& statement, const char* column) {
    const SQLite::Column value = statement.getColumn(column);
    if (value.isNull()) {
        return {};
    }
    // The text is fetched before its size, since SQLite may convert the value on the first call
    // and getBytes must measure the converted form.
    const char* chars = value.getText();
    return QString::fromUtf8(chars, value.getBytes());
}

// Gives the first text that has content, or the empty text when none has. Titles use it to fall
// back from client name to city to id.
QString firstNonEmpty(std::initializer_list<QString> texts) {
    for (const QString& candidate : texts) {
        if (!candidate.isEmpty()) {
            return candidate;
        }
    }
    return {};
}

// Expects the parameters to be bound already and runs the statement to its end. The rvalue
// reference does not take the statement over: it lives on in the caller until its scope ends.
QStringList column(SQLite::Statement&& statement, const char* name) {
    QStringList values;
    while (statement.executeStep()) {
        values.append(text(statement, name));
    }
    return values;
}

// The condition is appended straight after the owner's clause, so it must start with a space and
// hold no placeholder: only the owner is bound here.
QStringList ownerDraftIds(SQLite::Database& c, const OwnerFilter& owner, const char* condition) {
    SQLite::Statement query(c,
                            "SELECT draft_id FROM config_drafts WHERE " + owner.clause + condition);
    owner.bind(query);
    return column(std::move(query), "draft_id");
}

// Runs a query that yields a single number. The SQL needs one placeholder for the project, and a
// second one exactly when orderNumber is passed.
int countOf(SQLite::Database& c, const char* sql, const QString& projectId,
            std::optional<qint64> orderNumber = std::nullopt) {
    SQLite::Statement query(c, sql);
    query.bind(1, utf8(projectId));
    if (orderNumber) {
        query.bind(2, static_cast<int64_t>(*orderNumber));
    }
    // MAX over no rows gives one row holding NULL, which counts as 0 here, just like no row at
    // all.
    return query.executeStep() && !query.getColumn(0).isNull() ? query.getColumn(0).getInt() : 0;
}

// The stamp stays raw text, so a row can be carried along even when its stamp is missing or
// unreadable.
struct DeletedRow {
    QString rowId;
    QString projectId;
    QString deletedAt;
};

// Reads the deleted rows of all owners, as the query has no owner condition. selectBin narrows
// them down through the owner's live projects.
QList<DeletedRow> deletedRows(SQLite::Database& c) {
    SQLite::Statement query(c, "SELECT row_id, project_id, deleted_at FROM computation_rows "
                               "WHERE is_deleted = 1");
    QList<DeletedRow> rows;
    while (query.executeStep()) {
        rows.append({text(query, "row_id"), text(query, "project_id"), text(query, "deleted_at")});
    }
    return rows;
}

// What the owner's bin holds: its deleted projects and the rows deleted on their own from its
// live projects, with the status of each live project.
struct BinSelection {
    QStringList deletedProjects;
    // Keyed by project id. It serves both as the test of whether a lone row belongs to this bin
    // and as the status lookup for expiry.
    QHash<QString, QString> liveProjectStatus;
    QList<DeletedRow> loneRows;
};

// Must be given an open database on the thread that runs the work. Deleted projects and lone rows
// never overlap: a row of a deleted project finds no entry in liveProjectStatus and is left out.
BinSelection selectBin(SQLite::Database& c, const OwnerFilter& owner) {
    BinSelection selection;
    selection.deletedProjects = ownerDraftIds(c, owner, " AND is_deleted = 1");
    SQLite::Statement live(c, "SELECT draft_id, status FROM config_drafts WHERE " + owner.clause +
                                  " AND is_deleted = 0");
    owner.bind(live);
    while (live.executeStep()) {
        selection.liveProjectStatus.insert(text(live, "draft_id"), text(live, "status"));
    }
    for (DeletedRow& row : deletedRows(c)) {
        // A row whose project is missing or belongs to another owner is not this bin's; the
        // rows of a deleted project belong to the project's entry.
        if (!row.projectId.isEmpty() && selection.liveProjectStatus.contains(row.projectId)) {
            selection.loneRows.append(std::move(row));
        }
    }
    return selection;
}

// For statements with exactly one placeholder, which receives the id. An id that matches nothing
// changes nothing and raises no error.
void execWithId(SQLite::Database& c, const char* sql, const QString& id) {
    SQLite::Statement statement(c, sql);
    statement.bind(1, utf8(id));
    statement.exec();
}

} // namespace

// folders may be null, in which case purges leave the photo files in place. The clock is used
// without a check, so it must be given, and db must outlive this object.
RecycleBinRepository::RecycleBinRepository(DatabaseHelper& db, QString ownerId,
                                           std::shared_ptr<const AppFolders> folders,
                                           std::shared_ptr<const Clock> clock)
    : m_db(db)
    , m_ownerId(std::move(ownerId))
    , m_folders(std::move(folders))
    , m_clock(std::move(clock)) {}

QCoro::Task<QList<RecycleBinItem>> RecycleBinRepository::getAllDeletedItems() {
    const OwnerFilter owner(m_ownerId);
    // Taken once, so that all entries without a readable stamp share the same time within one
    // listing.
    const QDateTime now = m_clock->now();
    auto work = [=](SQLite::Database& c) {
        // A missing or unreadable stamp sorts the entry as deleted just now.
        const auto stamp = [&](const QString& text) { return parseIsoText(text).value_or(now); };
        QList<RecycleBinItem> entries;
        QSet<QString> deletedProjects;
        SQLite::Statement projects(c, "SELECT draft_id, client_name, city, deleted_at "
                                      "FROM config_drafts WHERE " +
                                          owner.clause +
                                          " AND is_deleted = 1 ORDER BY deleted_at DESC");
        owner.bind(projects);
        while (projects.executeStep()) {
            const QString id = text(projects, "draft_id");
            deletedProjects.insert(id);
            // rowCount takes in all the project's deleted rows, whatever their stamp, because they
            // are shown under the project and not as entries of their own.
            entries.append({
                .id = id,
                .type = RecycleBinItem::projectType,
                .title = firstNonEmpty({text(projects, "client_name"), text(projects, "city"), id}),
                .deletedAt = stamp(text(projects, "deleted_at")),
                .rowCount = countOf(c,
                                    "SELECT COUNT(*) AS c FROM computation_rows "
                                    "WHERE project_id = ? AND is_deleted = 1",
                                    id),
                .projectName = std::nullopt,
            });
        }

        // Names of the owner's live projects by id. A deleted row is listed only if its project is
        // found here, which also supplies the projectName shown beside it.
        QHash<QString, QString> liveNames;
        SQLite::Statement live(c, "SELECT draft_id, client_name, city FROM config_drafts WHERE " +
                                      owner.clause + " AND is_deleted = 0");
        owner.bind(live);
        while (live.executeStep()) {
            const QString id = text(live, "draft_id");
            liveNames.insert(id,
                             firstNonEmpty({text(live, "client_name"), text(live, "city"), id}));
        }

        // The query covers all owners' rows; the lookup in liveNames below drops those of other
        // owners, of missing projects and of deleted projects.
        SQLite::Statement rows(c, "SELECT row_id, project_id, order_number, description, "
                                  "deleted_at FROM computation_rows "
                                  "WHERE is_deleted = 1 ORDER BY deleted_at DESC");
        while (rows.executeStep()) {
            const QString projectId = text(rows, "project_id");
            const auto project = liveNames.constFind(projectId);
            if (project == liveNames.constEnd() || deletedProjects.contains(projectId)) {
                continue;
            }
            // getInt64 would read NULL as 0, so the check keeps a row without a number from being
            // titled "Row #0"; it becomes "Row #" if it has no description either.
            const QString order = rows.getColumn("order_number").isNull()
                                      ? QString()
                                      : QString::number(rows.getColumn("order_number").getInt64());
            entries.append({
                .id = text(rows, "row_id"),
                .type = RecycleBinItem::rowType,
                .title =
                    firstNonEmpty({text(rows, "description"), QStringLiteral("Row #") + order}),
                .deletedAt = stamp(text(rows, "deleted_at")),
                .rowCount = 0,
                .projectName = *project,
            });
        }
        return entries;
    };
    QList<RecycleBinItem> items = co_await m_db.run(std::move(work));
    // Projects and rows arrive as two separately ordered runs, and entries that fell back to the
    // current time were placed by their stored text, so the whole list is ordered again by parsed
    // time. Being stable, the sort keeps a project ahead of a row with the same time.
    std::stable_sort(
        items.begin(), items.end(),
        [](const RecycleBinItem& a, const RecycleBinItem& b) { return a.deletedAt > b.deletedAt; });
    co_return items;
}

// Builds the whole list and takes its size, so the number follows the same ownership rules as the
// listing.
QCoro::Task<int> RecycleBinRepository::count() {
    const QList<RecycleBinItem> items = co_await getAllDeletedItems();
    co_return static_cast<int>(items.size());
}

// Any type other than projectType is handled as a row.
QCoro::Task<> RecycleBinRepository::restore(RecycleBinItem item) {
    if (item.type == RecycleBinItem::projectType) {
        co_await restoreProjectById(item.id);
    } else {
        co_await restoreRow(item.id);
    }
}

// Brings back the project and the rows deleted together with it, recognised by an identical
// deleted_at. If a row was deleted alone at 10:00 and the project at 12:00, restoring the project
// revives the 12:00 rows, and the 10:00 row then appears in the bin as a lone row.
QCoro::Task<> RecycleBinRepository::restoreProjectById(QString draftId) {
    auto work = [=](SQLite::Database& c) {
        WriteTransaction transaction(c);
        std::optional<std::string> stamp;
        {
            // The stamp must be read before the next update sets it to NULL, or the project's rows
            // could no longer be told apart.
            SQLite::Statement read(c, "SELECT deleted_at FROM config_drafts "
                                      "WHERE draft_id = ? LIMIT 1");
            read.bind(1, utf8(draftId));
            if (read.executeStep() && !read.getColumn(0).isNull()) {
                stamp = read.getColumn(0).getString();
            }
        }
        execWithId(c,
                   "UPDATE config_drafts SET is_deleted = 0, deleted_at = NULL "
                   "WHERE draft_id = ?",
                   draftId);
        // Without a stamp nothing links the rows to the project's deletion, so only the project
        // itself is restored.
        if (stamp) {
            SQLite::Statement rows(c, "UPDATE computation_rows SET is_deleted = 0, "
                                      "deleted_at = NULL WHERE project_id = ? AND "
                                      "is_deleted = 1 AND deleted_at = ?");
            rows.bind(1, utf8(draftId));
            rows.bind(2, *stamp);
            rows.exec();
        }
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

// Restores a single row at its old order number if that is still free among the project's live
// rows, otherwise after the last one.
QCoro::Task<> RecycleBinRepository::restoreRow(QString rowId) {
    auto work = [=](SQLite::Database& c) {
        WriteTransaction transaction(c);
        QString projectId;
        std::optional<qint64> orderNumber;
        {
            SQLite::Statement read(c, "SELECT project_id, order_number FROM computation_rows "
                                      "WHERE row_id = ? LIMIT 1");
            read.bind(1, utf8(rowId));
            if (!read.executeStep()) {
                // An unknown row ends the work without a commit; nothing has been written by then.
                return;
            }
            projectId = text(read, "project_id");
            if (!read.getColumn("order_number").isNull()) {
                orderNumber = read.getColumn("order_number").getInt64();
            }
        }
        // Stays unset when the row keeps its stored number, including when it has no project or no
        // number.
        std::optional<qint64> newOrder;
        // A row whose place a live row took since comes back at the end of the project.
        if (!projectId.isEmpty() && orderNumber &&
            countOf(c,
                    "SELECT COUNT(*) AS c FROM computation_rows WHERE project_id = ? AND "
                    "is_deleted = 0 AND order_number = ?",
                    projectId, orderNumber) > 0) {
            // With live rows numbered 1 to 5 and a deleted row that held 3, the count above is 1,
            // the highest number is 5, and the row comes back as 6.
            newOrder = countOf(c,
                               "SELECT MAX(order_number) AS m FROM computation_rows "
                               "WHERE project_id = ? AND is_deleted = 0",
                               projectId) +
                       1;
        }
        if (newOrder) {
            SQLite::Statement update(c, "UPDATE computation_rows SET is_deleted = 0, "
                                        "deleted_at = NULL, order_number = ? WHERE row_id = ?");
            update.bind(1, static_cast<int64_t>(*newOrder));
            update.bind(2, utf8(rowId));
            update.exec();
        } else {
            execWithId(c,
                       "UPDATE computation_rows SET is_deleted = 0, deleted_at = NULL "
                       "WHERE row_id = ?",
                       rowId);
        }
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

// Wraps the single id in a list so that one item takes the same path as a bulk purge. As in
// restore, any other type is handled as a row.
QCoro::Task<> RecycleBinRepository::permanentlyDelete(RecycleBinItem item) {
    QStringList one;
    one.append(item.id);
    if (item.type == RecycleBinItem::projectType) {
        co_await purgeProjects(one);
    } else {
        co_await purgeRows(one);
    }
}

// Removes all the rows and their photo records in one transaction, so a failure at one id keeps
// the records of all of them.
QCoro::Task<> RecycleBinRepository::purgeRows(QStringList rowIds) {
    if (rowIds.isEmpty()) {
        co_return;
    }
    auto work = [=](SQLite::Database& c) {
        WriteTransaction transaction(c);
        QStringList files;
        for (const QString& rowId : rowIds) {
            // The paths are collected before the photo records go, since those records are where
            // the paths are read from.
            SQLite::Statement photos(c, "SELECT file_path FROM row_photos WHERE row_id = ?");
            photos.bind(1, utf8(rowId));
            files += column(std::move(photos), "file_path");
            execWithId(c, "DELETE FROM row_photos WHERE row_id = ?", rowId);
            execWithId(c, "DELETE FROM computation_rows WHERE row_id = ?", rowId);
        }
        transaction.commit();
        return files;
    };
    const QStringList paths = co_await m_db.run(std::move(work));
    // Files go only once the work has committed and returned their paths. A rolled-back purge thus
    // never leaves records pointing at files it deleted.
    deleteFiles(paths);
}

// Removes everything stored under each project id, including rows that are not themselves marked
// deleted. All the projects share one transaction.
QCoro::Task<> RecycleBinRepository::purgeProjects(QStringList draftIds) {
    if (draftIds.isEmpty()) {
        co_return;
    }
    auto work = [=](SQLite::Database& c) {
        WriteTransaction transaction(c);
        QStringList files;
        for (const QString& draftId : draftIds) {
            // The photos of all its rows, live or deleted, taken while the rows still exist.
            SQLite::Statement photos(c, "SELECT p.file_path AS fp FROM row_photos p JOIN "
                                        "computation_rows r ON p.row_id = r.row_id "
                                        "WHERE r.project_id = ?");
            photos.bind(1, utf8(draftId));
            files += column(std::move(photos), "fp");
            // Photo records hold only a row id, so the subquery finds them through the project's
            // rows. This has to run before those rows are deleted, or it would match nothing.
            execWithId(c,
                       "DELETE FROM row_photos WHERE row_id IN "
                       "(SELECT row_id FROM computation_rows WHERE project_id = ?)",
                       draftId);
            execWithId(c, "DELETE FROM computation_rows WHERE project_id = ?", draftId);
            execWithId(c, "DELETE FROM zones WHERE project_id = ?", draftId);
            execWithId(c, "DELETE FROM sal_records WHERE project_id = ?", draftId);
            execWithId(c, "DELETE FROM variant_records WHERE project_id = ?", draftId);
            // The configuration holds the client's and the technician's details: nothing of a
            // purged project stays in the file.
            execWithId(c, "DELETE FROM project_config WHERE project_id = ?", draftId);
            execWithId(c, "DELETE FROM config_drafts WHERE draft_id = ?", draftId);
        }
        transaction.commit();
        return files;
    };
    const QStringList paths = co_await m_db.run(std::move(work));
    deleteFiles(paths);
}

void RecycleBinRepository::deleteFiles(const QStringList& paths) const {
    // Only the application's own copies are deleted: a stored path that leads anywhere else
    // (another folder, a ".." step) is left alone, as is a file that cannot be deleted.
    const QString documents = m_folders ? m_folders->documentsPath() : QString();
    if (documents.isEmpty()) {
        return;
    }
    const QString photoFolder =
        QDir(QDir(documents).filePath(AppConstants::rowPhotosFolderName)).canonicalPath();
    // canonicalPath is empty for a folder that does not exist. Without this exit, a file whose own
    // folder is missing would compare equal to it below.
    if (photoFolder.isEmpty()) {
        return;
    }
    for (const QString& path : paths) {
        if (path.isEmpty()) {
            continue;
        }
        // cleanPath resolves ".." steps in the text, so a path that climbs out of the photo folder
        // is judged by where it ends up. canonicalPath then resolves links in the parent folder.
        // Only files directly in the photo folder pass; those in a subfolder do not.
        const QFileInfo file(QDir::cleanPath(path));
        if (!file.isAbsolute() || file.absoluteDir().canonicalPath() != photoFolder) {
            continue;
        }
        // exists() follows a link and is false when its target is gone, so isSymLink() is needed
        // to remove a dangling link too.
        if (file.exists() || file.isSymLink()) {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

// Purges the bin whatever the age of its entries. The lone rows are passed separately because
// purgeProjects reaches only rows of the deleted projects.
QCoro::Task<> RecycleBinRepository::emptyAll() {
    const OwnerFilter owner(m_ownerId);
    auto work = [=](SQLite::Database& c) { return selectBin(c, owner); };
    const BinSelection selection = co_await m_db.run(std::move(work));
    QStringList rows;
    for (const DeletedRow& row : selection.loneRows) {
        rows.append(row.rowId);
    }
    co_await purgeProjects(selection.deletedProjects);
    co_await purgeRows(rows);
}

// Purges deleted projects older than the retention time, and lone rows by age or by their
// project's status. Gives the number of projects plus lone rows; rows removed along with a project
// are not counted.
QCoro::Task<int> RecycleBinRepository::purgeExpired() {
    const OwnerFilter owner(m_ownerId);
    const QDateTime cutoff = m_clock->now().addMSecs(-retentionMSecs);
    const QString cutoffText = toIsoText(cutoff);
    // Both parts are read in the same work. bin.deletedProjects also holds projects that have not
    // expired, so the purge uses the projects field instead.
    struct Expired {
        QStringList projects;
        BinSelection bin;
    };
    auto work = [=](SQLite::Database& c) {
        Expired found;
        // Stored stamps all have one shape, so their text order is their time order.
        SQLite::Statement projects(c, "SELECT draft_id FROM config_drafts WHERE " + owner.clause +
                                          " AND is_deleted = 1 AND deleted_at < ?");
        // owner.bind gives 2 when an account took parameter 1, and 1 for the local owner, so the
        // cutoff lands on the right placeholder either way. A NULL deleted_at fails the comparison
        // and keeps the project.
        projects.bind(owner.bind(projects), utf8(cutoffText));
        found.projects = column(std::move(projects), "draft_id");
        found.bin = selectBin(c, owner);
        return found;
    };
    const Expired expired = co_await m_db.run(std::move(work));
    // Statuses under which a deleted row is kept for the full retention time. With any other
    // status, an empty one included, the row goes at the next run, so a new status for ongoing
    // projects has to be added here.
    static const QSet<QString> openStatuses{QStringLiteral("pending"), QStringLiteral("draft"),
                                            QStringLiteral("active"), QStringLiteral("variant")};
    QStringList rows;
    for (const DeletedRow& row : expired.bin.loneRows) {
        const QString status = expired.bin.liveProjectStatus.value(row.projectId);
        if (!openStatuses.contains(status)) {
            // A completed or archived project's deleted rows are not kept for undoing.
            rows.append(row.rowId);
            continue;
        }
        const std::optional<QDateTime> deletedAt = parseIsoText(row.deletedAt);
        // A row with no readable stamp is kept, as its age is unknown. A row deleted exactly at
        // the cutoff is kept as well.
        if (deletedAt && *deletedAt < cutoff) {
            rows.append(row.rowId);
        }
    }
    // Projects and lone rows are purged in two separate transactions: if the second fails, the
    // projects are already gone. Either call returns at once when its list is empty.
    co_await purgeProjects(expired.projects);
    co_await purgeRows(rows);
    co_return static_cast<int>(expired.projects.size() + rows.size());
}
