// Scrolling the sheet's view offscreen one frame at a time, on sheets of 100 and 10,000 rows.
// Delegates are recycled and nothing walks every row per frame, so the two frame times should
// stay within a fifth of each other.
#include "bench_quick_main.h"
#include "bench_sheet_rows.h"
#include "presentation/providers/computation_notifier.h"
#include "support/app/app_workspace.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <qcoro/qcoroqml.h>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

// Shows the real sheet component in a window, waits until its list holds all the seeded rows, then
// moves the list a fixed step per iteration and waits for the frame to be swapped. Each
// measurement therefore covers the move, the event loop turns and the drawing. The workspace,
// engine and window are built anew for each run, before the timed loop. The import here links in
// the statically built QML plugin that provides the component.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

// About a sixth of the 700-pixel window, so most rows stay in view from one frame to the next and
// only a few enter.
constexpr double scrollStep = 120.0;

// Spins the event loop until the window has swapped one more frame.
bool nextFrame(QQuickWindow& window) {
    bool swapped = false;
    // The lambda holds a reference to a local variable, so the connection has to be cut before the
    // function returns.
    const QMetaObject::Connection connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&swapped] { swapped = true; });
    // Asks for a repaint; an idle window might otherwise swap no frame at all.
    window.update();
    // The limit turns a window that no longer draws into a false result instead of an endless
    // wait.
    for (int spins = 0; !swapped && spins < 100'000; ++spins) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(connection);
    return swapped;
}

void BM_SheetScrollFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    AppWorkspace app;
    const QString projectId = QStringLiteral("bench-scroll-%1").arg(count);
    app.openProject(projectId);
    app.seedRows(benchSheetRows(projectId, count));
    app.settledSheet();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls.Material
        import Quillbrook.App
        ApplicationWindow {
            width: 900; height: 700; visible: true
            ComputationTable { anchors.fill: parent }
        })",
                      QUrl());
    // Null when creation failed or the root is not a window. Declared after the engine, so the
    // window is destroyed first.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    auto* list = window->findChild<QQuickItem*>(QStringLiteral("sheetList"));
    // The list may not exist yet, and its rows may arrive later, so it is looked up again on each
    // turn until its count matches.
    for (int spins = 0;
         spins < 100'000 && (list == nullptr || list->property("count").toInt() != count);
         ++spins) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        list = window->findChild<QQuickItem*>(QStringLiteral("sheetList"));
    }
    if (list == nullptr || !nextFrame(*window)) {
        state.SkipWithError("the sheet was never shown");
        return;
    }

    // Down to the end and back up, a step per frame.
    double direction = 1.0;
    for (auto _ : state) {
        // Read again for each frame, because a list view estimates its content height and may
        // shift its origin as delegates come and go.
        const double top = list->property("originY").toDouble();
        const double end = top + list->property("contentHeight").toDouble() - list->height();
        double y = list->property("contentY").toDouble() + direction * scrollStep;
        // Turns round at either end. With an end of 1000 and a position of 950, the step gives
        // 1070, which is clamped to 1000, and the next frame goes to 880.
        if (y > end || y < top) {
            direction = -direction;
            // When the content is shorter than the view, end lies above top; the max keeps the
            // clamp's bounds in order, as std::clamp requires.
            y = std::clamp(y, top, std::max(top, end));
        }
        list->setProperty("contentY", y);
        if (!nextFrame(*window)) {
            state.SkipWithError("the window stopped drawing");
            return;
        }
    }
}

// Wall time is used so that time spent waiting in the event loop for a frame counts too.
BENCHMARK(BM_SheetScrollFrame)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return runQuickBenchmarks(argc, argv);
}
