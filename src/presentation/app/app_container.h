#pragma once

#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"

#include <QObject>

#include <memory>
#include <optional>

class AuthNotifier;
class AuthRepository;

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

    // Account cells: the store is the hosted one when the run set up its client, else the
    // offline one; both are built once per run.
    std::shared_ptr<AuthRepository> authRepositoryProvider();
    AuthNotifier& authNotifierProvider();
    /// The signed-in user's id, none without a user; follows authNotifierProvider().changed.
    std::optional<QString> currentUserIdProvider();

private:
    DatabaseHelper& m_database;
    std::shared_ptr<const AppFolders> m_folders;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<AuthRepository> m_authRepository;
    AuthNotifier* m_authNotifier = nullptr;
};
