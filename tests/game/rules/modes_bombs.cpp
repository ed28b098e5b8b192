// The bombs of BLAST: when they appear, how they count down, how a clear defuses them and how one
// going off ends the game.
#include <gtest/gtest.h>

#include "board/CounterPulse.h"
#include "engine/core/Random.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "play/BombRules.h"
#include "shapes/BlockShapeSpawner.h"

namespace modes_test {
namespace {

using game::BombRules;

// Empty cells of row 8 that a single can be dropped on without completing anything.
constexpr int kQuietRow = 8;

// A bomb is due when the drop count is a non-zero multiple of five and fewer than three bombs are
// on the board: 10 drops with 2 bombs places one, 15 drops with 3 bombs does not.
TEST(BombRules, CadenceLimitAndWarning) {
    struct Case { int moveCount, bombs; bool places; };
    for (const Case c : {Case{0, 0, false}, Case{4, 0, false}, Case{5, 0, true}, Case{6, 0, false},
                         Case{10, 2, true}, Case{15, 3, false}, Case{20, 4, false}})
        EXPECT_EQ(BombRules::PlacesBomb(c.moveCount, c.bombs), c.places) << c.moveCount << " drops, " << c.bombs;
    EXPECT_FALSE(BombRules::IsWarning(4));
    EXPECT_TRUE(BombRules::IsWarning(3));
    EXPECT_TRUE(BombRules::IsWarning(1));
    engine::Random random(3u);
    // With no cell to choose from the result is -1, so a caller must check it before using it as
    // an index.
    EXPECT_EQ(BombRules::PickCell({}, random), -1);
    // Each draw must be one of the listed cells themselves, not a position in the list.
    for (int i = 0; i < 20; ++i) {
        const int cell = BombRules::PickCell({4, 17, 60}, random);
        EXPECT_TRUE(cell == 4 || cell == 17 || cell == 60) << cell;
    }
    EXPECT_TRUE(BombRules::HasBombs(GameMode::BLAST));
    EXPECT_TRUE(BombRules::HasBombs(GameMode::CHALLENGE));
    for (GameMode m : {GameMode::CLASSIC, GameMode::TIMED, GameMode::ADVANCE, GameMode::TUTORIAL})
        EXPECT_FALSE(BombRules::HasBombs(m));
}

// Drops a single on (row, column), a cell the test keeps clear of completions.
void DropSingle(ModeGame& m, int row, int column) {
    // Dealing three singles each time puts a single in container 0 and leaves two more that need
    // just one open cell, so the drop neither ends the game for want of room nor empties the
    // containers.
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().Drop(0, row, column);
    m.game().StepSeconds(0.3);
}

TEST(Blast, EveryFifthDropBringsABombThatCountsDownUntilAClearDefusesIt) {
    ModeGame m(GameMode::BLAST);
    // Columns 0, 2, 4 and 6, then 8 below, leave gaps in the row, so five drops land without
    // completing it.
    for (int i = 0; i < 4; ++i) DropSingle(m, kQuietRow, 2 * i);
    EXPECT_TRUE(m.Bombs().empty());

    DropSingle(m, kQuietRow, 8);
    ASSERT_EQ(m.Bombs().size(), 1u);
    Block* bomb = m.Bombs().front();
    EXPECT_TRUE(bomb->isFilled);
    EXPECT_EQ(bomb->bombCounter, BombRules::BOMB_START_COUNTER);
    ASSERT_NE(bomb->txtCounter.get(), nullptr);
    EXPECT_TRUE(bomb->txtCounter->gameObject()->activeInHierarchy());
    EXPECT_EQ(bomb->txtCounter->text(), "9");
    EXPECT_EQ(bomb->blockImage->sprite(), m.s().spawner()->bombSprite);
    EXPECT_NE(bomb->blockImage->sprite(), BlockSprite());

    // The next drop lowers it; the drop after that clears the bomb's row and defuses it.
    const int row = bomb->rowID;
    // The column left open for the clearing drop must not be the bomb's own, so it is 0, or 1 when
    // the bomb sits in column 0.
    const int free = bomb->columnID == 0 ? 1 : 0;
    // Away from the bomb's row and column, on the empty upper rows: clears nothing.
    DropSingle(m, row == 0 ? 1 : 0, bomb->columnID == 7 ? 6 : 7);
    ASSERT_TRUE(bomb->isBomb);
    EXPECT_EQ(bomb->bombCounter, BombRules::BOMB_START_COUNTER - 1);
    EXPECT_EQ(bomb->txtCounter->text(), "8");
    for (int c = 0; c < 9; ++c)
        if (c != free && !m.s().Cell(row, c)->isFilled) m.s().Fill({{row, c}});
    // If the bomb landed in row 8, the first drop has already filled column 0 there, and the gap
    // must be emptied before a single fits.
    if (m.s().Cell(row, free)->isFilled) m.s().Cell(row, free)->BreakBlock();
    DropSingle(m, row, free);
    EXPECT_FALSE(bomb->isBomb);
    EXPECT_FALSE(bomb->isFilled);
    EXPECT_EQ(bomb->bombCounter, 0);
    EXPECT_FALSE(bomb->txtCounter->gameObject()->activeSelf());
    EXPECT_FALSE(m.play()->IsGameEnding());
}

TEST(Blast, ABombReachingZeroEndsTheGameWithoutARescueOffer) {
    // The 500 coins rule out an empty purse as the reason for the missing offer, and the same
    // balance at the end shows that nothing was bought.
    ModeGame m(GameMode::BLAST, {{"coinBalance", 500}});
    m.s().Cell(2, 2)->MakeBomb(1);
    // Cleared just before the drop, so that the game-over sound checked below comes from what
    // follows it.
    ForgetSounds(m.s());
    DropSingle(m, kQuietRow, 0);
    EXPECT_EQ(m.s().Cell(2, 2)->txtCounter->text(), "0");
    EXPECT_TRUE(m.play()->isRescueOnScreen);
    EXPECT_TRUE(Played(m.s(), &game::AudioManager::gameOverSound));
    EXPECT_FALSE(m.RescuePanel()->activeSelf()) << "a bomb going off offers no rescue";
    m.game().StepSeconds(Block::BOMB_BURST_TIME);
    EXPECT_FLOAT_EQ(m.s().Cell(2, 2)->blockImage->gameObject()->localScale().x, 1.0f)
        << "the bomb bursts with its own effect; its cell does not swell over its neighbours";
    // The burst time already waited is subtracted, so both steps add up to 2.25 seconds on top of
    // the 0.3 in DropSingle.
    m.game().StepSeconds(2.25 - Block::BOMB_BURST_TIME);
    EXPECT_TRUE(m.GameOverShown());
    EXPECT_EQ(m.balance(), 500);
}

// The board greys at the end, but the bomb that went off keeps its look, so the player sees which
// one ended the game.
TEST(Blast, TheBombThatWentOffStaysABombWhenTheBoardGreys) {
    ModeGame m(GameMode::BLAST);
    m.s().Cell(2, 2)->MakeBomb(1);
    // An ordinary filled cell for contrast: it must turn grey while the bomb does not.
    m.s().Fill({{5, 5}});
    DropSingle(m, kQuietRow, 0);
    ASSERT_TRUE(m.play()->isRescueOnScreen);
    m.play()->ChangeGrey();
    const SpritePtr grey = m.s().spawner()->blockTypeSprites[GamePlay::GREY_SPRITE];
    EXPECT_EQ(m.s().Cell(5, 5)->blockImage->sprite(), grey);
    EXPECT_NE(m.s().Cell(2, 2)->blockImage->sprite(), grey);
    EXPECT_EQ(m.s().Cell(2, 2)->blockImage->sprite(), m.s().Cell(2, 2)->FilledSprite());
}

// The order matters at a counter of 1: lowered first, the bomb would reach 0 and end the game
// although the same drop clears its row.
TEST(Blast, AClearingDropDefusesBeforeTheCountersAreLowered) {
    ModeGame m(GameMode::BLAST);
    // Columns 0 and 5 are left open; the bomb fills 5 and the drop fills 0, which completes the
    // row.
    m.s().FillRow(4, {0, 5});
    m.s().Cell(4, 5)->MakeBomb(1);  // in the row the drop completes
    m.s().Cell(0, 0)->MakeBomb(2);  // elsewhere: lowered by the drop
    DropSingle(m, 4, 0);
    EXPECT_FALSE(m.s().Cell(4, 5)->isBomb);
    EXPECT_FALSE(m.s().Cell(4, 5)->isFilled);
    ASSERT_TRUE(m.s().Cell(0, 0)->isBomb);
    EXPECT_EQ(m.s().Cell(0, 0)->bombCounter, 1);
    // Three seconds outlast the 2.55 or so after which a bomb that went off has brought up the
    // game-over screen.
    m.game().StepSeconds(3);
    EXPECT_FALSE(m.GameOverShown());
}

TEST(Blast, NeverMoreThanThreeBombs) {
    for (int bombsBefore : {2, 3}) {
        SCOPED_TRACE(bombsBefore);
        ModeGame m(GameMode::BLAST);
        for (int i = 0; i < bombsBefore; ++i) m.s().Cell(0, 2 * i)->MakeBomb(BombRules::BOMB_START_COUNTER);
        // One short of the cadence, so the next drop is due to bring a bomb: two bombs become
        // three, and three stay three.
        m.play()->MoveCount = BombRules::DROPS_PER_BOMB - 1;
        DropSingle(m, kQuietRow, 4);
        EXPECT_EQ(m.Bombs().size(), 3u);
    }
}

TEST(Blast, LowCountersPulseInTheWarningColour) {
    ModeGame m(GameMode::BLAST);
    Block* bomb = m.s().Cell(3, 3);
    // One above the warning level, so that a single drop crosses it, taking the counter from 4 to
    // 3.
    bomb->MakeBomb(BombRules::WARNING_COUNTER + 1);
    Text* label = bomb->txtCounter.get();
    auto* pulse = label->GetComponent<game::CounterPulse>();
    EXPECT_EQ(label->color(), bomb->counterColor);
    EXPECT_FALSE(pulse->enabled());

    DropSingle(m, kQuietRow, 0);
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(label->color(), bomb->counterWarningColor);
    EXPECT_TRUE(pulse->enabled());
    // Both start outside the range expected of the scale, so the first frame sampled replaces
    // them.
    float smallest = 10, largest = 0;
    for (int i = 0; i < 30; ++i) {
        m.game().StepFrames(1);
        smallest = std::min(smallest, label->gameObject()->localScale().x);
        largest = std::max(largest, label->gameObject()->localScale().x);
    }
    EXPECT_GE(smallest, 1.0f);
    EXPECT_GT(largest, 1.1f);
}

TEST(Blast, TheBombKeepsItsLookThroughThePreviewAndTheThemeButton) {
    ModeGame m(GameMode::BLAST);
    m.s().FillRow(4, {0, 5});
    Block* bomb = m.s().Cell(4, 5);
    bomb->MakeBomb(5);
    m.s().SetShapes({kSingle, kSingle, kSingle});
    m.s().PickUp(0);
    // Hovering over the gap previews the completed row, which puts the mark sprite on the bomb
    // until the shape moves away.
    m.s().DragOver(4, 0);
    EXPECT_EQ(bomb->blockImage->sprite(), MarkSprite()) << "the bomb's row would clear";
    m.s().DragOver(7, 7);
    EXPECT_EQ(bomb->blockImage->sprite(), m.s().spawner()->bombSprite);
    m.s().Release();
    m.game().StepSeconds(0.5);

    m.game().Tap("btn_theme");
    ASSERT_GT(m.ui()->bombImageSprites.size(), 1u);
    EXPECT_EQ(m.s().spawner()->bombSprite, m.ui()->bombImageSprites[1]);
    EXPECT_EQ(bomb->blockImage->sprite(), m.ui()->bombImageSprites[1]);
}

TEST(Blast, AnUndoneDropTakesItsBombChangesBack) {
    enum Drop { kTick, kDefuse, kNewBomb };
    for (Drop drop : {kTick, kDefuse, kNewBomb}) {
        SCOPED_TRACE(drop);
        ModeGame m(GameMode::BLAST, {{"coinBalance", 100}});
        m.s().FillRow(4, {0, 5});
        Block* bomb = m.s().Cell(4, 5);
        bomb->MakeBomb(5);
        if (drop == kNewBomb) m.play()->MoveCount = BombRules::DROPS_PER_BOMB - 1;
        DropSingle(m, drop == kDefuse ? 4 : kQuietRow, 0);
        // The bomb stays alone after a plain tick, is gone once its row clears, and has a second
        // beside it when the fifth drop brings one.
        EXPECT_EQ(m.Bombs().size(), drop == kTick ? 1u : (drop == kDefuse ? 0u : 2u));

        m.game().Tap("btn_undo");
        m.game().StepSeconds(0.3);
        ASSERT_EQ(m.Bombs().size(), 1u);
        // Undo must bring the bomb back in the very same cell with its old counter, whether the
        // drop had lowered it to 4 or cleared it.
        EXPECT_EQ(m.Bombs().front(), bomb);
        EXPECT_EQ(bomb->bombCounter, 5);
        EXPECT_EQ(bomb->txtCounter->text(), "5");
        EXPECT_TRUE(bomb->txtCounter->gameObject()->activeSelf());
        EXPECT_EQ(bomb->blockImage->sprite(), m.s().spawner()->bombSprite);
        // This catches the label of the bomb that the undone drop had added, which must be hidden
        // again.
        for (const auto& cell : m.play()->blockGrid)
            if (cell.get() != bomb) { EXPECT_FALSE(cell->txtCounter->gameObject()->activeSelf()); }
    }
}

TEST(Modes, OnlyTheBombModesPlaceBombs) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::ADVANCE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        ModeGame m(mode);
        // As many drops as bring the first bomb in BLAST, on the same spaced columns, so an empty
        // result comes from the mode.
        for (int i = 0; i < BombRules::DROPS_PER_BOMB; ++i) DropSingle(m, kQuietRow, 2 * i);
        EXPECT_TRUE(m.Bombs().empty());
        EXPECT_EQ(m.s().Cell(0, 0)->txtCounter.get(), nullptr);
    }
}

}  // namespace
}  // namespace modes_test
