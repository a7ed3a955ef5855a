/*
 * Stores projects as records of config_drafts and derives their figures from the rows of
 * computation_rows. A method builds its query or record first, captures it by value in a lambda
 * that works on the SQLite connection, and awaits that lambda through runOrRaise, or through the
 * helper's run where a failure is to read as zero. Listings are limited by OwnerScope, whose
 * clause and values must be used as a pair. Deletion only marks records, so the queries that pick
 * projects or rows filter on is_deleted = 0. Writes that span tables share one WriteTransaction.
 */
#include "data/repositories/config_draft_repository_impl.h"

#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"
#include "data/database/run_or_raise.h"
#include "data/database/write_transaction.h"
#include "data/mappers/config_draft_mapper.h"
#include "data/repositories/owner_scope.h"
#include "data/repositories/record_query.h"

#include <QDebug>
#include <QUuid>

#include <SQLiteCpp/Statement.h>
#include <map>

namespace {

// The hand-written SQL below spells this table name out again, so a rename has to reach both.
// Inside copyStatement the parameter of the same name hides this constant.
const QString table = QStringLiteral("config_drafts");

// Exceptions from the mapping are left to the caller: readReadableDrafts skips the record, while
// loadDraftById lets the failure through.
ConfigDraft readDraft(const ColumnMap& record) {
    return ConfigDraftMapper::toEntity(ConfigDraftModel::fromMap(record));
}

// One damaged record must not hide the owner's other projects: it is left out of the list.
QList<ConfigDraft> readReadableDrafts(const QList<ColumnMap>& records) {
    QList<ConfigDraft> drafts;
    drafts.reserve(records.size());
    for (const ColumnMap& record : records) {
        // The try stands inside the loop, so a failure costs one record and the order of the rest
        // is kept: of three records with a damaged second, the first and third are returned.
        // Exceptions not derived from std::exception are not absorbed and end the whole load.
        try {
            drafts.append(readDraft(record));
        } catch (const std::exception& e) {
            // The record may lack its draft_id column, so the result of find is tested before it
            // is used.
            qWarning().noquote() << "Skipping an unreadable project record"
                                 << (record.find(u"draft_id") ? record.find(u"draft_id")->toString()
                                                              : QString())
                                 << ':' << e.what();
        }
    }
    return drafts;
}

// The parentheses are essential: AND binds tighter than OR in SQL, so without them a record with
// the first status would match whatever its owner and even when deleted.
QString statusWhere(const QString& ownerId) {
    return QStringLiteral("(status = ? OR status = ?) AND ") + OwnerScope::clause(ownerId) +
           QStringLiteral(" AND is_deleted = 0");
}

// The values follow the placeholders of statusWhere from left to right: two statuses, then the
// owner. An account gives three values for three placeholders; a guest gives two, because the
// local clause has no placeholder.
QVariantList statusArgs(const QString& first, const QString& second, const QString& ownerId) {
    return QVariantList{first, second} + OwnerScope::args(ownerId);
}

// Shared by loadPendingDraft and hasPendingDraft so that both look for the same projects. A record
// counts as pending under either of two status texts, the one toString gives for pending and the
// literal draft.
RecordQuery::Select pendingQuery(const QString& ownerId) {
    return RecordQuery::Select{
        .table = table,
        .where = statusWhere(ownerId),
        .args = statusArgs(toString(ConfigStatus::pending), QStringLiteral("draft"), ownerId),
    };
}

// An INSERT that copies one record of `table`: the `given` columns take the values bound
// first, the record's key is bound last, and every column but those and the `renewed` ones is
// taken from the record (the renewed ones start from their defaults).
SQLite::Statement copyStatement(SQLite::Database& db, const char* table, const char* key,
                                const QStringList& given, const QStringList& renewed) {
    // The columns are read from the live schema, so a column added to the table later is copied
    // with no change here. One that must not carry over has to be named in renewed, and then needs
    // a default or must accept NULL.
    QStringList columns;
    SQLite::Statement info(db, std::string("PRAGMA table_info(") + table + ')');
    while (info.executeStep()) {
        const QString name = QString::fromStdString(info.getColumn("name").getString());
        if (!given.contains(name) && !renewed.contains(name)) {
            columns.append(name);
        }
    }
    const QString copied = columns.join(QStringLiteral(", "));
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), given.size());
    // For zones with zone_id and project_id given, the text becomes INSERT INTO zones (zone_id,
    // project_id, rest) SELECT ?, ?, rest FROM zones WHERE zone_id = ?. The same column list
    // serves both halves, which keeps names and values aligned, and the key's placeholder has the
    // position after the last given column.
    return SQLite::Statement(db, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 "
                                                "WHERE %5 = ?")
                                     .arg(QLatin1String(table), given.join(QStringLiteral(", ")),
                                          copied, placeholders.join(QStringLiteral(", ")),
                                          QLatin1String(key))
                                     .toStdString());
}

