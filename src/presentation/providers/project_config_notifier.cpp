#include "presentation/providers/project_config_notifier.h"

#include "domain/usecases/project/load_project_config.h"
#include "domain/usecases/project/save_project_config.h"
#include "presentation/app/app_container.h"

#include <QMetaObject>
#include <QUuid>

ProjectConfigNotifier::ProjectConfigNotifier(AppContainer& container, QObject* parent)
    : StateNotifier<ProjectConfigState>(
          ProjectConfigState{.config = ProjectConfig::empty(container.clockProvider()->now())},
          parent)
    , m_container(container) {
    QMetaObject::invokeMethod(
        this, [this] { init(); }, Qt::QueuedConnection);
}

QCoro::Task<> ProjectConfigNotifier::init() {
    const int activationsBefore = m_activations;
    setState(state().copyWith({.isLoading = true}));
    std::optional<ProjectConfig> loaded;
    bool failed = false;
    try {
        const auto useCase = m_container.loadProjectConfigProvider();
        auto loading = useCase->call();
        loaded = co_await loading;
    } catch (...) {
        // The start goes on from the empty configuration; opening a project sets a real one.
        failed = true;
    }
    if (failed || m_activations != activationsBefore) {
        setState(state().copyWith({.isLoading = false}));
        co_return;
    }
    ProjectConfig config = loaded.value_or(
        ProjectConfig::empty(m_container.clockProvider()->now())
            .copyWith({.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces)}));
    setState(ProjectConfigState{.config = std::move(config)});
}

QCoro::Task<bool> ProjectConfigNotifier::updateConfig(ProjectConfig config) {
    try {
        const auto useCase = m_container.saveProjectConfigProvider();
        auto saving = useCase->call(config);
        co_await saving;
    } catch (...) {
        setState(state());
        co_return false;
    }
    ++m_activations;
    setState(ProjectConfigState{
        .config = config.copyWith({.updatedAt = m_container.clockProvider()->now()})});
    co_return true;
}
