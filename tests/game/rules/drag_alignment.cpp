// Where a held shape sits: lifted above the finger, and, while the preview shows, with every block
// on the cell it would fill; also for the shapes whose first block is not in their first column.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/ShapeCatalogue.h"
#include "engine/anim/Easing.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "shapes/ShapeBlock.h"
#include "shapes/ShapeBlockList.h"

namespace rules_test {
namespace {

TEST(HeldShape, FloatsTheLiftAboveTheFingerWhereverNoPreviewShows) {
    PlayScreen s;
    s.SetShapes({kSquare2, 0, 0});
    ShapeInfo* shape = s.ShapeIn(0);
    const Vector2 press = s.CanvasOf(shape->gameObject());
    s.game().PointerDown(0, press);
    const Vector3 finger = Camera::main()->ScreenToWorldPoint(Canvas::main()->CanvasToScreen(press));
    EXPECT_NEAR(shape->gameObject()->worldPosition().x, finger.x, 1e-4);
    EXPECT_NEAR(shape->gameObject()->worldPosition().y, finger.y + 1.65f, 1e-4);
    EXPECT_NEAR(GamePlay::SHAPE_LIFT_HEIGHT, 1.65f, 1e-6);

    // Dragged below the containers: no preview, the shape follows the finger exactly.
    const Vector2 aside{press.x + 20, press.y - 90};
    s.game().PointerMove(0, aside);
    const Vector3 moved = Camera::main()->ScreenToWorldPoint(Canvas::main()->CanvasToScreen(aside));
    EXPECT_NEAR(shape->gameObject()->worldPosition().x, moved.x, 1e-4);
    EXPECT_NEAR(shape->gameObject()->worldPosition().y, moved.y + 1.65f, 1e-4);
    s.game().PointerUp(0, aside);
}

// Every shape of the catalogue (several have their first block beyond their first column).
std::vector<int> ShapesToDrag() {
    std::vector<int> ids;
    for (const auto& entry : content::NormalCatalogue()->ShapeBlocks) ids.push_back(entry.BlockID);
    return ids;
}

TEST(HeldShape, WhileThePreviewShowsEveryBlockSitsOnItsCellAndTheDropFillsThoseCells) {
    PlayScreen s;
    int offColumnShapes = 0;
    for (int id : ShapesToDrag()) {
        SCOPED_TRACE("shape " + std::to_string(id));
        for (const auto& cell : s.play()->blockGrid)
            if (cell->isFilled) cell->ClearBlock();
        s.SetShapes({id, 0, 0});
        ShapeInfo* shape = s.ShapeIn(0);
        offColumnShapes += shape->firstBlock.columnID != 0;
        // The first block over cell (1, 2), but off its centre as a finger puts it: a third of a
        // cell right and down.
        s.PickUp(0);
        s.DragOver(1, 2);
        const float third = 78.0f / 3 * Canvas::main()->gameObject()->worldScale().x;
        const Vector3 centre = s.Cell(1, 2)->gameObject()->worldPosition();
        const Vector2 fingerNow = s.CanvasOf(shape->gameObject()->worldPosition() -
                                             (shape->firstBlock.block->worldPosition() - centre) +
                                             Vector3{third, -third, 0} - Vector3{0, GamePlay::SHAPE_LIFT_HEIGHT, 0});
        s.game().PointerMove(0, fingerNow);
        const auto& cells = s.play()->highlightingBlocks;
        ASSERT_EQ(cells.size(), shape->ShapeBlocks.size()) << "no preview";
        for (size_t i = 0; i < cells.size(); ++i) {
            const Vector2 block = s.CanvasOf(shape->ShapeBlocks[i].block->worldPosition());
            const Vector2 cell = s.CanvasOf(cells[i]->gameObject());
            EXPECT_NEAR(block.x, cell.x, 0.5f) << "block " << i;
            EXPECT_NEAR(block.y, cell.y, 0.5f) << "block " << i;
        }
        // Still lifted: the shape floats above the finger by the lift, give or take the snap.
        const float fingerY = Camera::main()->ScreenToWorldPoint(Canvas::main()->CanvasToScreen(fingerNow)).y;
        EXPECT_NEAR(shape->gameObject()->worldPosition().y - fingerY, GamePlay::SHAPE_LIFT_HEIGHT, third + 1e-3f);

        // The drop fills the cells under the blocks, relative to the first block.
        std::vector<Block*> expected;
        for (const auto& b : shape->ShapeBlocks)
            expected.push_back(s.Cell(1 + b.rowID - shape->firstBlock.rowID, 2 + b.columnID - shape->firstBlock.columnID));
        s.game().PointerUp(0, fingerNow);
        for (Block* cell : expected) EXPECT_TRUE(cell && cell->isFilled);
        EXPECT_EQ(s.FilledCount(), static_cast<int>(expected.size()));
        s.game().StepSeconds(0.5);
    }
    EXPECT_GE(offColumnShapes, 3) << "the catalogue was meant to have shapes whose first block is not in column 0";
}

TEST(ScorePopup, StartsAtItsStartScaleAndGrowsWithAnElasticEase) {
    PlayScreen s;
    s.FillRow(8, {0});
    s.SetShapes({kSingle, kSingle, kSingle});
    s.Drop(0, 8, 0);
    GameObject* popup = game::ScoreManager::Existing()->scoreActionObj.get();
    while (!popup->activeSelf()) s.game().StepFrames(1);
    const Vector3 start = game::ScoreManager::POPUP_START_SCALE;
    EXPECT_NEAR(popup->localScale().x, 0.7f, 1e-4);
    EXPECT_NEAR(popup->localScale().y, 0.9f, 1e-4);
    EXPECT_NEAR(start.z, 1.0f, 1e-6);
    // Frame by frame the scale follows the elastic curve, overshooting 1 on the way.
    float highest = 0;
    const int frames = static_cast<int>(game::ScoreManager::POPUP_GROW_TIME * 60);
    for (int f = 1; f <= frames; ++f) {
        s.game().StepFrames(1);
        const float t = std::min(1.0f, f / 60.0f / game::ScoreManager::POPUP_GROW_TIME);
        const float expected = start.x + (1 - start.x) * Evaluate(Ease::OutElastic, t);
        EXPECT_NEAR(popup->localScale().x, expected, 0.02f) << "frame " << f;
        highest = std::max(highest, popup->localScale().x);
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_NEAR(popup->localScale().x, 1.0f, 1e-3);
}

}  // namespace
}  // namespace rules_test
