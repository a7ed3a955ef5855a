#pragma once

#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"

#include <QString>

#include <exception>

/// Runs the work on the database thread like DatabaseHelper::run, and turns any failure (the
/// store's opening included) into an AppDatabaseException with the operation's fixed message
/// and the failure's text as its details.
template <typename Work>
auto runOrRaise(DatabaseHelper& db, QString message, Work work)
    -> QCoro::Task<std::invoke_result_t<Work&, SQLite::Database&>> {
    using Result = std::invoke_result_t<Work&, SQLite::Database&>;
    // The task is made in a statement of its own: GCC 12 mishandles the lifetime of temporaries
    // (the work's captures) in an expression that contains co_await.
    auto task = db.run(std::move(work));
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await task;
            co_return;
        } else {
            co_return co_await task;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    throw AppDatabaseException(message, describeException(failure));
}
