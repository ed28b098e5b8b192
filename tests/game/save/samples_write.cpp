// Writes the saved-game samples of tests/game/save/samples/ from real games: in each mode a few
// drops on the game's own scene (three drops that each complete three rows, three columns and an
// area, a rescue taken on a board nothing fits on, then drops the move finder chooses on dealt
// shapes until the game has twelve moves and an empty container), and the record the game stored.
// Not part of the test run: the samples are kept as they were written, so that a record of
// today's game must still load after the game changes. To write them afresh:
//
//   BP_SAMPLES_DIR=tests/game/save/samples build/game_tests
//     --gtest_also_run_disabled_tests --gtest_filter='SaveSamples.DISABLED_WriteOnePerMode'
#include <cstdlib>
#include <fstream>
#include <string>

#include "play/MoveFinder.h"
#include "tests/game/fixtures/modes_fixture.h"

namespace modes_test {
namespace {

using game::BoardMask;
using game::FinderShape;
using game::MoveFinder;

constexpr int kRichBalance = 100000;
constexpr int kMinMoves = 12;  // bombs placed at the fifth and the tenth drop in BLAST and CHALLENGE
constexpr int kMaxFinderDrops = 40;
constexpr int kTouchWaitFrames = 120;
constexpr float kClearOfThreshold = 200;

void WaitForTouch(ModeGame& g) {
    for (int i = 0; i < kTouchWaitFrames && !game::InputManager::isTouchAvailable; ++i) g.game().StepFrames(1);
}

void DragDrop(ModeGame& g, int container, int row, int column) {
    PlayScreen& s = g.s();
    const Vector2 press = s.CanvasOf(s.ShapeIn(container)->gameObject());
    s.PickUp(container);
    s.game().PointerMove(0, {press.x, press.y + kClearOfThreshold});
    s.DragOver(row, column);
    s.Release();
    s.game().StepSeconds(0.4);
    WaitForTouch(g);
}

void FillIfEmpty(PlayScreen& s, int r, int c, int type) {
    if (!s.Cell(r, c)->isFilled) s.Fill({{r, c}}, type);
}

// Rows 0 to 2 and columns 0 to 2 filled but the top-left area: a 3 x 3 square there completes
// three rows, three columns and the area.
void BigClear(ModeGame& g, int type) {
    PlayScreen& s = g.s();
    for (int r = 0; r < 3; ++r)
        for (int c = 3; c < 9; ++c) FillIfEmpty(s, r, c, type);
    for (int r = 3; r < 9; ++r)
        for (int c = 0; c < 3; ++c) FillIfEmpty(s, r, c, (type + 1) % 5);
    s.SetShapes({kSquare3, kSingle, kDomino});
    DragDrop(g, 0, 0, 0);
}

void Rescue(ModeGame& g) {
    PlayScreen& s = g.s();
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 3 == 0) FillIfEmpty(s, r, c, r % 5);
    s.SetShapes({kSquare3, kSquare3, kSquare3});
    s.spawner()->CheckOnBoardShapeStatus();
    g.game().StepFrames(1);
    ASSERT_TRUE(g.play()->isRescuePanelShown) << "no rescue offer";
    g.game().Tap("btn_rescue_continue");
    g.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.3);
    WaitForTouch(g);
}

bool AnyContainerEmpty(PlayScreen& s) {
    for (int i = 0; i < 3; ++i)
        if (!s.ShapeIn(i)) return true;
    return false;
}

TEST(SaveSamples, DISABLED_WriteOnePerMode) {
    const char* dir = std::getenv("BP_SAMPLES_DIR");
    ASSERT_NE(dir, nullptr) << "BP_SAMPLES_DIR names the folder to write to";
    // The program's first play screen takes a default seed, which shifts the shuffles' seeds
    // after it: with one opened first, the samples come out the same whatever ran before.
    { PlayScreen warmUp; }
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        ModeGame g(mode, {{"coinBalance", kRichBalance}});
        game::GamePlay::Random = engine::Random(static_cast<uint32_t>(mode));  // the bombs' cells
        g.play()->GameRandom() = engine::Random(static_cast<uint32_t>(mode));
        for (int type = 0; type < 3; ++type) BigClear(g, type);
        Rescue(g);
        if (HasFatalFailure()) return;
        MoveFinder finder;
        for (int i = 0; i < kMaxFinderDrops && !(g.play()->MoveCount >= kMinMoves && AnyContainerEmpty(g.s())); ++i) {
            const std::vector<FinderShape> shapes = g.s().spawner()->WaitingCells();
            std::vector<const FinderShape*> waiting;
            for (const FinderShape& shape : shapes) waiting.push_back(&shape);
            finder.SetBombs(g.play()->Board().Bombs());
            const MoveFinder::Plan plan = finder.FindBest(g.play()->Board().filled, waiting);
            ASSERT_FALSE(plan.steps.empty()) << "no move left";
            DragDrop(g, plan.steps.front().shape, plan.steps.front().row, plan.steps.front().column);
            ASSERT_FALSE(g.play()->IsGameEnding());
        }
        const std::string key = std::string("GameProgress") + game::GameModeName(mode);
        const std::string record = g.game().prefs().GetString(key, "");
        ASSERT_FALSE(record.empty());
        std::ofstream out(std::string(dir) + "/" + game::GameModeName(mode) + ".xml", std::ios::binary);
        out << record;
        ASSERT_TRUE(out.good());
    }
}

}  // namespace
}  // namespace modes_test
