/*
 * Keeps a project's variant records in the variant_records table and refuses writes that would
 * take the project outside VariantBounds. Insert, update and approve open a WriteTransaction, read
 * the project's stored records, check the result and only then write and commit. A full
 * replacement checks the new list by itself before it reaches the database, while deletions go
 * through execWithId without a check. Leaving a closure before the commit, by return or exception,
 * leaves the stored records as they were.
 */
#include "data/repositories/variant_repository_impl.h"

#include "core/utils/iso_date_time.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/database/finite_value.h"
#include "data/database/write_transaction.h"
#include "data/mappers/variant_record_mapper.h"
#include "domain/contract/variant_bounds.h"

#include <algorithm>
#include <optional>

namespace {

// Shared by insert and replaceAllByProject. OR REPLACE means that a record whose key is already
// stored takes that row's place, so insert can also overwrite.
const std::string& insertSql() {
    static const std::string sql = ColumnValues::insertSql("INSERT OR REPLACE", "variant_records",
                                                           VariantRecordModel::columns());
    return sql;
}

const std::string& variantUpdateSql() {
    static const std::string sql =
        ColumnValues::updateSql("variant_records", VariantRecordModel::columns(), "id");
    return sql;
}

// Works on the connection it is given, so a call made inside a transaction sees that transaction's
// state. The bounds checks rely on this; getAllByProject uses it for a plain read.
QList<VariantRecord> readProject(SQLite::Database& c, const std::string& projectId) {
    SQLite::Statement query(c, "SELECT * FROM variant_records WHERE project_id = ? "
                               "ORDER BY description ASC");
    query.bind(1, projectId);
    QList<VariantRecord> records;
    for (const VariantRecordModel& model : ColumnValues::readAll<VariantRecordModel>(query)) {
        records.append(VariantRecordMapper::toEntity(model));
    }
    return records;
}

// The project of the stored record with the identifier; none when there is none.
std::optional<std::string> projectOf(SQLite::Database& c, const QString& id) {
    SQLite::Statement query(c, "SELECT project_id FROM variant_records WHERE id = ?");
    query.bind(1, id.toStdString());
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return query.getColumn(0).getString();
}

// Every write holds the record, with the project's others, to the sheet's bounds, in the
// transaction that writes it: whatever wrote the project's records before is counted as stored.
void requireAdmitted(SQLite::Database& c, const VariantRecord& record) {
    // A stored record is weighed with the project it is stored under, whatever its projectId now
    // says; a new one has no stored project and falls back on its own. For example, an identifier
    // stored under "A" is checked against the records of "A" even if the record passed in names
    // "B".
    const QList<VariantRecord> stored =
        readProject(c, projectOf(c, record.id).value_or(record.projectId.toStdString()));
    requireFinite(VariantBounds::admits(stored, {record}, record.id));
}

} // namespace

QCoro::Task<QList<VariantRecord>> VariantRepositoryImpl::getAllByProject(QString projectId) {
    auto work = [projectId](SQLite::Database& c) {
        return readProject(c, projectId.toStdString());
    };
    auto reading = m_db.run(std::move(work));
    co_return co_await reading;
}

QCoro::Task<> VariantRepositoryImpl::insert(VariantRecord record) {
    const ColumnMap map = VariantRecordMapper::toModel(record).toMap();
    auto work = [map, record](SQLite::Database& c) {
        // Opened before the check, not just before the write: otherwise another writer could add
        // records between the two, and the project could pass the bounds although each write was
        // admitted.
        WriteTransaction transaction(c);
        requireAdmitted(c, record);
        ColumnValues::write(c, insertSql(), map);
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::update(VariantRecord record) {
    const ColumnMap map = VariantRecordMapper::toModel(record).toMap();
    auto work = [map, record](SQLite::Database& c) {
        WriteTransaction transaction(c);
        // An update never creates a record. This test has to come first, because requireAdmitted
        // would take an unknown identifier for a new record; the call then ends quietly with
        // nothing written.
        if (!projectOf(c, record.id)) {
            return;
        }
        requireAdmitted(c, record);
        ColumnValues::write(c, variantUpdateSql(), map, {record.id});
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::approve(QString id, double approvedQuantity,
                                             QDateTime approvedAt, QString approvedBy) {
    const std::string at = toIsoText(approvedAt).toStdString();
    auto work = [id, approvedQuantity, at, approvedBy](SQLite::Database& c) {
        WriteTransaction transaction(c);
        const std::optional<std::string> projectId = projectOf(c, id);
        if (!projectId) {
            return;
        }
        // The approval is held with the record's price and baseline as they are stored.
        const QList<VariantRecord> stored = readProject(c, *projectId);
        // The result is used without comparing it with the end, which relies on projectOf and
        // readProject seeing the same record. Keep both reads inside this transaction.
        const auto found =
            std::find_if(stored.cbegin(), stored.cend(),
                         [&id](const VariantRecord& record) { return record.id == id; });
        // This copy serves the check alone. The statement below writes just the three approval
        // columns, so the other columns keep their stored values.
        const VariantRecord approved =
            found->copyWith({.approvedQuantity = approvedQuantity, .approvedBy = approvedBy});
        requireFinite(VariantBounds::admits(stored, {approved}, id));
        SQLite::Statement statement(c, "UPDATE variant_records SET approved_quantity = ?, "
                                       "approved_at = ?, approved_by = ? WHERE id = ?");
        statement.bind(1, approvedQuantity);
        statement.bind(2, at);
        statement.bind(3, approvedBy.toStdString());
        statement.bind(4, id.toStdString());
        statement.exec();
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::deleteVariant(QString id) {
    co_await execWithId("DELETE FROM variant_records WHERE id = ?", id);
}

QCoro::Task<> VariantRepositoryImpl::deleteAllByProject(QString projectId) {
    co_await execWithId("DELETE FROM variant_records WHERE project_id = ?", projectId);
}

QCoro::Task<> VariantRepositoryImpl::replaceAllByProject(QString projectId,
                                                         QList<VariantRecord> records) {
    QList<ColumnMap> maps;
    maps.reserve(records.size());
    for (const VariantRecord& record : records) {
        maps.append(VariantRecordMapper::toModel(record).toMap());
    }
    // The new lines take the place of every stored one: they are held to the bounds alone.
    requireFinite(VariantBounds::admits({}, records));
    auto work = [projectId, maps](SQLite::Database& c) {
        // Removal and inserts commit together: if the third of five inserts fails, the old records
        // are back and the first two new ones are gone. An empty list simply clears the project.
        WriteTransaction transaction(c);
        SQLite::Statement removal(c, "DELETE FROM variant_records WHERE project_id = ?");
        removal.bind(1, projectId.toStdString());
        removal.exec();
        // Prepared once: a baseline of a long bill holds thousands of records.
        SQLite::Statement insert(c, insertSql());
        for (const ColumnMap& map : maps) {
            ColumnValues::write(insert, map);
        }
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

// The closure keeps the pointer, not a copy of the text, so sql must stay valid until the work has
// run; the callers pass string literals. The statement needs one placeholder, which takes the
// identifier.
QCoro::Task<> VariantRepositoryImpl::execWithId(const char* sql, QString id) {
    auto work = [sql, id](SQLite::Database& c) {
        SQLite::Statement statement(c, sql);
        statement.bind(1, id.toStdString());
        statement.exec();
    };
    co_await m_db.run(std::move(work));
}
