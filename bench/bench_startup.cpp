// Start-up: from the engine's creation to the first frame of the home page, beside the first
// frame of a bare Qt Quick window started the same way in the same run. Both run offscreen
// with the software renderer, so the figures compare the application's own start with the
// toolkit's.
#include "bench_quick_main.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcoroqml.h>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// Spins the event loop until the window has swapped a frame after `ready` became true.
void waitForFrameWhen(QQuickWindow* window, const std::function<bool()>& ready,
                      benchmark::State& state) {
    bool readySeen = false;
    bool framed = false;
    const QMetaObject::Connection connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (readySeen) {
                framed = true;
            }
        });
    for (int spins = 0; !framed; ++spins) {
        if (!readySeen && ready()) {
            readySeen = true;
            window->update();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (spins > 2'000'000) {
            state.SkipWithError("the window never showed its page");
            break;
        }
    }
    QObject::disconnect(connection);
}

QQuickWindow* firstWindow(QQmlApplicationEngine& engine) {
    return engine.rootObjects().isEmpty()
               ? nullptr
               : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
}

void bareQuickWindow(benchmark::State& state) {
    for (auto _ : state) {
        QQmlApplicationEngine engine;
        engine.loadData("import QtQuick\nWindow { width: 1024; height: 768; visible: true }");
        QQuickWindow* window = firstWindow(engine);
        if (window == nullptr) {
            state.SkipWithError("the bare window did not load");
            return;
        }
        waitForFrameWhen(
            window, [] { return true; }, state);
    }
}

QString homePageName(QQuickWindow* window) {
    auto* gate = window->property("gate").value<QQuickItem*>();
    auto* navigator = gate != nullptr ? gate->property("navigator").value<QQuickItem*>() : nullptr;
    auto* host =
        navigator != nullptr ? navigator->property("currentItem").value<QQuickItem*>() : nullptr;
    auto* page = host != nullptr ? host->property("pageItem").value<QQuickItem*>() : nullptr;
    return page != nullptr ? page->objectName() : QString();
}

// The container, the store's helper over an empty documents folder and the engine are made
// inside the timing, as main makes them.
void startupToHome(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString docs = dir->filePath(QStringLiteral("docs"));
        QDir().mkpath(docs);
        auto folders = std::make_shared<FixedAppFolders>(docs, dir->path());
        state.ResumeTiming();

        auto database = std::make_unique<DatabaseHelper>(folders);
        auto container = std::make_unique<AppContainer>(*database, folders, systemClock());
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
        QQuickWindow* window = firstWindow(*engine);
        if (window == nullptr) {
            state.SkipWithError("the root window did not load");
            return;
        }
        waitForFrameWhen(
            window, [window] { return homePageName(window) == u"welcomeScreen"; }, state);

        // Closing down is not part of the start.
        state.PauseTiming();
        engine.reset();
        container.reset();
        database.reset();
        dir.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(bareQuickWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(startupToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return runQuickBenchmarks(argc, argv);
}
