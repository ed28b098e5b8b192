// The saved game of the modes: bombs and the ADVANCE level survive leaving and resuming, older
// records without them still load, and bad bomb elements are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/fixtures/modes_fixture.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"

namespace modes_test {
namespace {

// Looked up at each call and not kept, since the tests leave a game and resume it and must read
// the manager that is current afterwards.
game::ScoreManager* Score() { return game::ScoreManager::Existing(); }

// A record as the game wrote it before bombs and levels existed: (0, 0) filled, score 40.
std::string OlderRecord(GameMode mode, const std::string& extra = "") {
    // Two grids of nine rows are built side by side, block ids in one and block types in the
    // other. They must mark the same cell: id 5 and type 1 at (0, 0), and -1 in both for the empty
    // cells.
    std::string rows, typeRows;
    for (int r = 0; r < 9; ++r) {
        rows += r == 0 ? "<Row>5,-1,-1,-1,-1,-1,-1,-1,-1</Row>" : "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
        typeRows += r == 0 ? "<Row>1,-1,-1,-1,-1,-1,-1,-1,-1</Row>" : "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
    }
    // The extra text goes in just before the closing tag, so a test can add a section such as
    // Bombs and leave the rest of the record as it is.
    return std::string("<GameProgress><ModeName>") + game::GameModeName(mode) + "</ModeName><BlockData>" + rows +
           "</BlockData><BlockTypeData>" + typeRows +
           "</BlockTypeData><ShapeInfo>100,-1,-1</ShapeInfo><Score>40</Score><TotalRescueDone>0</TotalRescueDone>"
           "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>3</MovesCount>" +
           extra + "</GameProgress>";
}

// Counts log lines that begin with "E: ". Giving rfind the position 0 makes it look at the start
// of the line alone, so the same letters further on do not count.
int ErrorLines(testkit::TestGame& g) {
    return static_cast<int>(std::count_if(g.logLines().begin(), g.logLines().end(),
                                          [](const std::string& l) { return l.rfind("E: ", 0) == 0; }));
}

// The bombs are placed by hand with different counters, next to two ordinary filled cells, so a
// mix-up of cells, counters or kinds would show after resuming. Score and moves get values that a
// fresh game would not have.
TEST(ModeRecord, BombsAreSavedAndResumed) {
    ModeGame m(GameMode::BLAST);
    m.s().Fill({{8, 0}, {8, 1}});
    m.s().Cell(2, 3)->MakeBomb(7);
    m.s().Cell(6, 6)->MakeBomb(3);
    m.play()->MoveCount = 12;
    Score()->SetScore(40);

    m.SwitchTo(GameMode::BLAST);  // home through the pause screen saves; the mode's button resumes
    // The bombs are collected after the switch, so these are the blocks of the resumed board. The
    // comparison below goes by index and relies on (2, 3) coming before (6, 6).
    const std::vector<Block*> bombs = m.Bombs();
    ASSERT_EQ(bombs.size(), 2u);
    struct Expect { int row, column, counter; };
    const Expect expected[] = {{2, 3, 7}, {6, 6, 3}};
    for (int i = 0; i < 2; ++i) {
        const Block* bomb = bombs[i];
        EXPECT_EQ(bomb->rowID, expected[i].row);
        EXPECT_EQ(bomb->columnID, expected[i].column);
        EXPECT_EQ(bomb->bombCounter, expected[i].counter);
        EXPECT_TRUE(bomb->isFilled);
        // The counter and its label are checked separately, as are the filled flag and the sprite:
        // a bomb restored in its data alone would count down without the player seeing it.
        EXPECT_EQ(bomb->txtCounter->text(), std::to_string(expected[i].counter));
        EXPECT_EQ(bomb->blockImage->sprite(), m.s().spawner()->bombSprite);
    }
    // A counter of 3 is low enough for the warning colour, and resuming must set it at once, not
    // at the next countdown.
    EXPECT_EQ(bombs[1]->txtCounter->color(), bombs[1]->counterWarningColor);
    EXPECT_TRUE(m.s().Cell(8, 1)->isFilled);
    // The ordinary block next to the bombs must come back filled but without turning into one.
    EXPECT_FALSE(m.s().Cell(8, 1)->isBomb);
    EXPECT_EQ(Score()->Score, 40);
    EXPECT_EQ(m.play()->MoveCount, 12);
}

TEST(ModeRecord, TheStoredBombsUseThePlacedBombAttributes) {
    ModeGame m(GameMode::BLAST);
    m.s().Cell(2, 3)->MakeBomb(7);
    // Saving directly lets the test read the stored text itself. The round trip above would still
    // pass if writer and reader changed their names together, while records already stored would
    // no longer load.
    game::GameProgressManager::Instance()->SaveGame();
    const std::string stored = m.game().prefs().GetString("GameProgressBLAST", "");
    EXPECT_NE(stored.find("<Bombs>"), std::string::npos) << stored;
    // The whole element is compared, including the order of the attributes and the space before
    // the slash.
    EXPECT_NE(stored.find("<PlacedBomb rowID=\"2\" columnID=\"3\" bombCounter=\"7\" />"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("LevelProgress"), std::string::npos) << "no level outside ADVANCE";
}

TEST(ModeRecord, TheAdvanceLevelIsSavedAndResumedWithoutALevelUp) {
    ModeGame m(GameMode::ADVANCE);
    // 420 lies between 350, where level 3 begins, and 550, where level 4 begins, so the stored
    // level and experience fit each other.
    Score()->SetLevel(3, 420);
    Score()->SetScore(420);
    game::GameProgressManager::Instance()->SaveGame();
    EXPECT_NE(m.game().prefs().GetString("GameProgressADVANCE", "").find("<LevelProgress Level=\"3\" exp=\"420\" />"),
              std::string::npos);

    // Going through the home screen and back loads the level from the record. Loading must set it
    // quietly: reaching level 3 by points would show the banner and pay coins, and doing so on
    // resuming would let a player collect them again and again.
    m.SwitchTo(GameMode::ADVANCE);
    EXPECT_EQ(Score()->Level, 3);
    EXPECT_EQ(Score()->exp, 420);
    EXPECT_EQ(Score()->txtLevel->text(), "Level 3");
    EXPECT_FALSE(m.ui()->levelUpObj->activeSelf());
    EXPECT_EQ(m.balance(), 0) << "a resumed level pays nothing";
}

TEST(ModeRecord, OlderRecordsWithoutBombsOrLevelsStillLoad) {
    for (GameMode mode : {GameMode::BLAST, GameMode::ADVANCE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        // Records are kept per mode under the mode's name, for example GameProgressBLAST, so the
        // older record must be stored under the key of the mode being started.
        const std::string key = std::string("GameProgress") + game::GameModeName(mode);
        ModeGame m(mode, {{key, OlderRecord(mode)}});
        EXPECT_TRUE(m.s().Cell(0, 0)->isFilled);
        EXPECT_EQ(m.s().Cell(0, 0)->blockID, 5);
        EXPECT_EQ(Score()->Score, 40);
        EXPECT_EQ(m.play()->MoveCount, 3);
        // A section that is absent means its starting state, no bombs and level 1, and counts as
        // no error, hence the zero error lines below.
        EXPECT_TRUE(m.Bombs().empty());
        EXPECT_EQ(Score()->Level, 1);
        EXPECT_EQ(ErrorLines(m.game()), 0);
    }
}

TEST(ModeRecord, BadBombElementsAreSkippedEachWithOneErrorLine) {
    const std::string bombs =
        "<Bombs>"
        "<PlacedBomb rowID=\"1\" columnID=\"1\" bombCounter=\"5\" />"
        "<PlacedBomb rowID=\"2\" columnID=\"2\" />"                    // no counter
        "<PlacedBomb columnID=\"2\" bombCounter=\"4\" />"              // no row
        "<PlacedBomb rowID=\"9\" columnID=\"0\" bombCounter=\"4\" />"  // below the board
        "<PlacedBomb rowID=\"3\" columnID=\"-1\" bombCounter=\"4\" />" // left of it
        "<PlacedBomb rowID=\"4\" columnID=\"4\" bombCounter=\"6\" />"
        "</Bombs>";
    ModeGame m(GameMode::BLAST, {{"GameProgressBLAST", OlderRecord(GameMode::BLAST, bombs)}});
    // Of the six elements two are usable, the first and the last, with the four bad ones in
    // between. Finding the last one shows that a bad element ends neither the loop nor the load.
    const std::vector<Block*> loaded = m.Bombs();
    ASSERT_EQ(loaded.size(), 2u);
    // Row and column are folded into one number, row * 9 + column, so (1, 1) is 10 and (4, 4) is
    // 40, and one comparison covers both.
    EXPECT_EQ(loaded[0]->rowID * 9 + loaded[0]->columnID, 1 * 9 + 1);
    EXPECT_EQ(loaded[0]->bombCounter, 5);
    EXPECT_EQ(loaded[1]->rowID * 9 + loaded[1]->columnID, 4 * 9 + 4);
    // One line for each bad element: no counter, no row, row 9 and column -1. A board of nine rows
    // ends at row 8.
    EXPECT_EQ(ErrorLines(m.game()), 4);
    EXPECT_EQ(Score()->Score, 40) << "the rest of the record loads";
    EXPECT_TRUE(m.s().Cell(0, 0)->isFilled);
}

}  // namespace
}  // namespace modes_test
