#pragma once

#include <QGuiApplication>
#include <QQuickStyle>
#include <qcoro/qcoroqml.h>

#include <benchmark/benchmark.h>

/// The main of the benchmarks that draw Qt Quick windows: offscreen with the software renderer
/// unless the environment says otherwise, the application's style, QCoro's QML types.
inline int runQuickBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QCoro::Qml::registerTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