// Gives the 36-character form with hyphens, without the braces QUuid adds by default.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Copies the zones of the source project that its bill rows use into the copy, each under a
// new identifier, and gives the copy's identifier of each source zone.
std::map<std::string, std::string> copyUsedZones(SQLite::Database& db, const std::string& source,
                                                 const std::string& copy) {
    // The order here fixes the bind positions below: zone_id is 1, project_id is 2, and the key of
    // the source zone follows as 3.
    static const QStringList given{QStringLiteral("zone_id"), QStringLiteral("project_id")};
    SQLite::Statement copyZone = copyStatement(db, "zones", "zone_id", given, {});
    // New zones are inserted into this table while the result is still being walked. They carry
    // the copy's project id and so do not meet the project_id condition, provided the source and
    // the copy have different ids. A zone used by five rows is still found, and copied, once.
    SQLite::Statement used(db, "SELECT DISTINCT zone_id FROM zones WHERE project_id = ? AND "
                               "zone_id IN (SELECT row_zone_id FROM computation_rows WHERE "
                               "project_id = ? AND is_deleted = 0 AND is_accounting = 0)");
    used.bind(1, source);
    used.bind(2, source);
    std::map<std::string, std::string> copies;
    while (used.executeStep()) {
        const std::string zoneId = used.getColumn(0).getString();
        const std::string copyId = newId();
        copyZone.bind(1, copyId);
        copyZone.bind(2, copy);
        copyZone.bind(3, zoneId);
        copyZone.exec();
        // SQLite rejects new bindings on a statement that has been stepped and not reset, so the
        // next zone could not be bound without this.
        copyZone.reset();
        copies.emplace(zoneId, copyId);
    }
    return copies;
}

// Copies the source project's live bill rows into the copy under new identifiers. A
// measurement belongs to the source's measurement book and certificates, so none is copied,
// and a copied row carries no booking date and no certificate key; its zone is the copy's
// zone of the same source zone, or none when the source project holds no such zone.
void copyBillRows(SQLite::Database& db, const std::string& source, const std::string& copy) {
    // The zones come first, since each copied row needs the new identifier of its zone.
    const std::map<std::string, std::string> zones = copyUsedZones(db, source, copy);
    static const QStringList given{QStringLiteral("row_id"), QStringLiteral("project_id"),
                                   QStringLiteral("row_zone_id")};
    static const QStringList renewed{QStringLiteral("is_deleted"), QStringLiteral("deleted_at"),
                                     QStringLiteral("sal_id"), QStringLiteral("measurement_date")};
    // Bind positions 1 to 3 follow the given list and 4 is the key of the source row. The renewed
    // columns are left out of the INSERT altogether.
    SQLite::Statement copyRow = copyStatement(db, "computation_rows", "row_id", given, renewed);
    // Only the key and the zone are read into the program; copyRow carries the other columns
    // across inside SQLite. That includes order_number, so the copied rows keep their numbers.
    SQLite::Statement sourceRows(db, "SELECT row_id, row_zone_id FROM computation_rows "
                                     "WHERE project_id = ? AND is_deleted = 0 AND "
                                     "is_accounting = 0 ORDER BY order_number");
    sourceRows.bind(1, source);
    while (sourceRows.executeStep()) {
        const auto zone = zones.find(sourceRows.getColumn(1).getString());
        copyRow.bind(1, newId());
        copyRow.bind(2, copy);
        // If source zone A was copied as X, a row in A is written with X; leaving A would tie the
        // copy to a zone of the source project.
        copyRow.bind(3, zone == zones.end() ? std::string() : zone->second);
        copyRow.bind(4, sourceRows.getColumn(0).getString());
        copyRow.exec();
        copyRow.reset();
    }
}

} // namespace

// The helper is borrowed and must outlive the repository. The clock is dereferenced without a test
// in updateLastStep and deleteDraft, so it must not be null.
ConfigDraftRepositoryImpl::ConfigDraftRepositoryImpl(DatabaseHelper& db,
                                                     std::shared_ptr<const Clock> clock)
    : m_db(db)
    , m_clock(std::move(clock)) {}

