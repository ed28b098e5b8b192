// The saved game after each drop: every drop that lands is written as the game stands once it is
// fully applied, in every mode; a drop that ends the game leaves the record of the drop before
// it, which the game-over deletes.
#include <gtest/gtest.h>

#include <string>

#include "frame/Const.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "save/GameProgressManager.h"

namespace modes_test {
namespace {

using game::GameProgressManager;

constexpr int kQuietRow = 8;  // singles dropped here complete nothing

void DropSingle(ModeGame& m, int row, int column) {
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, row, column);
}

int EmptyRows(const std::string& record) {
    const std::string empty = "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
    int n = 0;
    for (size_t at = record.find(empty); at != std::string::npos; at = record.find(empty, at + 1)) ++n;
    return n;
}

std::string Stored(ModeGame& m) { return m.game().prefs().GetString(GameProgressManager::CurrentKey(), ""); }

class LandedDrops : public ::testing::TestWithParam<GameMode> {};

TEST_P(LandedDrops, EachDropIsWrittenAsTheGameStandsOnceItIsApplied) {
    ModeGame m(GetParam());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("drop " + std::to_string(i));
        const int moves = m.play()->MoveCount;
        DropSingle(m, kQuietRow, 2 * i);
        ASSERT_EQ(m.play()->MoveCount, moves + 1);
        // In the frame of the drop: refilled, scored, its bombs counted, and written.
        EXPECT_EQ(Stored(m), GameProgressManager::Instance()->RecordOfRunningGame());
        EXPECT_NE(Stored(m).find("<MovesCount>" + std::to_string(moves + 1) + "</MovesCount>"), std::string::npos);
        m.game().StepSeconds(0.3);
    }
    // A clearing drop is written a frame later, once its break is done and the containers are
    // refilled.
    m.s().FillRow(4, {4});
    m.s().SetShapes({kSingle, 0, 0});
    const std::string before = Stored(m);
    m.s().Drop(0, 4, 4);
    EXPECT_EQ(Stored(m), before);
    m.game().StepFrames(1);
    EXPECT_EQ(Stored(m), GameProgressManager::Instance()->RecordOfRunningGame());
    EXPECT_FALSE(m.s().Cell(4, 0)->isFilled);
}

INSTANTIATE_TEST_SUITE_P(Modes, LandedDrops,
                         ::testing::Values(GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                                           GameMode::CHALLENGE),
                         [](const auto& info) { return std::string(game::GameModeName(info.param)); });

TEST(LandedDrops, ADropThatEndsTheGameLeavesTheRecordOfTheDropBeforeUntilTheGameOver) {
    ModeGame m(GameMode::BLAST);
    DropSingle(m, kQuietRow, 0);
    m.game().StepSeconds(0.3);
    const std::string before = Stored(m);
    ASSERT_FALSE(before.empty());

    m.s().Cell(2, 2)->MakeBomb(1);
    DropSingle(m, kQuietRow, 2);
    ASSERT_TRUE(m.play()->isRescueOnScreen) << "the bomb did not go off";
    EXPECT_EQ(Stored(m), before) << "a game that has ended is not written";
    m.game().StepSeconds(2.5);
    ASSERT_TRUE(m.GameOverShown());
    EXPECT_FALSE(m.game().prefs().HasKey(GameProgressManager::CurrentKey()));
}

// What a player pays for is written with the game it changed, so that a process that dies right
// after has not taken the coins for an undo or a refresh the resumed game no longer shows.
TEST(LandedDrops, APaidUndoOrRefreshIsWrittenWithItsPrice) {
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", 200}});
    DropSingle(m, kQuietRow, 0);
    m.game().StepSeconds(0.3);
    const std::string afterDrop = Stored(m);

    m.game().Tap("btn_undo");
    m.game().StepSeconds(0.3);
    ASSERT_EQ(m.game().prefs().GetInt("coinBalance", 0), 200 - game::Const::BLOCK_UNDO_COIN);
    EXPECT_NE(Stored(m), afterDrop);
    EXPECT_EQ(Stored(m), GameProgressManager::Instance()->RecordOfRunningGame());
    EXPECT_EQ(EmptyRows(Stored(m)), 2 * 9) << "the taken-back drop is still in the record";

    const std::string afterUndo = Stored(m);
    m.game().Tap("btn_refresh");
    m.game().StepSeconds(0.3);
    ASSERT_EQ(m.game().prefs().GetInt("coinBalance", 0),
              200 - game::Const::BLOCK_UNDO_COIN - game::Const::BLOCK_CONTAINER_EXCHANGE_COIN);
    EXPECT_NE(Stored(m), afterUndo);
    EXPECT_EQ(Stored(m), GameProgressManager::Instance()->RecordOfRunningGame());
}

}  // namespace
}  // namespace modes_test
