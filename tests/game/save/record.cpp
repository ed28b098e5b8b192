// The saved-game record: what SaveGame writes, what GetPreviousSessionData reads, the resume
// of a record by a new play screen, and one record per mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/scenes/BoardTemplate.h"
#include "engine/services/Resources.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

// Nine values, one per column. An empty cell is written as -1 in both BlockData and BlockTypeData,
// so this one row serves for either grid.
const std::string kEmptyRow = "-1,-1,-1,-1,-1,-1,-1,-1,-1";

// The example game: shape 4 (colour type 2) on the two left cells of the top row, shape 7
// (colour type 0) at row 1, column 8, containers 12, 3 and empty, score 140, 6 moves.
void SetUpExampleGame(PlayScene& scene) {
    // The first argument ends up as the cell's blockID and the second as its blockType. The pairs
    // 4,2 and 7,0 have unequal halves, so a save or resume that swapped the two grids would show.
    scene.Cell(0, 0)->SetBlockImage(4, 2);
    scene.Cell(0, 1)->SetBlockImage(4, 2);
    scene.Cell(1, 8)->SetBlockImage(7, 0);
    scene.PutShapes({12, 3, -1});
    scene.score()->SetScore(140);
    scene.play()->MoveCount = 6;
}

// Gives the text of each child in document order. A wrong element name is reported but its text is
// still collected. A missing node has no children in pugixml, so it yields an empty list, and the
// caller's comparison with nine rows fails without a crash.
std::vector<std::string> RowsOf(const pugi::xml_node& node) {
    std::vector<std::string> rows;
    for (const pugi::xml_node row : node.children()) {
        EXPECT_STREQ(row.name(), "Row");
        rows.emplace_back(row.text().get());
    }
    return rows;
}

TEST(SaveRecord, ExampleGameIsWrittenElementForElement) {
    PlayScene scene;
    scene.StartGame();
    SetUpExampleGame(scene);
    scene.progress()->SaveGame();

    const std::string stored = scene.Stored(GameMode::CLASSIC);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(stored.c_str())) << stored;
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.child_value("ModeName"), "CLASSIC");
    // Both grids start as nine empty rows, and only the two rows the example fills are replaced.
    // Column 8 is the last value of a row, so the cell at row 1, column 8 turns the final -1 into
    // 7 here and into 0 in the type grid.
    std::vector<std::string> blockRows(9, kEmptyRow), typeRows(9, kEmptyRow);
    blockRows[0] = "4,4,-1,-1,-1,-1,-1,-1,-1";
    blockRows[1] = "-1,-1,-1,-1,-1,-1,-1,-1,7";
    typeRows[0] = "2,2,-1,-1,-1,-1,-1,-1,-1";
    typeRows[1] = "-1,-1,-1,-1,-1,-1,-1,-1,0";
    EXPECT_EQ(RowsOf(root.child("BlockData")), blockRows);
    EXPECT_EQ(RowsOf(root.child("BlockTypeData")), typeRows);
    EXPECT_STREQ(root.child_value("ShapeInfo"), "12,3,-1");
    EXPECT_STREQ(root.child_value("Score"), "140");
    // child_value gives an empty string for a missing element, so comparing with "0" also proves
    // that a zero count is still written out.
    EXPECT_STREQ(root.child_value("TotalRescueDone"), "0");
    EXPECT_STREQ(root.child_value("TotalFreeRescueDone"), "0");
    EXPECT_STREQ(root.child_value("MovesCount"), "6");
    // ModeName, BlockData, BlockTypeData, ShapeInfo, Score, the two rescue counts and MovesCount
    // make 8. An element added to the record fails here even if all the values above are right.
    int children = 0;
    for (const pugi::xml_node child : root.children()) {
        (void)child;
        ++children;
    }
    EXPECT_EQ(children, 8);
}

