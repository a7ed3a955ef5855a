#pragma once

#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "core/utils/worker_task.h"

#include <QString>
#include <QThreadPool>
#include <qcoro/qcorotask.h>

#include <SQLiteCpp/Database.h>
#include <chrono>
#include <memory>
#include <type_traits>

/// Owns the one SQLite connection of the run and the one worker thread every statement runs on.
///
/// The file "quillbrook.db" in the documents folder is opened on the first run() and brought to
/// the current schema there; a failed opening leaves no connection behind, so the next run()
/// tries again. The user-interface thread never touches the connection: it awaits run().
class DatabaseHelper {
public:
    static constexpr int schemaVersion = 17;

    /// How long a statement waits for a lock held by another connection to the file (a second
    /// window, another process) before it fails with "database is locked".
    static constexpr std::chrono::milliseconds defaultBusyTimeout{5000};

    explicit DatabaseHelper(std::shared_ptr<const AppFolders> folders,
                            std::shared_ptr<const Clock> clock = systemClock(),
                            std::chrono::milliseconds busyTimeout = defaultBusyTimeout);
    ~DatabaseHelper();
    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    /// The process-wide helper over the platform's documents folder.
    static DatabaseHelper& instance();

    /// The documents folder joined with the database file name.
    QString databasePath() const;

    /// Runs `work(connection)` on the worker thread and gives its result. A failure of the work,
    /// or of the opening (AppDatabaseException "Failed to initialize database"), is raised here,
    /// on the awaiting thread.
    template <typename Work>
    auto run(Work work) -> QCoro::Task<std::invoke_result_t<Work&, SQLite::Database&>> {
        auto onConnection = [this, work = std::move(work)]() mutable { return work(connection()); };
        return runOnWorker(std::move(onConnection), &m_worker);
    }

private:
    // Worker thread only.
    SQLite::Database& connection();
    std::unique_ptr<SQLite::Database> open() const;

    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
    std::chrono::milliseconds m_busyTimeout;
    std::unique_ptr<SQLite::Database> m_connection;
    // Declared after the connection so that it is destroyed first, waiting for running work.
    QThreadPool m_worker;
};
