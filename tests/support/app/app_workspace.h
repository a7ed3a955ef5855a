#pragma once

#include "data/database/database_helper.h"
#include "domain/entities/computation_row.h"
#include "presentation/app/app_container.h"
#include "support/test_folder.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <chrono>
#include <memory>

class Clock;
class ComputationNotifier;

/// One run of the application over a fresh store in a temporary folder: the folder, its
/// database helper and the state container, wired as `main` wires them. Its failures throw, so
/// a test or a benchmark never goes on with a workspace that is not what it asked for.
class AppWorkspace {
public:
    AppWorkspace();
    /// The run reads `clock` for the time.
    explicit AppWorkspace(std::shared_ptr<const Clock> clock);
    /// A statement of the run waits `busyTimeout` for a lock another connection holds, in
    /// place of the helper's default.
    explicit AppWorkspace(std::chrono::milliseconds busyTimeout);
    /// Waits until the sheet is idle: an operation still running would resume into a
    /// destroyed sheet.
    ~AppWorkspace();
    AppWorkspace(const AppWorkspace&) = delete;
    AppWorkspace& operator=(const AppWorkspace&) = delete;

    /// Makes the project the active one, as opening it from the dashboard does.
    void openProject(const QString& projectId);
    /// Stores the rows as they are, identifiers and order numbers included.
    void seedRows(const QList<ComputationRow>& rows);
    /// The active project's sheet once every operation on it, its first load included, is done.
    ComputationNotifier& settledSheet();
    /// Waits until the sheet has no operation running or waiting.
    static void settle(ComputationNotifier& sheet);

    /// What a fresh read of the project's live rows gives now, in display order.
    QList<ComputationRow> storedRows(const QString& projectId);
    /// A connection of its own to the helper's file, for what the stores never do themselves.
    SQLite::Database inspect();

    TestFolder folder;
    DatabaseHelper db;
    AppContainer container;

private:
    AppWorkspace(std::shared_ptr<const Clock> clock, std::chrono::milliseconds busyTimeout);
};
