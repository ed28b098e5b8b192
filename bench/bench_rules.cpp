// Cost of the play rules: the possible-move test, one drag event, and whole frames while a shape
// is dragged over the board (headless, so a frame is the game's logic without drawing).
#include <benchmark/benchmark.h>

#include "bench/GameBenchMain.h"

#include <chrono>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "content/scenes/Content.h"
#include "tests/game/fixtures/rules_fixture.h"

namespace {

using namespace rules_test;

// Half the cells filled in a checkerboard: the 2 x 2 and 3 x 3 squares and the long line fit
// nowhere, so each test walks every free cell.
void FillCheckerboard(PlayScreen& s) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 2 == 0) s.Fill({{r, c}});
}

void BM_PossibleMoveTest_ThreeShapesHalfFullBoard(benchmark::State& state) {
    PlayScreen s;
    FillCheckerboard(s);
    s.SetShapes({kSquare3, kLine5, kSquare2});
    std::vector<ShapeInfo*> shapes{s.ShapeIn(0), s.ShapeIn(1), s.ShapeIn(2)};
    GamePlay* play = s.play();
    for (auto _ : state) benchmark::DoNotOptimize(play->CanExistingBlocksPlaced(shapes));
}
BENCHMARK(BM_PossibleMoveTest_ThreeShapesHalfFullBoard);

// One drag event over a position that fits and would complete a row and an area: the move, the
// ray cast, the fit test, the landing preview and the clear marks (old ones removed first).
void BM_DragEvent_FitPreviewAndMarks(benchmark::State& state) {
    PlayScreen s;
    s.SetShapes({kSquare2, kSingle, kSingle});
    s.FillRow(4, {3, 4});
    s.Fill({{3, 5}, {5, 3}, {5, 4}, {5, 5}, {3, 0}, {3, 8}});
    s.PickUp(0);
    s.DragOver(3, 3);
    GamePlay* play = s.play();
    PointerEventData event;
    event.pointerId = 0;
    event.position = Canvas::main()->CanvasToScreen(s.game().CanvasPositionOf(*play->currentShape->gameObject()));
    event.position.y += GamePlay::SHAPE_LIFT_HEIGHT * 100 * Canvas::main()->scaleFactor();
    play->OnDrag(event);
    if (play->highlightingBlocks.size() != 4 || play->breakMarkBlocks.empty())
        state.SkipWithError("the drag position does not fit and mark");
    for (auto _ : state) play->OnDrag(event);
    state.counters["marks"] = static_cast<double>(play->breakMarkBlocks.size());
}
BENCHMARK(BM_DragEvent_FitPreviewAndMarks);

// Whole frames of the game while a shape is dragged to and fro between two places where it fits
// and would clear a row (being of one colour with it, it marks the other row too), one drag
// event per frame. "budget_share" is the share of a 60 fps frame (16.7 ms) that such a frame takes.
void BM_FrameWhileDragging(benchmark::State& state) {
    PlayScreen s;
    s.SetShapes({kDomino, kSquare2, kLine3});
    s.FillRow(4, {3, 4});
    s.FillRow(2, {0, 1});
    s.PickUp(0);
    s.DragOver(4, 3);
    const Vector2 a = s.game().CanvasPositionOf(*s.play()->currentShape->gameObject());
    s.DragOver(2, 0);
    const Vector2 b = s.game().CanvasPositionOf(*s.play()->currentShape->gameObject());
    const Vector2 lift{0, GamePlay::SHAPE_LIFT_HEIGHT * 100};
    bool toA = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        s.game().PointerMove(0, (toA ? a : b) - lift);  // queues the move and runs one frame
        toA = !toA;
    }
    if (s.play()->breakMarkBlocks.empty()) state.SkipWithError("the drag does not preview a clear");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double frameBudget = 1.0 / game::Const::GAME_FRAME_RATE;
    state.counters["budget_share"] = elapsed.count() / static_cast<double>(state.iterations()) / frameBudget;
}
BENCHMARK(BM_FrameWhileDragging);

}  // namespace

int main(int argc, char** argv) { return bench::RunGameBenchmarks(argc, argv); }
