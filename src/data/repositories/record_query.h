#pragma once

#include "core/errors/app_exceptions.h"
#include "data/database/column_map.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <qcoro/qcorotask.h>

#include <SQLiteCpp/Database.h>
#include <exception>
#include <type_traits>

/// The plain statements the stores build from a table, a condition with bound arguments, an
/// order and a limit. Table, column and condition texts come from the stores' own code only;
/// every value is bound.
namespace RecordQuery {

struct Select {
    QString table;
    QString columns = QStringLiteral("*");
    QString where = QString();
    QVariantList args = QVariantList();
    QString orderBy = QString();
    int limit = 0;
};

QList<ColumnMap> select(SQLite::Database& db, const Select& query);

/// Inserts the record, replacing one with the same primary key.
void insertOrReplace(SQLite::Database& db, const QString& table, const ColumnMap& record);

// The stores hand DatabaseHelper::run a closure held in a named local of the awaiting coroutine.
// GCC 12 destroys a capturing closure passed to a coroutine as a temporary twice, freeing its
// captured values while the worker may still use them.

/// Awaits the task and raises any failure of it as AppDatabaseException with `message` and the
/// caught failure as its cause.
template <typename T> QCoro::Task<T> reporting(QString message, QCoro::Task<T> task) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            co_return co_await std::move(task);
        }
    } catch (...) {
        throw AppDatabaseException(message, describeException(std::current_exception()));
    }
}

/// Runs `step` and raises its failure as AppDatabaseException with `message`; for one step of
/// a larger piece of work on the worker thread.
template <typename Step> auto reportingStep(const QString& message, Step step) {
    try {
        return step();
    } catch (...) {
        throw AppDatabaseException(message, describeException(std::current_exception()));
    }
}

} // namespace RecordQuery
