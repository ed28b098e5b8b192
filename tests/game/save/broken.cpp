// Stored records that cannot be read, or only partly: the game never crashes, reads what it can
// and starts a clean game where it cannot, with the error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

// Stores game records with different kinds of damage and checks what the game makes of them: a
// clean start with an error in the log, a restored game, or no record at all. Record, kRows and
// kTail assemble the XML from pieces, so that a case can drop or spoil one element and leave the
// others as they are. The two table tests put each text under the classic mode's key, start a
// PlayScene on it and look at the parsed session data, the log, the board and the containers. The
// last test asks a GameProgressManager directly for the data it parses.
std::string Record(const std::string& body, const std::string& root = "GameProgress") {
    return "<" + root + ">" + body + "</" + root + ">";
}

// Block ids and colour types are parallel lists. The single short row fills cells (0, 0) and (0,
// 1) with id 5 and type 1, so those two cells show whether the board was restored.
const std::string kRows =
    "<BlockData><Row>5,5</Row></BlockData><BlockTypeData><Row>1,1</Row></BlockTypeData>";
// Score 40 and three moves are not zero, so a value that slips through from a refused record can
// be told from a clean start.
const std::string kTail =
    "<Score>40</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
    "<MovesCount>3</MovesCount>";

// rfind with start position 0 can match only at the beginning of a line, so an "E: " further
// inside a message doesn't count as an error.
bool HasError(const testkit::TestGame& game) {
    for (const auto& line : game.logLines())
        if (line.rfind("E: ", 0) == 0) return true;
    return false;
}

TEST(SaveBroken, UnreadableRecordsStartACleanGame) {
    struct Case {
        std::string name;
        std::string stored;
    };
    // In the "cut short" case 40 characters end inside the first closing tag: the root tag takes
    // 14 and the whole ModeName element 28, which makes 42. The cases without an element are
    // well-formed XML and fail only because something required is absent or unknown.
    std::vector<Case> cases{
        {"not XML", "this is not a saved game <<"},
        {"cut short", Record("<ModeName>CLASSIC</ModeName>" + kRows).substr(0, 40)},
        {"no root element", "   "},
        {"no ModeName", Record(kRows + "<ShapeInfo>3,4,7</ShapeInfo>" + kTail)},
        {"unknown ModeName", Record("<ModeName>ARCADE</ModeName>" + kRows + "<ShapeInfo>3,4,7</ShapeInfo>" + kTail)},
        {"numeric ModeName", Record("<ModeName>1</ModeName>" + kRows + "<ShapeInfo>3,4,7</ShapeInfo>" + kTail)},
        {"no ShapeInfo", Record("<ModeName>CLASSIC</ModeName>" + kRows + kTail)},
        {"no Score", Record("<ModeName>CLASSIC</ModeName>" + kRows +
                            "<ShapeInfo>3</ShapeInfo><TotalRescueDone>0</TotalRescueDone>"
                            "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>3</MovesCount>")},
        {"no MovesCount", Record("<ModeName>CLASSIC</ModeName>" + kRows +
                                 "<ShapeInfo>3</ShapeInfo><Score>4</Score><TotalRescueDone>0</TotalRescueDone>"
                                 "<TotalFreeRescueDone>0</TotalFreeRescueDone>")},
    };
    // Counts no game reaches: the next drop would overflow them.
    auto counts = [](const std::string& score, const std::string& moves) {
        // Both counts are passed as text, so that values which are no numbers can be written too.
        return Record("<ModeName>CLASSIC</ModeName>" + kRows + "<ShapeInfo>3,4,7</ShapeInfo><Score>" + score +
                      "</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
                      "<MovesCount>" + moves + "</MovesCount>");
    };
    // Each case spoils one count and keeps the other at a valid 40 or 3, so one bad count alone
    // must be enough to refuse the whole record.
    cases.insert(cases.end(), {{"score at the int limit", counts("2147483647", "3")},
                               {"negative score", counts("-5", "3")},
                               {"move count at the int limit", counts("40", "2147483647")},
                               {"negative move count", counts("40", "-1")},
                               {"score not a number", counts("lots", "3")},
                               {"move count not a number", counts("40", "x")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene scene({.prefs = {{"GameProgressCLASSIC", c.stored}}});
        scene.StartGame();
        ASSERT_NE(scene.play(), nullptr);
        // Null means the record was refused as a whole, not restored in part.
        EXPECT_EQ(GameBoardGenerator::Existing()->previousSessionData, nullptr);
        EXPECT_TRUE(HasError(scene.game));
        EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));  // deleted by the start
        // Most of the records carry kRows, which would have filled this cell had the board been
        // taken from them.
        EXPECT_FALSE(scene.Cell(0, 0)->isFilled);
        EXPECT_EQ(scene.score()->Score, 0);
        EXPECT_EQ(scene.play()->MoveCount, 0);
        // IdIn gives -1 for an empty container; a clean game deals into all three.
        for (int i = 0; i < 3; ++i) EXPECT_NE(scene.IdIn(i), -1) << "container " << i;
    }
}

