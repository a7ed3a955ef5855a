#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

/// The main of every benchmark: awaited store calls come back through the Qt event loop, so a
/// QCoreApplication lives for the whole run. `prepare` builds shared inputs before timing starts.
template <typename Prepare> int runBenchmarks(int argc, char** argv, Prepare prepare) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int runBenchmarks(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] {});
}
