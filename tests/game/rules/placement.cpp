// Picking up, dragging, dropping and returning shapes.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/game/fixtures/rules_fixture.h"

namespace rules_test {
namespace {


// Follows a shape from the press to its place on the board or back to its container. A press makes
// it the current shape, a drag previews it on the cells below, and the release fills those cells
// or, with no preview, sends the shape home. The release therefore depends on what the last drag
// left in highlightingBlocks. An accepted drop also records the board as it was before, counts a
// move and adds points, while a refused one must leave all of that alone.
TEST(RulesPlacement, DropFillsTheCellsWithTheShapeAndSnapshotsTheBoardBefore) {
    PlayScreen s;
    ASSERT_EQ(s.play()->blockGrid.size(), 81u);
    s.SetShapes({kLine3, kSquare2, kSingle});
    s.Fill({{8, 8}});
    ForgetSounds(s);

    s.PickUp(0);
    ShapeInfo* held = s.play()->currentShape.get();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(s.play()->highlightingBlocks.empty());
    const float size = GameBoardGenerator::Instance()->BlockSize;
    EXPECT_EQ(held->gameObject()->localScale(), (Vector3{size, size, size}));
    EXPECT_TRUE(Played(s, &game::AudioManager::pickSound));

    s.DragOver(4, 2);
    ASSERT_EQ(s.play()->highlightingBlocks.size(), 3u);
    for (int c = 2; c < 5; ++c) {
        // The preview already writes the shape's ID into the cell, so blockID alone does not tell
        // that a cell is taken; isFilled does.
        EXPECT_EQ(s.Cell(4, c)->blockID, kLine3);
        EXPECT_FALSE(s.Cell(4, c)->isFilled);
        EXPECT_FLOAT_EQ(s.Cell(4, c)->blockImage->color().a, 0.6f);
    }
    // Read before the release, because the drop ends the hold and the shape leaves its container.
    const Vector3 heldAt = held->gameObject()->worldPosition();
    s.Release();
    EXPECT_TRUE(Played(s, &game::AudioManager::dropSound));

    for (int c = 2; c < 5; ++c) {
        Block* cell = s.Cell(4, c);
        EXPECT_TRUE(cell->isFilled);
        EXPECT_EQ(cell->blockID, kLine3);
        EXPECT_EQ(cell->blockType, 1);
        EXPECT_EQ(cell->blockImage->sprite(), BlockSprite());
    }
    EXPECT_EQ(s.play()->currentShape.get(), nullptr);
    EXPECT_EQ(s.ShapeIn(0)->ShapeID, kSquare2) << "the rest are packed to the front";
    EXPECT_EQ(s.play()->MoveCount, 1);
    EXPECT_EQ(s.play()->posTouchUpShape, heldAt);
    EXPECT_EQ(s.score()->Score, 3);
    EXPECT_FALSE(InputManagerLatch());

    // Snapshot taken before the cells changed.
    const auto& board = s.play()->gameStateData.boardState;
    ASSERT_EQ(board.size(), 81u);
    // The snapshot is stored row by row: (4, 2) is at 4 * 9 + 2 = 38. Its ID is -1 although the
    // preview had put kLine3 there, so the preview must not leak into the snapshot.
    EXPECT_FALSE(board[4 * 9 + 2].isFilled);
    EXPECT_EQ(board[4 * 9 + 2].blockId, -1);
    EXPECT_TRUE(board[8 * 9 + 8].isFilled);
    EXPECT_EQ(s.play()->undoCount, 1);
    EXPECT_EQ(s.play()->gameStateData.score, 0);
}

// The shape goes back over CONTAINER_SHAPE_COMEBACK_TIME, untouchable until it is there.
void ExpectReturned(PlayScreen& s, int container, ShapeInfo* shape) {
    // This Image is what takes the touch. It stays off during the way back so that a shape in
    // motion cannot be picked up.
    Image* grab = shape->gameObject()->GetComponent<Image>();
    EXPECT_EQ(s.play()->currentShape.get(), nullptr);
    EXPECT_FALSE(grab->raycastTarget());
    s.game().StepSeconds(game::Const::CONTAINER_SHAPE_COMEBACK_TIME);
    EXPECT_EQ(shape->gameObject()->parent(), s.Container(container));
    EXPECT_EQ(shape->gameObject()->localPosition(), Vector3::zero());
    const float scale = game::Const::CONTAINER_SHAPE_SCALE;
    EXPECT_EQ(shape->gameObject()->localScale(), (Vector3{scale, scale, scale}));
    EXPECT_TRUE(grab->raycastTarget());
    // The blocks are shrunk to 0.85 while the shape is held and must be back at full size.
    for (const auto& b : shape->ShapeBlocks) EXPECT_EQ(b.block->localScale(), Vector3::one());
}

// The row and column are where the first block hovers, and filled lists the cells taken
// beforehand. A line of three at column 7 would need columns 7, 8 and 9, one too many.
struct MisfitCase {
    const char* name;
    int row, column;
    std::vector<std::pair<int, int>> filled;
};

TEST(RulesPlacement, ReleaseWhereTheShapeDoesNotFitReturnsItAndChangesNothing) {
    const std::vector<MisfitCase> cases = {
        {"one block past the last column", 4, 7, {}},
        {"one block over a filled cell", 4, 2, {{4, 3}}},
    };
    for (const MisfitCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScreen s;
        s.SetShapes({kLine3, kSingle, kSingle});
        s.Fill(c.filled);
        ShapeInfo* shape = s.ShapeIn(0);
        s.PickUp(0);
        s.DragOver(c.row, c.column);
        EXPECT_TRUE(s.play()->highlightingBlocks.empty());
        s.Release();
        // Only the cells filled by the case itself may be left, so a partly placed shape would
        // show up here.
        EXPECT_EQ(s.FilledCount(), static_cast<int>(c.filled.size()));
        EXPECT_EQ(s.play()->MoveCount, 0);
        EXPECT_EQ(s.score()->Score, 0);
        EXPECT_TRUE(s.play()->gameStateData.boardState.empty()) << "no snapshot";
        ExpectReturned(s, 0, shape);
    }
}

TEST(RulesPlacement, PressAndReleaseWithoutDragReturnsTheShape) {
    PlayScreen s;
    s.SetShapes({kSquare2, kSingle, kSingle});
    ShapeInfo* shape = s.ShapeIn(0);
    s.PickUp(0);
    EXPECT_NE(shape->gameObject()->localPosition(), Vector3::zero()) << "lifted above the finger";
    for (const auto& b : shape->ShapeBlocks) EXPECT_FLOAT_EQ(b.block->localScale().x, 0.85f);
    s.Release();
    EXPECT_EQ(s.FilledCount(), 0);
    ExpectReturned(s, 0, shape);
}

TEST(RulesPlacement, LeavingTheBoardDropsThePreviewSoTheReleaseReturns) {
    PlayScreen s;
    s.SetShapes({kSquare2, kSingle, kSingle});
    ShapeInfo* shape = s.ShapeIn(0);
    s.PickUp(0);
    s.DragOver(0, 0);
    s.DragOver(2, 3);  // one preview at a time
    int previewed = 0;
    // The board has no filled cells, so a type other than -1 can only come from a preview. Had the
    // one at (0, 0) stayed, the count would be 8 instead of 4.
    for (const auto& cell : s.play()->blockGrid) previewed += cell->blockType != -1;
    EXPECT_EQ(previewed, 4);
    EXPECT_EQ(s.Cell(0, 0)->blockType, -1);
    EXPECT_EQ(s.Cell(2, 3)->blockID, kSquare2);

    s.DragFirstBlockTo({0, 600});  // above the board
    EXPECT_TRUE(s.play()->highlightingBlocks.empty());
    for (const auto& cell : s.play()->blockGrid) {
        EXPECT_EQ(cell->blockType, -1);
        EXPECT_EQ(cell->blockImage->sprite(), nullptr);
    }
    s.Release();
    EXPECT_EQ(s.FilledCount(), 0);
    EXPECT_EQ(s.play()->MoveCount, 0);
    ExpectReturned(s, 0, shape);
}

TEST(RulesPlacement, OnlyOnePointerHoldsAShapeButEitherMovesAndEndsTheHold) {
    PlayScreen s;
    s.SetShapes({kSingle, kDomino, kSingle});
    ShapeInfo* first = s.ShapeIn(0);
    ShapeInfo* second = s.ShapeIn(1);
    s.PickUp(0, 0);
    // The second argument is the pointer. Pointer 0 already holds a shape, so this press must not
    // replace it.
    s.PickUp(1, 1);  // second finger on another shape
    EXPECT_EQ(s.play()->currentShape.get(), first);
    EXPECT_EQ(second->gameObject()->localPosition(), Vector3::zero()) << "not picked up";

    s.DragOver(5, 5, 1);  // the second finger's drag moves the held shape
    EXPECT_EQ(s.Cell(5, 5)->blockID, kSingle);
    s.Release(1);
    EXPECT_TRUE(s.Cell(5, 5)->isFilled);
    EXPECT_EQ(s.play()->MoveCount, 1);
    EXPECT_FALSE(InputManagerLatch());

    // The wait lets the packing finish; otherwise its slide would look like a move caused by the
    // first finger.
    s.game().StepSeconds(0.5);  // the other shapes are packed to the front
    const Vector3 secondAt = second->gameObject()->worldPosition();
    s.game().PointerMove(0, {0, 0});  // the first finger now moves nothing
    // Pointer 0 is still down from its first press. Its late release finds no held shape and must
    // not count a second move.
    s.game().PointerUp(0, {0, 0});
    EXPECT_EQ(second->gameObject()->worldPosition(), secondAt);
    EXPECT_EQ(s.play()->MoveCount, 1);
}

TEST(RulesPlacement, ReleaseAfterPressingSomethingElseOnlyClearsTheLatch) {
    PlayScreen s;
    s.SetShapes({kSingle, kSingle, kSingle});
    // A touch-receiving panel with a child but no shape on it, on the play screen.
    GameObject* panel = CreateObject("Panel", s.play()->gameObject());
    panel->SetSize({200, 100});
    panel->SetLocalPosition({0, -600, 0});
    panel->AddComponent<Image>();
    CreateObject("Label", panel);
    const Vector2 at = s.CanvasOf(panel);
    s.game().PointerDown(0, at);
    // The latch is set by a press on anything that takes touches, not just on a shape. If the
    // release did not clear it, later presses could be shut out, which the drop at the end checks.
    EXPECT_TRUE(InputManagerLatch());
    EXPECT_EQ(s.play()->currentShape.get(), nullptr);
    s.game().PointerMove(0, {at.x, at.y + 300});
    s.game().PointerUp(0, {at.x, at.y + 300});
    EXPECT_FALSE(InputManagerLatch());
    EXPECT_EQ(s.FilledCount(), 0);
    s.Drop(0, 0, 0);
    EXPECT_TRUE(s.Cell(0, 0)->isFilled) << "the next press picks up a shape";
}

}  // namespace
}  // namespace rules_test
