// Cost of the move finder: a full search of every order and place of three waiting shapes, on an
// empty board (the most places) and on positions met in play. The game's frame lasts 1/60 s; the
// goal for a full search is 2 ms, an eighth of a frame, and for the worst case (the open board) 5 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "play/Dealer.h"
#include "play/FinderDrop.h"
#include "play/MoveFinder.h"
#include "play/ShapeTable.h"
#include "screens/TipHint.h"

namespace {

using game::FinderShape;
using game::MoveFinder;

const FinderShape* Find(int id) {
    for (const FinderShape& shape : game::ShapeTable::FinderShapes(game::ShapeTable::Normal()))
        if (shape.id() == id) return &shape;
    return nullptr;
}

struct Position {
    game::BoardMask::Bits board;
    std::vector<const FinderShape*> shapes;
};

// Positions at the moment three new shapes are dealt, from seeded games played by the finder
// with a one-drop lookahead (quick to make, and boards as busy as real play).
const std::vector<Position>& PlayedPositions() {
    static const std::vector<Position> positions = [] {
        std::vector<Position> out;
        engine::Random random(20261223u);
        game::Dealer dealer(&game::ShapeTable::Normal(), 1);
        MoveFinder greedy;
        greedy.SetLookahead(1);
        game::BoardMask::Bits board = 0;
        while (out.size() < 200) {
            std::vector<const FinderShape*> shapes;
            for (int i = 0; i < 3; ++i) shapes.push_back(Find(dealer.Deal(1, random)));
            out.push_back({board, shapes});
            for (int drop = 0; drop < 3; ++drop) {
                const MoveFinder::Plan plan = greedy.FindBest(board, shapes);
                if (plan.steps.empty()) {
                    board = 0;  // game over: start another
                    break;
                }
                const MoveFinder::Step& step = plan.steps.front();
                board = game::FinderDrop::Apply(board, *shapes[step.shape]->At(step.row, step.column),
                                                shapes[step.shape]->cellCount()).board;
                shapes[step.shape] = nullptr;
            }
        }
        return out;
    }();
    return positions;
}

void BM_FullSearch_PlayedPositions(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    MoveFinder finder;
    size_t i = 0;
    int64_t leaves = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        benchmark::DoNotOptimize(finder.FindBest(p.board, p.shapes));
        leaves += finder.leaves();
    }
    state.counters["leaves/search"] = benchmark::Counter(static_cast<double>(leaves) / state.iterations());
}
BENCHMARK(BM_FullSearch_PlayedPositions)->Unit(benchmark::kMillisecond);

// The empty board with three different small shapes: the most places there can be.
void BM_FullSearch_EmptyBoardThreeSmallShapes(benchmark::State& state) {
    const std::vector<const FinderShape*> shapes{Find(100), Find(101), Find(102)};
    MoveFinder finder;
    for (auto _ : state) benchmark::DoNotOptimize(finder.FindBest(0, shapes));
    state.counters["leaves/search"] = benchmark::Counter(static_cast<double>(finder.leaves()));
}
BENCHMARK(BM_FullSearch_EmptyBoardThreeSmallShapes)->Unit(benchmark::kMillisecond);

// The tip's search: the same, with the budget that makes an open board look two drops ahead.
void BM_TipSearch_EmptyBoardThreeSmallShapes(benchmark::State& state) {
    const std::vector<const FinderShape*> shapes{Find(100), Find(101), Find(102)};
    MoveFinder finder;
    finder.SetLeafBudget(game::TipHint::SEARCH_LEAF_BUDGET);
    for (auto _ : state) benchmark::DoNotOptimize(finder.FindBest(0, shapes));
    state.counters["leaves/search"] = benchmark::Counter(static_cast<double>(finder.leaves()));
}
BENCHMARK(BM_TipSearch_EmptyBoardThreeSmallShapes)->Unit(benchmark::kMillisecond);

void BM_TipSearch_PlayedPositions(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    MoveFinder finder;
    finder.SetLeafBudget(game::TipHint::SEARCH_LEAF_BUDGET);
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        benchmark::DoNotOptimize(finder.FindBest(p.board, p.shapes));
    }
}
BENCHMARK(BM_TipSearch_PlayedPositions)->Unit(benchmark::kMillisecond);

// A finder made for one search (as the tip makes one): its first search against a warm one's.
void BM_FirstSearchOfANewFinder_PlayedPositions(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        MoveFinder finder;
        benchmark::DoNotOptimize(finder.FindBest(p.board, p.shapes));
    }
}
BENCHMARK(BM_FirstSearchOfANewFinder_PlayedPositions)->Unit(benchmark::kMillisecond);

void BM_OneDropSearch_PlayedPositions(benchmark::State& state) {
    const std::vector<Position>& positions = PlayedPositions();
    MoveFinder finder;
    finder.SetLookahead(1);
    size_t i = 0;
    for (auto _ : state) {
        const Position& p = positions[i++ % positions.size()];
        benchmark::DoNotOptimize(finder.FindBest(p.board, p.shapes));
    }
}
BENCHMARK(BM_OneDropSearch_PlayedPositions)->Unit(benchmark::kMicrosecond);

}  // namespace

// What a new game's first deal costs the finder once per catalogue: every shape's placements.
void BM_MakeFinderShapes_NormalCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<FinderShape> shapes;
        for (const game::ShapeDef& def : game::ShapeTable::Normal()) shapes.emplace_back(def.id, def.Offsets());
        benchmark::DoNotOptimize(shapes.data());
    }
}
BENCHMARK(BM_MakeFinderShapes_NormalCatalogue)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
