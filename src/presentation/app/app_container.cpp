#include "presentation/app/app_container.h"

#include <QtGlobal>

namespace {
AppContainer* currentContainer = nullptr;
}

AppContainer::AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                           std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_folders(std::move(folders))
    , m_clock(std::move(clock)) {
    Q_ASSERT_X(currentContainer == nullptr, "AppContainer", "one container per run");
    currentContainer = this;
}

AppContainer::~AppContainer() {
    if (currentContainer == this) {
        currentContainer = nullptr;
    }
}

AppContainer* AppContainer::instance() {
    return currentContainer;
}
