// The test for a possible move, the end of a game and the rescue operations.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "tests/game/fixtures/rules_fixture.h"

namespace rules_test {
namespace {

// Drives a whole play screen through the check for remaining moves and what follows from it. Each
// board is set up first, then a drop, a resumed record or a direct call triggers the check. A
// shape that fits nowhere is dimmed; when no shape fits, a timed ending runs up to the game-over
// screen. Delays are checked by stepping 60 frames per second, so each step counts on those before
// it.
const char* kSaveKey = "GameProgressCLASSIC";

// Reads the alpha of the first block only, as a sample for the whole shape. The shape must have at
// least one block.
float ShapeAlpha(ShapeInfo* shape) {
    return shape->ShapeBlocks.front().block->GetComponent<Image>()->color().a;
}

// Every third diagonal filled: no row, column or area is ever complete, and no 3 x 3 square is
// free anywhere.
void FillDiagonals(PlayScreen& s) {
    // Three neighbouring columns give three different remainders of r + c, so each row of a 3 x 3
    // square holds one filled cell. A row of nine holds three, which leaves room for a single
    // without a clear.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 3 == 0) s.Fill({{r, c}});
}

TEST(RulesMoves, ShapesThatFitNowhereAreDimmedAndTheGameGoesOn) {
    PlayScreen s;
    // The list names the columns left open, so (5, 6) is the one free cell: enough for the single,
    // too little for the domino or the line of three.
    for (int r = 0; r < 9; ++r) s.FillRow(r, r == 5 ? std::vector<int>{6} : std::vector<int>{});
    s.SetShapes({kDomino, kSingle, kLine3});
    ForgetSounds(s);
    s.spawner()->CheckOnBoardShapeStatus();
    EXPECT_FALSE(s.ShapeIn(0)->canPlace);
    EXPECT_TRUE(s.ShapeIn(1)->canPlace);
    EXPECT_FALSE(s.ShapeIn(2)->canPlace);
    EXPECT_FLOAT_EQ(ShapeAlpha(s.ShapeIn(0)), GamePlay::UNPLACEABLE_SHAPE_ALPHA);
    EXPECT_FLOAT_EQ(ShapeAlpha(s.ShapeIn(1)), 1.0f);
    EXPECT_FLOAT_EQ(ShapeAlpha(s.ShapeIn(2)), 0.3f);
    EXPECT_FALSE(Played(s, &game::AudioManager::gameOverSound));
    EXPECT_FALSE(s.play()->isRescueOnScreen);

    // A dimmed shape can still be picked up; it simply finds no place.
    s.PickUp(0);
    EXPECT_EQ(s.play()->currentShape.get(), s.ShapeIn(0));
    s.DragOver(5, 5);
    EXPECT_TRUE(s.play()->highlightingBlocks.empty());
    s.Release();

    // Emptying cells makes the domino fit again at full opacity.
    s.Cell(5, 7)->BreakBlock();
    s.spawner()->CheckOnBoardShapeStatus();
    EXPECT_TRUE(s.ShapeIn(0)->canPlace);
    EXPECT_FLOAT_EQ(ShapeAlpha(s.ShapeIn(0)), 1.0f);
}

TEST(RulesMoves, AShapeReachingPastTheEdgeDoesNotFitThere) {
    PlayScreen s;
    s.SetShapes({kLine5, kColumn3, 0});
    ShapeInfo* line = s.ShapeIn(0);
    ShapeInfo* column = s.ShapeIn(1);
    struct Case { ShapeInfo* shape; int row, column; bool fits; };
    // The cell is where the first block would lie. From column 4 the line of five ends on column
    // 8; from 5 it would need column 9. The column of three likewise ends on row 8 from row 6.
    for (const Case& c : std::vector<Case>{{line, 0, 4, true}, {line, 0, 5, false}, {line, 8, 4, true},
                                           {column, 6, 0, true}, {column, 7, 0, false}, {column, 7, 8, false}})
        EXPECT_EQ(s.play()->CheckShapeCanPlace(s.Cell(c.row, c.column), c.shape), c.fits)
            << c.row << "," << c.column;
    EXPECT_TRUE(s.play()->CheckShapeCanPlace(s.Cell(0, 0), nullptr)) << "no shape fits everywhere";
}

TEST(RulesMoves, LastDropWithoutAMoveEndsTheGameOnTime) {
    PlayScreen s;
    FillDiagonals(s);
    s.SetShapes({kSingle, kSquare3, 0});
    // The planted record makes its deletion visible; without it the last HasKey check would pass
    // even if nothing was deleted.
    s.game().prefs().SetString(kSaveKey, "<stale/>");
    ForgetSounds(s);

    s.Drop(0, 0, 1);  // clears nothing; the 3 x 3 square fits nowhere
    EXPECT_EQ(s.score()->Score, 1) << "the drop's points are added";
    EXPECT_TRUE(Played(s, &game::AudioManager::gameOverSound));
    EXPECT_TRUE(s.play()->isRescueOnScreen);
    EXPECT_FALSE(game::InputManager::isTouchAvailable);
    Image* filled = s.Cell(0, 0)->blockImage.get();
    Image* empty = s.Cell(0, 2)->blockImage.get();

    // 29 frames are about 0.48 s and 31 about 0.52 s, so the two steps bracket the start at 0.5 s.
    s.game().StepFrames(29);  // 0.5 s after the drop the board starts greying
    EXPECT_EQ(filled->color(), Color::white());
    s.game().StepFrames(2);
    EXPECT_LT(filled->color().r, 1.0f);
    EXPECT_EQ(filled->sprite(), s.spawner()->blockTypeSprites[GamePlay::GREY_SPRITE]) << "a greyed cell is a grey block";
    s.game().StepSeconds(1.5);
    const float grey = GamePlay::GREY_LEVEL;
    EXPECT_EQ(filled->color(), (Color{grey, grey, grey, 1}));
    EXPECT_EQ(empty->color().a, 0.0f) << "empty cells stay as they were";

    // 2.25 s after the drop: record deleted, game-over screen open, touch back.
    s.game().StepFrames(135 - 31 - 90 - 1);
    // 2.25 s are 135 frames. 31 and then 90 have passed, so 13 more lead to frame 134, the last
    // one before the change.
    EXPECT_FALSE(s.gameOverScreen()->activeSelf());
    EXPECT_TRUE(s.game().prefs().HasKey(kSaveKey));
    s.game().StepFrames(1);
    EXPECT_TRUE(s.gameOverScreen()->activeSelf());
    EXPECT_FALSE(s.game().prefs().HasKey(kSaveKey));
    EXPECT_TRUE(game::InputManager::isTouchAvailable);
}

TEST(RulesMoves, AResumedBoardWithoutAMoveEndsAtOnce) {
    std::string record;
    {
        // The inner scope ends the first screen before the second is built, so only the record
        // string links the two.
        PlayScreen first;
        FillDiagonals(first);
        first.SetShapes({kSquare3, kSquare3, kSquare3});
        game::GameProgressManager::Instance()->SaveGame();
        record = first.game().prefs().GetString(kSaveKey);
    }
    ASSERT_FALSE(record.empty());

    PlayScreen s({{kSaveKey, record}});
    EXPECT_TRUE(Played(s, &game::AudioManager::gameOverSound));
    EXPECT_TRUE(s.play()->isRescueOnScreen);
    EXPECT_TRUE(s.Cell(0, 0)->isFilled);
    EXPECT_EQ(s.ShapeIn(0)->ShapeID, kSquare3);
    EXPECT_FALSE(s.ShapeIn(0)->canPlace);
    s.game().StepSeconds(game::GamePlayUI::END_GREY_DELAY + game::GamePlayUI::END_GAMEOVER_DELAY);
    EXPECT_TRUE(s.gameOverScreen()->activeSelf());
}

TEST(RulesMoves, RescueEmptiesTheMiddleRowsAndColumnsAndKeepsTheScore) {
    PlayScreen s;
    for (int r = 0; r < 9; ++r) s.FillRow(r);
    s.Cell(4, 4)->BreakBlock();
    s.score()->Score = 57;
    ForgetSounds(s);

    s.play()->OnRescueDone(true);
    EXPECT_EQ(s.play()->TotalFreeRescueDone, 1);
    EXPECT_EQ(s.play()->TotalRescueDone, 0);
    s.game().StepSeconds(0.45);
    EXPECT_EQ(s.FilledCount(), 80);
    s.game().StepSeconds(0.05);

    // Three rows and three columns hold 27 cells each and share 9: 27 + 27 - 9 = 45 are emptied,
    // and the four 3 x 3 corners remain.
    EXPECT_EQ(s.FilledCount(), 81 - 45);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(s.Cell(r, c)->isFilled, !(r >= 3 && r <= 5) && !(c >= 3 && c <= 5)) << r << "," << c;
    int effects = 0;
    for (GameObject* fx : s.actionPanel()->children()) effects += fx->activeSelf();
    // The hole made at (4, 4) lies among the 45 cleared cells, which leaves 44.
    EXPECT_EQ(effects, 44) << "effects on the filled cells only";
    EXPECT_TRUE(Played(s, &game::AudioManager::breakSound));
    EXPECT_FALSE(s.game().prefs().HasKey(kSaveKey));
    s.game().StepFrames(1);
    EXPECT_TRUE(s.game().prefs().HasKey(kSaveKey)) << "saved a frame later";
    s.game().StepSeconds(1);
    EXPECT_EQ(s.score()->Score, 57);
    EXPECT_FALSE(s.score()->scoreActionObj->activeSelf()) << "no popup";

    s.play()->OnRescueDone(false);
    EXPECT_EQ(s.play()->TotalRescueDone, 1);
}

TEST(RulesMoves, FreeRescuesFollowTheirLimit) {
    PlayScreen s;
    GamePlay* play = s.play();
    // -1 means no limit, so even 1000 rescues leave another one. With a limit of 2, counts 0 and 1
    // allow one more and 2 does not.
    play->MaxAllowedVideoWatchRescue = -1;
    play->TotalFreeRescueDone = 1000;
    EXPECT_TRUE(play->isFreeRescueAvailable());
    play->MaxAllowedVideoWatchRescue = 2;
    std::vector<bool> available;
    for (int done = 0; done < 3; ++done) {
        play->TotalFreeRescueDone = done;
        available.push_back(play->isFreeRescueAvailable());
    }
    EXPECT_EQ(available, (std::vector<bool>{true, true, false}));
}

TEST(RulesMoves, GivingUpTheRescueEndsTheGameUnderAFade) {
    PlayScreen s;
    s.game().prefs().SetString(kSaveKey, "<stale/>");
    ForgetSounds(s);
    s.play()->OnRescueDiscarded();
    EXPECT_TRUE(s.game().HasLog("I: GameOver Called.."));
    EXPECT_TRUE(game::StackManager::Instance()->loadingImage->gameObject()->activeSelf()) << "fading";
    // Frame 11 is just before the middle of the fade. The sound, the deletion and the new screen
    // must all have come by frame 12, 0.2 s in.
    s.game().StepFrames(11);
    EXPECT_FALSE(Played(s, &game::AudioManager::gainScoreSound));
    EXPECT_FALSE(s.gameOverScreen()->activeSelf());
    s.game().StepFrames(1);  // half the fade
    EXPECT_TRUE(Played(s, &game::AudioManager::gainScoreSound));
    EXPECT_FALSE(s.game().prefs().HasKey(kSaveKey));
    EXPECT_TRUE(s.gameOverScreen()->activeSelf());
}

}  // namespace
}  // namespace rules_test