TEST(SaveBroken, ReadableRecordsReadLeniently) {
    struct Case {
        std::string name;
        std::string stored;
        int score;
        bool boardFilled;           // cells (0,0) and (0,1) restored
        std::vector<int> shapes;    // ids in the containers after the start; -1 any new shape
        bool logsError;
    };
    const std::string head = "<ModeName>CLASSIC</ModeName>";
    // An entry of -1 in the stored ShapeInfo leaves that container empty. In "3,x,-1" only the
    // piece x is lost and the 3 is still restored; in "3,4,7,12" the fourth id has no container.
    // Both cases load but log an error, while the first three log none.
    const std::vector<Case> cases{
        {"other root name and extra elements",
         Record(head + "<Extra>1</Extra>" + kRows + "<ShapeInfo>3,4,-1</ShapeInfo>" + kTail, "Saved"), 40, true,
         {3, 4, -1}, false},
        {"laid out with other white space",
         "\n\t<R>\n" + head + "\n\n" + kRows + "  <ShapeInfo>3,4,-1</ShapeInfo>\n" + kTail + "</R>\n", 40, true,
         {3, 4, -1}, false},
        {"no board rows leave the cells empty",
         Record(head + "<ShapeInfo>3,4,-1</ShapeInfo>" + kTail), 40,
         false, {3, 4, -1}, false},
        {"a shape piece that is not a whole number",
         Record(head + kRows + "<ShapeInfo>3,x,-1</ShapeInfo>" + kTail), 40, true, {3, -1, -1}, true},
        {"more shapes than containers",
         Record(head + kRows + "<ShapeInfo>3,4,7,12</ShapeInfo>" + kTail), 40, true, {3, 4, 7}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene scene({.prefs = {{"GameProgressCLASSIC", c.stored}}});
        scene.StartGame();
        ASSERT_NE(scene.play(), nullptr);
        EXPECT_NE(GameBoardGenerator::Existing()->previousSessionData, nullptr);
        EXPECT_EQ(HasError(scene.game), c.logsError);
        EXPECT_EQ(scene.score()->Score, c.score);
        EXPECT_EQ(scene.Cell(0, 0)->isFilled, c.boardFilled);
        EXPECT_EQ(scene.Cell(0, 1)->isFilled, c.boardFilled);
        // A record that could be read, even in part, must stay in the store byte for byte after
        // the start; only refused ones are deleted.
        EXPECT_EQ(scene.game.prefs().GetString("GameProgressCLASSIC"), c.stored) << "kept as it was read";
        // Whatever could not be put back, the containers still hold shapes to play.
        int held = 0;
        // Where -1 is expected the id isn't compared, but a shape found there still counts as
        // held. At least one container must have something to play.
        for (int i = 0; i < 3; ++i) {
            held += scene.IdIn(i) != -1;
            if (c.shapes[i] != -1) {
                EXPECT_EQ(scene.IdIn(i), c.shapes[i]) << "container " << i;
            }
        }
        EXPECT_GT(held, 0);
    }
}

TEST(SaveBroken, EmptyStoredStringIsNoRecordAndNoError) {
    PlayScene scene({.prefs = {{"GameProgressCLASSIC", std::string()}}});
    scene.StartGame();
    EXPECT_EQ(GameBoardGenerator::Existing()->previousSessionData, nullptr);
    EXPECT_FALSE(HasError(scene.game));
}

}  // namespace

namespace {

TEST(SaveBroken, MissingBoardListReadsEmptyWhileTheOtherIsKept) {
    using namespace play_scene;
    // The root name is arbitrary, the BlockData list is absent, and the type rows have different
    // lengths, none of which may stop the parser.
    const std::string stored =
        "<G><ModeName>TIMED</ModeName><BlockTypeData><Row>1,2</Row><Row>3</Row></BlockTypeData>"
        "<ShapeInfo>5,-1</ShapeInfo><Score>12</Score><TotalRescueDone>2</TotalRescueDone>"
        "<TotalFreeRescueDone>1</TotalFreeRescueDone><MovesCount>9</MovesCount></G>";
    testkit::TestGame game({.prefs = {{"GameProgressCLASSIC", stored}}, .scene = ""});
    GameProgressManager* progress = CreateObject("Board")->AddComponent<GameProgressManager>();
    // The data is read straight from the manager without starting a game, so it is seen before a
    // board or spawner has used it.
    const auto data = progress->GetPreviousSessionData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->currentMode, GameMode::TIMED);  // the key chose the record, not its mode
    EXPECT_TRUE(data->blockGridInfo.empty());
    // Rows stay as unsplit text at this stage, so "1,2" and "3" come back with their different
    // lengths; the shape list "5,-1" is kept as text in the same way.
    EXPECT_EQ(data->blockGridTypeInfo, (std::vector<std::string>{"1,2", "3"}));
    EXPECT_EQ(data->shapeInfo, "5,-1");
    EXPECT_EQ(data->score, 12);
    EXPECT_EQ(data->totalRescueDone, 2);
    EXPECT_EQ(data->totalFreeRescueDone, 1);
    EXPECT_EQ(data->movesCount, 9);
}

}  // namespace
