// Start-up cost of the generated content: the first boot of the main scene (sprites and sounds
// made from nothing, the warm-up threads included) and a later boot (everything cached).
#include <benchmark/benchmark.h>

#include "content/scenes/Content.h"
#include "testkit/TestGame.h"

namespace {

void BM_ColdMainSceneBoot(benchmark::State& state) {
    for (auto _ : state) {
        testkit::contentRegistrar = [] { content::RegisterAll(); };
        testkit::TestGame game;
        benchmark::DoNotOptimize(&game);
    }
}
// Only the first boot of a process is cold.
BENCHMARK(BM_ColdMainSceneBoot)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarmMainSceneBoot(benchmark::State& state) {
    for (auto _ : state) {
        testkit::TestGame game;
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_WarmMainSceneBoot)->Unit(benchmark::kMillisecond);

void BM_FirstPlayScreen(benchmark::State& state) {
    for (auto _ : state) {
        testkit::TestGame game;
        game.StepSeconds(1.5);
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_FirstPlayScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
