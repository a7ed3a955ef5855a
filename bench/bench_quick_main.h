#pragma once

#include <QGuiApplication>
#include <QQuickStyle>
#include <qcoro/qcoroqml.h>

#include <benchmark/benchmark.h>
#include <functional>

/// Runs `work` as the benchmarks that draw Qt Quick windows run: offscreen with the software
/// renderer unless the environment says otherwise, with the application's style and QCoro's
/// QML types.
inline int runQuickMain(int argc, char** argv, const std::function<int()>& work) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QCoro::Qml::registerTypes();
    return work();
}

/// The main of the benchmarks that draw Qt Quick windows.
inline int runQuickBenchmarks(int argc, char** argv) {
    return runQuickMain(argc, argv, [&] {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            return 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
