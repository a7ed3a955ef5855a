#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace worker_detail {
// Exceptions are carried across the thread by hand: QtConcurrent only forwards QException.
template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};
template <> struct Outcome<void> { std::exception_ptr error; };
} // namespace worker_detail

/// Runs `work()` on a thread of `pool` and gives its result to the awaiting coroutine, whose
/// thread stays free meanwhile. Whatever the work raises is raised again on the awaiting side.
/// The work must own what it reads or read only what outlives it.
template <typename Work>
auto runOnWorker(Work work, QThreadPool* pool = QThreadPool::globalInstance())
    -> QCoro::Task<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    auto carried = [work = std::move(work)]() mutable {
        worker_detail::Outcome<Result> outcome;
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
            } else {
                outcome.value.emplace(work());
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    auto future = QtConcurrent::run(pool, std::move(carried));
    worker_detail::Outcome<Result> outcome = co_await future;
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    if constexpr (!std::is_void_v<Result>) {
        co_return std::move(*outcome.value);
    }
}