QCoro::Task<> ConfigDraftRepositoryImpl::saveDraft(ConfigDraft draft) {
    // Mapping happens before the database is involved, so a draft that cannot be mapped fails
    // without a write.
    const ColumnMap record = ConfigDraftMapper::toModel(draft).toMap();
    const auto work = [record](SQLite::Database& db) {
        RecordQuery::insertOrReplace(db, table, record);
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to save config draft"), work);
    co_await task;
}

// The copy must arrive with its own draftId already set, as none is made here; that id becomes the
// project id of the copied rows and zones.
QCoro::Task<> ConfigDraftRepositoryImpl::saveDuplicate(ConfigDraft copy, QString sourceDraftId) {
    const ColumnMap record = ConfigDraftMapper::toModel(copy).toMap();
    const QString copyId = copy.draftId;
    const auto work = [record, copyId, sourceDraftId](SQLite::Database& db) {
        // The project record, its zones and its rows belong together. An exception while copying
        // skips the commit, so a half-filled copy is not committed.
        WriteTransaction transaction(db);
        RecordQuery::insertOrReplace(db, table, record);
        copyBillRows(db, sourceDraftId.toStdString(), copyId.toStdString());
        transaction.commit();
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to duplicate project"), work);
    co_await task;
}

QCoro::Task<QList<ConfigDraft>> ConfigDraftRepositoryImpl::getAllDrafts(QString ownerId) {
    const RecordQuery::Select query{
        .table = table,
        .where = OwnerScope::clause(ownerId) + QStringLiteral(" AND is_deleted = 0"),
        .args = OwnerScope::args(ownerId),
        .orderBy = QStringLiteral("updated_at DESC"),
    };
    const auto work = [query](SQLite::Database& db) {
        return readReadableDrafts(RecordQuery::select(db, query));
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load all drafts"), work);
    co_return co_await task;
}

// History is the completed and archived projects of the owner, the most recently updated first.
QCoro::Task<QList<ConfigDraft>> ConfigDraftRepositoryImpl::getAllHistory(QString ownerId) {
    const RecordQuery::Select query{
        .table = table,
        .where = statusWhere(ownerId),
        .args = statusArgs(toString(ConfigStatus::completed), toString(ConfigStatus::archived),
                           ownerId),
        .orderBy = QStringLiteral("updated_at DESC"),
    };
    const auto work = [query](SQLite::Database& db) {
        return readReadableDrafts(RecordQuery::select(db, query));
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load history"), work);
    co_return co_await task;
}

QCoro::Task<std::optional<ConfigDraft>>
ConfigDraftRepositoryImpl::loadPendingDraft(QString ownerId) {
    const RecordQuery::Select query = pendingQuery(ownerId);
    const auto work = [query](SQLite::Database& db) {
        // The first pending project that can be read; a damaged one is passed over.
        const QList<ConfigDraft> drafts = readReadableDrafts(RecordQuery::select(db, query));
        return drafts.isEmpty() ? std::nullopt : std::optional<ConfigDraft>(drafts.first());
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load pending draft"), work);
    co_return co_await task;
}

QCoro::Task<bool> ConfigDraftRepositoryImpl::hasPendingDraft(QString ownerId) {
    RecordQuery::Select query = pendingQuery(ownerId);
    // Only the key of one record is fetched and nothing is mapped. The answer can therefore be
    // true where loadPendingDraft gives nothing, namely when the pending records cannot be read.
    query.columns = QStringLiteral("draft_id");
    query.limit = 1;
    const auto work = [query](SQLite::Database& db) {
        return !RecordQuery::select(db, query).isEmpty();
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to check for pending draft"), work);
    co_return co_await task;
}

// An unknown or deleted id gives no value. A record that exists but cannot be read raises an error
// instead, so the caller can tell damage from absence.
QCoro::Task<std::optional<ConfigDraft>> ConfigDraftRepositoryImpl::loadDraftById(QString draftId) {
    const RecordQuery::Select query{
        .table = table,
        .where = QStringLiteral("draft_id = ? AND is_deleted = 0"),
        .args = {draftId},
        .limit = 1,
    };
    const auto work = [query](SQLite::Database& db) {
        const QList<ColumnMap> records = RecordQuery::select(db, query);
        return records.isEmpty() ? std::nullopt
                                 : std::optional<ConfigDraft>(readDraft(records.first()));
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load draft by id"), work);
    co_return co_await task;
}

// Renewing updated_at along with the step also moves the project forward in the lists, which sort
// by that column. An id that matches no record changes nothing and raises no error.
QCoro::Task<> ConfigDraftRepositoryImpl::updateLastStep(QString draftId, QString step) {
    const std::string now = toIsoText(m_clock->now()).toStdString();
    const auto work = [draftId, step, now](SQLite::Database& db) {
        SQLite::Statement update(
            db, "UPDATE config_drafts SET last_step = ?, updated_at = ? WHERE draft_id = ?");
        update.bind(1, step.toStdString());
        update.bind(2, now);
        update.bind(3, draftId.toStdString());
        update.exec();
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to update last_step"), work);
    co_await task;
}

QCoro::Task<> ConfigDraftRepositoryImpl::deleteDraft(QString draftId) {
    // One stamp for the project and its rows: restoring the project brings back exactly the
    // rows that carry it.
    const std::string stamp = toIsoText(m_clock->now()).toStdString();
    const auto work = [draftId, stamp](SQLite::Database& db) {
        const std::string id = draftId.toStdString();
        // Both updates commit together; otherwise a failure between them could leave a deleted
        // project with live rows.
        WriteTransaction transaction(db);
        SQLite::Statement draft(
            db, "UPDATE config_drafts SET is_deleted = 1, deleted_at = ? WHERE draft_id = ?");
        draft.bind(1, stamp);
        draft.bind(2, id);
        draft.exec();
        // Rows deleted earlier are left out so that they keep their own stamp. If a row was
        // deleted on Monday and the project on Friday, the row still carries Monday's stamp and
        // does not count among those deleted with the project.
        SQLite::Statement rows(db, "UPDATE computation_rows SET is_deleted = 1, deleted_at = ? "
                                   "WHERE project_id = ? AND is_deleted = 0");
        rows.bind(1, stamp);
        rows.bind(2, id);
        rows.exec();
        transaction.commit();
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to delete draft"), work);
    co_await task;
}

QCoro::Task<double> ConfigDraftRepositoryImpl::getProjectTotal(QString projectId) {
    try {
        const auto work = [projectId](SQLite::Database& db) {
            SQLite::Statement sum(db, "SELECT SUM(total) as total FROM computation_rows "
                                      "WHERE project_id = ? AND is_deleted = 0");
            sum.bind(1, projectId.toStdString());
            // SUM over no rows yields one record holding NULL, not zero, so an empty project is
            // caught here.
            if (!sum.executeStep() || sum.getColumn("total").isNull()) {
                return 0.0;
            }
            return sum.getColumn("total").getDouble();
        };
        // The await has to stay inside the try: a failure of the work surfaces at this point, and
        // returning the task unawaited would carry it past the handler.
        co_return co_await m_db.run(work);
    } catch (...) {
        // A project whose figures cannot be read shows as empty.
        co_return 0.0;
    }
}

QCoro::Task<int> ConfigDraftRepositoryImpl::getProjectRowCount(QString projectId) {
    try {
        const auto work = [projectId](SQLite::Database& db) {
            SQLite::Statement count(db, "SELECT COUNT(*) as cnt FROM computation_rows "
                                        "WHERE project_id = ? AND is_deleted = 0");
            count.bind(1, projectId.toStdString());
            if (!count.executeStep() || count.getColumn("cnt").isNull()) {
                return 0;
            }
            return count.getColumn("cnt").getInt();
        };
        co_return co_await m_db.run(work);
    } catch (...) {
        // As with the total, a failed count reads as zero, so callers cannot tell it from a
        // project without rows.
        co_return 0;
    }
}

// A project without live rows forms no group and is absent from the result, so the caller must
// take a missing key as zero rows and a zero total.
QCoro::Task<QHash<QString, ProjectFigures>>
ConfigDraftRepositoryImpl::getProjectFigures(QString ownerId) {
    // The rows are grouped by project once; the owner's scope comes from the projects' table,
    // whose live records decide which projects are listed at all.
    const std::string sql =
        (QStringLiteral("SELECT project_id, COUNT(*) AS cnt, SUM(total) AS total "
                        "FROM computation_rows WHERE is_deleted = 0 AND project_id IN "
                        "(SELECT draft_id FROM config_drafts WHERE ") +
         OwnerScope::clause(ownerId) + QStringLiteral(" AND is_deleted = 0) GROUP BY project_id"))
            .toStdString();
    const QVariantList args = OwnerScope::args(ownerId);
    const auto work = [sql, args](SQLite::Database& db) {
        SQLite::Statement figures(db, sql);
        // SQLite numbers its parameters from 1 and the list from 0. An account binds one value;
        // for a guest the list is empty and the loop does not run.
        for (int i = 0; i < args.size(); ++i) {
            figures.bind(i + 1, args.at(i).toString().toStdString());
        }
        QHash<QString, ProjectFigures> byProject;
        while (figures.executeStep()) {
            // The column belongs to the current record and must be read before the next step. SUM
            // skips NULL values while COUNT(*) does not: totals of 10, 20 and NULL give three rows
            // and 30, and a group of NULLs alone gives a NULL sum, stored as 0.0.
            const SQLite::Column total = figures.getColumn("total");
            byProject.insert(QString::fromStdString(figures.getColumn("project_id").getString()),
                             ProjectFigures{
                                 .rowCount = figures.getColumn("cnt").getInt(),
                                 .total = total.isNull() ? 0.0 : total.getDouble(),
                             });
        }
        return byProject;
    };
    auto task = runOrRaise(m_db, QStringLiteral("Failed to load project figures"), work);
    co_return co_await task;
}
