#pragma once
// The main of a benchmark program that boots the game's own scenes on the headless backend: the
// content is registered for every TestGame the benchmarks make, then the benchmarks run.
#include <benchmark/benchmark.h>

#include "content/scenes/Content.h"
#include "tests/testkit/TestGame.h"

namespace bench {

inline int RunGameBenchmarks(int argc, char** argv) {
    testkit::contentRegistrar = [] { content::RegisterAll(); };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
