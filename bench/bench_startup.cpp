// Start-up, measured twice, each beside a bare Qt Quick window started the same way in the
// same run:
// - from process start to the first frame of the home page: the benchmark starts itself as a
//   child that builds the application as main does and says when the page is on screen; the
//   two starts are timed each on its own and in turn, the latter giving their ratio;
// - from the engine's creation to that frame, in this process, where the toolkit's caches are
//   already warm, so only the application's own work is left.
// Everything runs offscreen with the software renderer, so the figures compare the
// application's start with the toolkit's.
#include "bench_quick_main.h"
#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcoroqml.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// Spins the event loop until the window has swapped a frame after `ready` became true; false
// when it never does (and the benchmark's state, when there is one, says so).
bool waitForFrame(QQuickWindow* window, const std::function<bool()>& ready,
                  benchmark::State* state) {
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
            if (state != nullptr) {
                state->SkipWithError("the window never showed its page");
            }
            break;
        }
    }
    QObject::disconnect(connection);
    return framed;
}

void waitForFrameWhen(QQuickWindow* window, const std::function<bool()>& ready,
                      benchmark::State& state) {
    waitForFrame(window, ready, &state);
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

// The child's modes: the argument names what it starts, the next one its documents folder.
constexpr char childOption[] = "--start-child";
constexpr char childFramed[] = "framed";

// Starts the bare window or the application in this fresh process and ends it at its first
// frame, without closing down: the parent measures the start only.
int runStartChild(const QString& what, const QString& folder) {
    QQmlApplicationEngine engine;
    std::unique_ptr<DatabaseHelper> database;
    std::unique_ptr<AppContainer> container;
    std::function<bool()> ready = [] { return true; };
    if (what == u"home") {
        const QString docs = folder + QStringLiteral("/docs");
        QDir().mkpath(docs);
        auto folders = std::make_shared<FixedAppFolders>(docs, folder);
        database = std::make_unique<DatabaseHelper>(folders);
        container = std::make_unique<AppContainer>(*database, folders, systemClock());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
    } else {
        engine.loadData("import QtQuick\nWindow { width: 1024; height: 768; visible: true }");
    }
    QQuickWindow* window = firstWindow(engine);
    if (window == nullptr) {
        return 2;
    }
    if (what == u"home") {
        ready = [window] { return homePageName(window) == u"welcomeScreen"; };
    }
    benchmark::State* noState = nullptr;
    const bool framed = waitForFrame(window, ready, noState);
    std::fputs(framed ? childFramed : "never", stdout);
    std::fflush(stdout);
    std::_Exit(framed ? 0 : 3);
}

// Starts one child and times it from its start to the line that says it has drawn, in
// milliseconds; nothing when it never draws.
std::optional<double> timeChildStart(const char* what) {
    QTemporaryDir dir;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A session without a runtime folder gets the child's own, as a desktop session would.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    }
    child.setProcessEnvironment(environment);
    const QStringList arguments{QString::fromLatin1(childOption), QString::fromLatin1(what),
                                dir.path()};

    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QByteArray said;
    while (!said.contains(childFramed) && child.waitForReadyRead(60'000)) {
        said += child.readAllStandardOutput();
    }
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60'000);
    if (!said.contains(childFramed)) {
        return std::nullopt;
    }
    return elapsed;
}

// One child per iteration.
void processStart(benchmark::State& state, const char* what) {
    for (auto _ : state) {
        const std::optional<double> elapsed = timeChildStart(what);
        if (!elapsed) {
            state.SkipWithError("the child never drew its first frame");
            return;
        }
        state.SetIterationTime(*elapsed / 1e3);
    }
}

void bareQuickWindowProcess(benchmark::State& state) {
    processStart(state, "bare");
}
void startupToHomeProcess(benchmark::State& state) {
    processStart(state, "home");
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The bare window and the home page started in turn, so that a machine whose speed drifts
// during the run (a shared host, a build next door) slows both alike; the counters give the
// median of each and the ratio of the medians. An iteration's time is the pair's.
void processStartsInTurn(benchmark::State& state) {
    std::vector<double> bare;
    std::vector<double> home;
    for (auto _ : state) {
        const std::optional<double> bareElapsed = timeChildStart("bare");
        const std::optional<double> homeElapsed = timeChildStart("home");
        if (!bareElapsed || !homeElapsed) {
            state.SkipWithError("a child never drew its first frame");
            return;
        }
        bare.push_back(*bareElapsed);
        home.push_back(*homeElapsed);
        state.SetIterationTime((*bareElapsed + *homeElapsed) / 1e3);
    }
    if (bare.empty()) {
        return;
    }
    const double bareMedian = median(bare);
    const double homeMedian = median(home);
    state.counters["bare_ms"] = bareMedian;
    state.counters["home_ms"] = homeMedian;
    state.counters["ratio"] = homeMedian / bareMedian;
}

BENCHMARK(bareQuickWindowProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(startupToHomeProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(processStartsInTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(10.0);
BENCHMARK(bareQuickWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(startupToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == childOption) {
        return runQuickMain(argc, argv, [&] {
            return runStartChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        });
    }
    return runQuickBenchmarks(argc, argv);
}
