#pragma once

#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>

/// Runs the work on the database thread like DatabaseHelper::run, and turns any failure (the
/// store's opening included) into an AppDatabaseException with the operation's fixed message
/// and the failure's text as its details. Callers name the returned task before awaiting it, for
/// the same GCC 12 reason as below.
template <typename Work>
auto runOrRaise(DatabaseHelper& db, QString message, Work work)
    -> QCoro::Task<std::invoke_result_t<Work&, SQLite::Database&>> {
    using Result = std::invoke_result_t<Work&, SQLite::Database&>;
    // A result handed back through the future stays shared with the future's own copy for as
    // long as the worker holds it, so the caller's first change to a list of rows would copy
    // every row. The result is moved out of this slot instead.
    using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    auto slot = std::make_shared<std::optional<Stored>>();
    auto fill = [work = std::move(work), slot](SQLite::Database& connection) mutable {
        if constexpr (std::is_void_v<Result>) {
            work(connection);
        } else {
            slot->emplace(work(connection));
        }
    };
    // The task is made in a statement of its own: GCC 12 mishandles the lifetime of temporaries
    // (the work's captures) in an expression that contains co_await.
    auto task = db.run(std::move(fill));
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        throw AppDatabaseException(message, describeException(failure));
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(**slot);
    }
}

/// Runs `step` and raises its failure as AppDatabaseException with `message`; for one step of
/// a larger piece of work already on the database thread, each step with its own message.
template <typename Step> auto stepOrRaise(const QString& message, Step step) {
    try {
        return step();
    } catch (...) {
        throw AppDatabaseException(message, describeException(std::current_exception()));
    }
}
