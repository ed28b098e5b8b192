// The board cell: its looks, its data and its counter.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/world/Physics2D.h"
#include "tests/game/fixtures/board_fixture.h"

namespace {

using namespace g1test;

// A cell has two image layers: the base on its own object and the fill on a child. They are shown
// and faded separately, so the tests check them apart.
Image* BaseOf(Block* cell) { return cell->gameObject()->GetComponent<Image>(); }
GameObject* FillOf(Block* cell) { return cell->blockImage->gameObject(); }

// A new cell is empty: -1 stands for "no block" in both blockID and blockType, and neither layer
// depends on a placed block to exist.
TEST(BoardBlock, TemplateStructure) {
    MiniPlayScreen screen;
    Block* cell = screen.Cell(0, 0);
    GameObject* root = cell->gameObject();
    EXPECT_EQ(root->size(), (Vector2{78, 78}));
    ASSERT_NE(BaseOf(cell), nullptr);
    EXPECT_EQ(BaseOf(cell)->sprite(), nullptr);
    ASSERT_NE(root->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(root->GetComponent<BoxCollider2D>()->size, (Vector2{78, 78}));
    ASSERT_GT(root->childCount(), 0);
    // The fill must be the first child, and blockImage must point at the image on it.
    EXPECT_EQ(cell->blockImage.get(), root->GetChild(0)->GetComponent<Image>());
    EXPECT_EQ(FillOf(cell)->size(), (Vector2{78, 78}));
    EXPECT_FALSE(cell->blockImage->raycastTarget());
    EXPECT_EQ(FillOf(cell)->childCount(), 0);  // no counter label in CLASSIC
    EXPECT_EQ(cell->txtCounter.get(), nullptr);
    EXPECT_FALSE(cell->isFilled);
    EXPECT_EQ(cell->blockID, -1);
    EXPECT_EQ(cell->blockType, -1);
}

// Runs one action per row and checks look and data together. The id alone does not tell whether a
// cell is filled: a preview sets id 7 and type 2 but leaves isFilled false.
TEST(BoardBlock, LooksAndData) {
    MiniPlayScreen screen;
    const SpritePtr block = screen.blockSprite;
    struct Look { SpritePtr sprite; float alpha; int id; int type; bool filled; };
    struct Case {
        const char* name;
        bool startFilled;
        std::function<void(Block*)> act;
        Look expected;
    };
    // Two rows are easy to misread. Stopping a preview on a filled cell wipes its sprite, id and
    // type but leaves isFilled true. Converting sets id 9 and isFilled but adds no sprite and
    // leaves the type at -1.
    const std::vector<Case> table = {
        {"preview", false, [](Block* b) { b->SetHighlightImage(7, 2); }, {block, 0.6f, 7, 2, false}},
        {"stop preview", false,
         [](Block* b) { b->SetHighlightImage(7, 2); b->StopHighlighting(); }, {nullptr, 0, -1, -1, false}},
        {"stop preview keeps filled", true, [](Block* b) { b->StopHighlighting(); }, {nullptr, 0, -1, -1, true}},
        {"fill", false, [](Block* b) { b->SetBlockImage(4, 3); }, {block, 1, 4, 3, true}},
        {"fill over preview", false,
         [](Block* b) { b->SetHighlightImage(7, 2); b->SetBlockImage(7, 2); }, {block, 1, 7, 2, true}},
        {"convert keeps the look", false, [](Block* b) { b->ConvertToFilledBlock(9); }, {nullptr, 0, 9, -1, true}},
        {"break", true, [](Block* b) { b->BreakBlock(); }, {nullptr, 0, -1, -1, false}},
    };
    int row = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Each case gets its own row in column 0, so no case sees what another left behind.
        Block* cell = screen.Cell(row++, 0);
        // Id 1 and type 0 differ from the empty value -1, so a reset that did not happen would
        // show.
        if (c.startFilled) cell->SetBlockImage(1, 0);
        FillOf(cell)->SetLocalScale({0.5f, 0.5f, 0.5f});
        c.act(cell);
        EXPECT_EQ(cell->blockImage->sprite(), c.expected.sprite);
        EXPECT_FLOAT_EQ(cell->blockImage->color().a, c.expected.alpha);
        // Hiding and previewing work through alpha; red stays at 1 in all cases, even where alpha
        // is 0.
        EXPECT_FLOAT_EQ(cell->blockImage->color().r, 1);
        EXPECT_EQ(cell->blockID, c.expected.id);
        EXPECT_EQ(cell->blockType, c.expected.type);
        EXPECT_EQ(cell->isFilled, c.expected.filled);
    }
}

// A scale of one half serves as a marker: it survives where the action leaves the scale alone and
// turns to one where the action resets it.
TEST(BoardBlock, ScaleIsResetByTheLooksButNotByBreakOrConvert) {
    MiniPlayScreen screen;
    const Vector3 half{0.5f, 0.5f, 0.5f};
    const std::vector<std::pair<std::function<void(Block*)>, Vector3>> table = {
        {[](Block* b) { b->SetHighlightImage(1, 0); }, Vector3::one()},
        {[](Block* b) { b->StopHighlighting(); }, Vector3::one()},
        {[](Block* b) { b->SetBlockImage(1, 0); }, Vector3::one()},
        {[](Block* b) { b->BreakBlock(); }, half},
        {[](Block* b) { b->ConvertToFilledBlock(1); }, half},
    };
    int row = 0;
    for (const auto& [act, expected] : table) {
        Block* cell = screen.Cell(row++, 1);
        FillOf(cell)->SetLocalScale(half);
        act(cell);
        // The row was already advanced when the cell was fetched, hence the minus one in the
        // message.
        EXPECT_EQ(FillOf(cell)->localScale(), expected) << "row " << row - 1;
    }
}

// Breaking resets the fill's position, although it leaves the scale as it was.
TEST(BoardBlock, BreakRecentresTheFillImage) {
    MiniPlayScreen screen;
    Block* cell = screen.Cell(2, 2);
    cell->SetBlockImage(3, 1);
    FillOf(cell)->SetLocalPosition({5, -7, 0});
    cell->BreakBlock();
    EXPECT_EQ(FillOf(cell)->localPosition(), Vector3::zero());
}

// Follows one clear along its timeline: the data goes at once, the fill fades by 0.3 s and
// finishes shrinking by 0.35 s, and the base starts to fade in after 0.3 s. The steps below add
// up, so changing one shifts all later checks.
TEST(BoardBlock, ClearEmptiesTheDataAtOnceAndTheLooksOverTime) {
    MiniPlayScreen screen;
    Block* cell = screen.Cell(4, 4);
    cell->SetBlockImage(12, 3);
    cell->ClearBlock();
    // Empty in the data while the block is still visibly there.
    EXPECT_FALSE(cell->isFilled);
    // No frame has been stepped since the call, so code reading the board in the same frame
    // already finds the cell free.
    EXPECT_EQ(cell->blockID, -1);
    EXPECT_EQ(cell->blockType, -1);
    EXPECT_EQ(BaseOf(cell)->color(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(cell->blockImage->sprite(), screen.blockSprite);

    screen.game().StepSeconds(0.2);
    // Halfway through, only the bounds are checked, so the test does not depend on the exact
    // easing curve.
    const float midScale = FillOf(cell)->localScale().x;
    EXPECT_GT(midScale, 0);
    EXPECT_LT(midScale, 1);
    EXPECT_GT(cell->blockImage->color().a, 0);
    EXPECT_FLOAT_EQ(BaseOf(cell)->color().a, 0);  // its fade-in waits 0.3 s

    screen.game().StepSeconds(0.1);  // 0.3 s: the fill image has faded out
    EXPECT_NEAR(cell->blockImage->color().a, 0, 1e-4);
    // The sprite outlasts the fade: it is removed when the shrinking ends, 0.05 s later.
    EXPECT_EQ(cell->blockImage->sprite(), screen.blockSprite);

    screen.game().StepSeconds(0.05);  // 0.35 s: shrunk, then put back empty at full size
    EXPECT_EQ(FillOf(cell)->localScale(), Vector3::one());
    EXPECT_EQ(cell->blockImage->sprite(), nullptr);
    // The base has had only about 0.05 s of its fade-in by now, so it cannot be fully visible yet.
    EXPECT_LT(BaseOf(cell)->color().a, 1);

    screen.game().StepSeconds(0.3);  // 0.65 s: the base image is back
    EXPECT_NEAR(BaseOf(cell)->color().a, 1, 1e-4);
}

// The new block arrives at 0.1 s, in the middle of the clear. The checks run at 0.6 s, past the
// 0.35 s mark where an undisturbed clear removes the sprite, so a leftover animation would show as
// a lost sprite, alpha or scale.
TEST(BoardBlock, ACellFilledDuringItsClearKeepsItsBlock) {
    MiniPlayScreen screen;
    Block* cell = screen.Cell(4, 5);
    cell->SetBlockImage(12, 3);
    cell->ClearBlock();
    screen.game().StepSeconds(0.1);
    cell->SetBlockImage(8, 1);
    screen.game().StepSeconds(0.5);
    EXPECT_EQ(cell->blockImage->sprite(), screen.blockSprite);
    EXPECT_FLOAT_EQ(cell->blockImage->color().a, 1);
    EXPECT_EQ(FillOf(cell)->localScale(), Vector3::one());
    EXPECT_TRUE(cell->isFilled);
}

// CLASSIC cells have no counter label, and there both ways of emptying a cell leave bombCounter
// and isBomb as they were. The counter modes below reset them.
TEST(BoardBlock, ClassicLeavesTheCounterFieldsAlone) {
    MiniPlayScreen screen;
    for (auto clear : {&Block::ClearBlock, &Block::BreakBlock}) {
        // Both rounds use the same cell, so the block and the counter fields are set again each
        // time.
        Block* cell = screen.Cell(0, 8);
        cell->SetBlockImage(1, 0);
        cell->bombCounter = 3;
        cell->isBomb = true;
        (cell->*clear)();
        EXPECT_EQ(cell->bombCounter, 3);
        EXPECT_TRUE(cell->isBomb);
    }
}

// The parameter is the game mode; each test below runs once per mode listed at the end.
class BoardBlockCounter : public ::testing::TestWithParam<GameMode> {};

TEST_P(BoardBlockCounter, CounterCellsCountDownAndEndTheGameAtZero) {
    // The mode has to be set before the screen is built, because the cells get their counter label
    // only in these modes.
    ModeScope mode(GetParam());
    MiniPlayScreen screen;
    Block* cell = screen.Cell(3, 3);
    Text* label = cell->txtCounter.get();
    ASSERT_NE(label, nullptr);
    // As a child of the fill, the label moves and scales along with it.
    EXPECT_EQ(label->gameObject()->parent(), FillOf(cell));
    EXPECT_FALSE(label->gameObject()->activeSelf());

    // Starting at 1 means a single decrease reaches zero.
    cell->SetCounter(1);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "1");
    EXPECT_EQ(cell->bombCounter, 1);
    EXPECT_FALSE(screen.play()->isRescueOnScreen);

    cell->DecreaseCounter();
    EXPECT_EQ(label->text(), "0");
    EXPECT_TRUE(screen.play()->isRescueOnScreen);  // the end sequence has started

    // Cleared by hand so that the next decrease can be seen to leave it alone. Only the step from
    // 1 to 0 starts the end sequence; going on to -1 does not, and the counter is not held at
    // zero.
    screen.play()->isRescueOnScreen = false;
    cell->DecreaseCounter();
    EXPECT_EQ(label->text(), "-1");
    EXPECT_EQ(cell->bombCounter, -1);
    EXPECT_FALSE(screen.play()->isRescueOnScreen);
}

// Both ways of emptying a cell drop the counter within the call: no frame is stepped before the
// checks. The label is blanked as well as hidden, so showing it again cannot bring back the old
// "4".
TEST_P(BoardBlockCounter, ClearingRemovesTheCounter) {
    ModeScope mode(GetParam());
    MiniPlayScreen screen;
    int column = 0;
    for (auto clear : {&Block::ClearBlock, &Block::BreakBlock}) {
        Block* cell = screen.Cell(5, column++);
        cell->SetBlockImage(1, 0);
        cell->SetCounter(4);
        cell->isBomb = true;
        (cell->*clear)();
        EXPECT_EQ(cell->bombCounter, 0);
        EXPECT_FALSE(cell->isBomb);
        EXPECT_EQ(cell->txtCounter->text(), "");
        EXPECT_FALSE(cell->txtCounter->gameObject()->activeSelf());
    }
}

// The mode name becomes part of the test name, so it must be unique and made only of characters
// that googletest accepts there.
INSTANTIATE_TEST_SUITE_P(CounterModes, BoardBlockCounter, ::testing::Values(GameMode::BLAST, GameMode::CHALLENGE),
                         [](const auto& info) { return std::string(game::GameModeName(info.param)); });

}  // namespace