TEST(SaveRecord, StoredLayoutIsIndentedOneElementPerLineWithoutDeclaration) {
    PlayScene scene;
    scene.StartGame();
    SetUpExampleGame(scene);
    // Unequal counts, 2 and 1, so that writing one into the other's element cannot pass.
    scene.play()->TotalRescueDone = 2;
    scene.play()->TotalFreeRescueDone = 1;
    scene.progress()->SaveGame();

    // The expected text is put together by hand and compared as a string, because parsing the
    // record would hide changes in indentation, line breaks or element order.
    std::string expected = "<GameProgress>\n  <ModeName>CLASSIC</ModeName>\n  <BlockData>\n";
    // Appends one whole grid to the expected text: the two given rows, then empty ones for rows 2
    // to 8, nine in all.
    auto rows = [&](const std::string& first, const std::string& second) {
        expected += "    <Row>" + first + "</Row>\n    <Row>" + second + "</Row>\n";
        for (int r = 2; r < 9; ++r) expected += "    <Row>" + kEmptyRow + "</Row>\n";
    };
    rows("4,4,-1,-1,-1,-1,-1,-1,-1", "-1,-1,-1,-1,-1,-1,-1,-1,7");
    expected += "  </BlockData>\n  <BlockTypeData>\n";
    rows("2,2,-1,-1,-1,-1,-1,-1,-1", "-1,-1,-1,-1,-1,-1,-1,-1,0");
    expected +=
        "  </BlockTypeData>\n"
        "  <ShapeInfo>12,3,-1</ShapeInfo>\n"
        "  <Score>140</Score>\n"
        "  <TotalRescueDone>2</TotalRescueDone>\n"
        "  <TotalFreeRescueDone>1</TotalFreeRescueDone>\n"
        "  <MovesCount>6</MovesCount>\n"
        "</GameProgress>\n";
    EXPECT_EQ(scene.Stored(GameMode::CLASSIC), expected);
}

TEST(SaveRecord, EmptyBoardAndEmptyContainersWriteMinusOnes) {
    PlayScene scene;
    scene.StartGame();
    scene.PutShapes({-1, -1, -1});
    scene.progress()->SaveGame();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(scene.Stored(GameMode::CLASSIC).c_str()));
    const pugi::xml_node root = doc.document_element();
    EXPECT_EQ(RowsOf(root.child("BlockData")), std::vector<std::string>(9, kEmptyRow));
    EXPECT_EQ(RowsOf(root.child("BlockTypeData")), std::vector<std::string>(9, kEmptyRow));
    EXPECT_STREQ(root.child_value("ShapeInfo"), "-1,-1,-1");
}

TEST(SaveRecord, SaveStopsWithAnErrorWhenTheBoardTemplateIsIncomplete) {
    PlayScene scene;
    scene.StartGame();
    scene.progress()->SaveGame();
    const std::string before = scene.Stored(GameMode::CLASSIC);
    ASSERT_FALSE(before.empty());
    // Moves the game on from the stored record, so a save that went through in spite of the broken
    // template would differ from `before`.
    scene.score()->SetScore(99);
    // The registered template outlives the scene, so the real one is put back by a destructor.
    // That runs however the test ends, and later tests do not meet the broken text.
    struct RestoreTemplate {
        ~RestoreTemplate() { content::RegisterBoardTemplate(); }
    } restore;
    // Two different failures: the first text is well-formed but lacks most of the record's
    // elements, the second does not parse at all.
    for (const char* broken : {"<GameProgress><ModeName/><BlockData/></GameProgress>", "not xml <<"}) {
        SCOPED_TRACE(broken);
        Resources::RegisterText("BoardTemplate", broken);
        const size_t logBefore = scene.game.logLines().size();
        scene.progress()->SaveGame();
        EXPECT_EQ(scene.Stored(GameMode::CLASSIC), before);
        EXPECT_GT(scene.game.logLines().size(), logBefore);
        // rfind with start position 0 can only match at the very beginning, so this checks that
        // the newest log line has the error prefix.
        EXPECT_EQ(scene.game.logLines().back().rfind("E: ", 0), 0u);
    }
}

TEST(SaveRecord, ResumeRestoresBoardShapesScoreAndMovesAndKeepsTheRecord) {
    PlayScene scene;
    scene.StartGame();
    SetUpExampleGame(scene);
    scene.progress()->SaveGame();
    scene.LeaveGame();
    const std::string saved = scene.Stored(GameMode::CLASSIC);
    EXPECT_FALSE(saved.empty());

    scene.StartGame();
    // Resuming must neither remove nor alter the record; the text is compared before anything else
    // happens in the new game.
    EXPECT_EQ(scene.Stored(GameMode::CLASSIC), saved);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const Block* cell = scene.Cell(r, c);
            // Three cells are filled: 0,0 and 0,1 with ID 4 and type 2, and 1,8 with ID 7 and type
            // 0. The other 78 must read -1 for both.
            const bool filled = (r == 0 && c < 2) || (r == 1 && c == 8);
            EXPECT_EQ(cell->isFilled, filled) << r << "," << c;
            EXPECT_EQ(cell->blockID, filled ? (r == 0 ? 4 : 7) : -1) << r << "," << c;
            EXPECT_EQ(cell->blockType, filled ? (r == 0 ? 2 : 0) : -1) << r << "," << c;
        }
    EXPECT_EQ(scene.score()->Score, 140);
    EXPECT_EQ(scene.score()->txtScore->text(), "140");
    EXPECT_EQ(scene.play()->MoveCount, 6);
    EXPECT_EQ(scene.IdIn(0), 12);
    EXPECT_EQ(scene.IdIn(1), 3);
    const std::shared_ptr<PreviousSessionData> kept = GameBoardGenerator::Existing()->previousSessionData;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->currentMode, GameMode::CLASSIC);
    EXPECT_EQ(kept->shapeInfo, "12,3,-1");

    // Left again without a drop: the record is still there, the next game goes on with it.
    scene.LeaveGame();
    scene.StartGame();
    EXPECT_EQ(scene.score()->Score, 140);
    EXPECT_TRUE(scene.Cell(0, 0)->isFilled);
}

