// Cost of the review's analysis: every drop of a game beside the move finder's best single drop.
// The goal is under 5 s on one desktop core for a 400-drop game; the figure for the longest game
// of a 1 000-game simulated run (the simulator's default seeds, CLASSIC and ADVANCE, whose games
// run longest) is the one the notes quote.
#include <benchmark/benchmark.h>

#include "app/sim/SimGame.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "play/MoveFinder.h"
#include "records/Review.h"

namespace {

constexpr int kDrops = 400;
constexpr int kRunGames = 1000;

// The first CLASSIC game of the simulator's seeds that reaches kDrops drops, cut there.
const game::GameRecord& FourHundredDropGame() {
    static const game::GameRecord record = [] {
        game::MoveFinder finder;
        finder.SetLookahead(sim::SimOptions::DEFAULT_LOOKAHEAD);
        sim::SimGame simGame(game::GameMode::CLASSIC, finder, sim::SimOptions::DEFAULT_SECONDS_PER_MOVE);
        game::GameRecord r;
        for (int i = 0;; ++i) {
            const sim::SimGameResult result =
                simGame.Play(sim::SimRunner::SeedOf(1, game::GameMode::CLASSIC, i), kDrops, &r);
            if (result.moves == kDrops) return r;
        }
    }();
    return record;
}

const game::GameRecord& LongestOfARun() {
    static const game::GameRecord record = [] {
        game::GameRecord longest, r;
        for (game::GameMode mode : {game::GameMode::CLASSIC, game::GameMode::ADVANCE}) {
            game::MoveFinder finder;
            finder.SetLookahead(sim::SimOptions::DEFAULT_LOOKAHEAD);
            sim::SimGame simGame(mode, finder, sim::SimOptions::DEFAULT_SECONDS_PER_MOVE);
            for (int i = 0; i < kRunGames; ++i) {
                simGame.Play(sim::SimRunner::SeedOf(1, mode, i), sim::SimGame::DEFAULT_MOVE_CAP, &r);
                if (r.moves > longest.moves) longest = r;
            }
        }
        return longest;
    }();
    return record;
}

void Analyse(benchmark::State& state, const game::GameRecord& record) {
    for (auto _ : state) {
        game::Review review(record);
        while (!review.Step(kDrops)) {
        }
        benchmark::DoNotOptimize(review.Costliest());
    }
    state.counters["drops"] = record.moves;
    state.counters["time/drop"] = benchmark::Counter(static_cast<double>(record.moves) * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Review_FourHundredDrops(benchmark::State& state) { Analyse(state, FourHundredDropGame()); }
BENCHMARK(BM_Review_FourHundredDrops)->Unit(benchmark::kMillisecond);

void BM_Review_LongestGameOfAThousandGameRun(benchmark::State& state) { Analyse(state, LongestOfARun()); }
BENCHMARK(BM_Review_LongestGameOfAThousandGameRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// One slice of the browser's frame: a few drops analysed, with the progress between.
void BM_Review_SliceOfEightDrops(benchmark::State& state) {
    const game::GameRecord& record = FourHundredDropGame();
    auto review = std::make_unique<game::Review>(record);
    for (auto _ : state) {
        if (review->Step(8)) {
            state.PauseTiming();
            review = std::make_unique<game::Review>(record);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Review_SliceOfEightDrops)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
