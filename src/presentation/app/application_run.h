#pragma once

#include <QGuiApplication>
#include <QObject>

#include <functional>

class AppContainer;

/// What a run may add to the standard start: cells set before the window loads, and a step on
/// the root window once it has. The application itself adds nothing; the tests' launcher starts
/// it in another language, theme or first page for screenshots and demonstrations.
struct StartHooks {
    std::function<void(AppContainer&)> beforeWindow{};
    std::function<void(QObject* root)> afterWindow{};
};

/// Sets up the accounts client, the state container, the engine and the root window, and runs
/// the event loop until the window closes. Gives the exit code; 1 when the window did not load.
/// The executable that calls it imports the application's QML plugin.
int runApplication(QGuiApplication& app, const StartHooks& hooks = {});
