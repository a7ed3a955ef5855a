#pragma once

#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"

#include <QObject>

#include <memory>

/// Owns every state cell of the run. Cells are built on first read through the accessor named
/// after them; `main` creates the one container and QML reaches it as a singleton.
class AppContainer : public QObject {
    Q_OBJECT
public:
    AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                 std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~AppContainer() override;

    /// The container of the run, once `main` (or a test) has created one.
    static AppContainer* instance();

    DatabaseHelper& databaseHelperProvider() const { return m_database; }
    const AppFolders& appFoldersProvider() const { return *m_folders; }
    std::shared_ptr<const Clock> clockProvider() const { return m_clock; }

private:
    DatabaseHelper& m_database;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
};