TEST(SaveRecord, EachModeKeepsAndResumesItsOwnRecord) {
    PlayScene scene;
    // The points also choose the marked row: 10, 20 and 30 fill column 0 of rows 1, 2 and 3. A
    // record loaded for the wrong mode therefore shows in the score and on the board.
    const std::vector<std::pair<GameMode, int>> games{
        {GameMode::CLASSIC, 10}, {GameMode::ADVANCE, 20}, {GameMode::BLAST, 30}};
    for (auto [mode, points] : games) {
        ModeScope scope(mode);
        scene.StartGame();
        scene.score()->SetScore(points);
        scene.Cell(points / 10, 0)->SetBlockImage(4, 1);
        scene.progress()->SaveGame();
        scene.LeaveGame();
    }
    for (auto [mode, points] : games) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(scene.Stored(mode).c_str()));
        EXPECT_STREQ(doc.document_element().child_value("ModeName"), GameModeName(mode));
    }
    // Resuming one mode leaves the others' records untouched.
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        // Resumed in reverse order of saving, so BLAST comes first and CLASSIC last, after the
        // other two have had their chance to disturb its record.
        ModeScope scope(it->first);
        const std::string classicBefore = scene.Stored(GameMode::CLASSIC);
        scene.StartGame();
        EXPECT_EQ(scene.score()->Score, it->second);
        EXPECT_TRUE(scene.Cell(it->second / 10, 0)->isFilled);
        EXPECT_FALSE(scene.Stored(it->first).empty());
        if (it->first != GameMode::CLASSIC) {
            EXPECT_EQ(scene.Stored(GameMode::CLASSIC), classicBefore);
        }
        scene.LeaveGame();
    }
}

TEST(SaveRecord, TutorialIsNeverSavedNorRead) {
    PlayScene scene;
    scene.StartGame();
    scene.score()->SetScore(70);
    scene.progress()->SaveGame();
    // The whole store is captured, not just one entry, so a tutorial save that wrote under any key
    // would be noticed.
    const auto before = scene.game.prefs().Snapshot();
    {
        ModeScope tutorial(GameMode::TUTORIAL);
        scene.progress()->SaveGame();
        EXPECT_EQ(scene.game.prefs().Snapshot(), before);
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressTUTORIAL"));
        // The classic record is in the store at this point, so null also shows that the tutorial
        // does not fall back on another mode's record.
        EXPECT_EQ(scene.progress()->GetPreviousSessionData(), nullptr);
    }
    // With the scope ended the same call finds the classic record again, which ties the null above
    // to the mode and not to a lost record.
    EXPECT_NE(scene.progress()->GetPreviousSessionData(), nullptr);
}

TEST(SaveRecord, ReadingTwiceGivesEqualIndependentRecordsAndLeavesTheStore) {
    PlayScene scene;
    scene.StartGame();
    SetUpExampleGame(scene);
    scene.progress()->SaveGame();
    const auto before = scene.game.prefs().Snapshot();
    auto first = scene.progress()->GetPreviousSessionData();
    auto second = scene.progress()->GetPreviousSessionData();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each read builds its own object, so changing one result cannot alter another.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->blockGridInfo, second->blockGridInfo);
    EXPECT_EQ(first->blockGridTypeInfo, second->blockGridTypeInfo);
    EXPECT_EQ(first->shapeInfo, second->shapeInfo);
    EXPECT_EQ(first->score, 140);
    EXPECT_EQ(first->movesCount, 6);
    EXPECT_EQ(first->blockGridInfo.size(), 9u);
    EXPECT_EQ(first->blockGridInfo[0], "4,4,-1,-1,-1,-1,-1,-1,-1");
    // What the record has no element for keeps its start value.
    EXPECT_EQ(first->coinsEarned, 0);
    EXPECT_TRUE(first->placedBombInfo.empty());
    // A classic record carries no time, so the field keeps this marker, and a reader can tell that
    // no countdown was saved.
    EXPECT_EQ(first->remainingTime, PreviousSessionData::NO_REMAINING_TIME);
    EXPECT_EQ(scene.game.prefs().Snapshot(), before);
}

}  // namespace
