// The shape templates of both catalogues.
#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/game/fixtures/board_fixture.h"
#include "frame/Extentions.h"

namespace {

using namespace g1test;

// Checks the shape templates by instantiating them under a small play screen and inspecting the
// copies. CheckTemplate reads a row and column from each child's name, compares them with the
// child's position on a grid of pitch 80, lets the shape model build its own block list and then
// destroys the copy. The tests run it over the normal and tutorial lists, and also check unique
// ids, spawn weights and that repeated lookups return the same objects.
struct Cell { int row, column; };

// A fatal check returns from this function only, so the caller's loop still goes on to the next
// entry.
void CheckTemplate(const game::ShapeBlockSpawn& entry, GameObject* parent) {
    SCOPED_TRACE("shape " + std::to_string(entry.BlockID));
    ASSERT_NE(entry.shapeBlock, nullptr);
    EXPECT_GE(entry.spawnProbability, 1);
    GameObject* root = Instantiate(*entry.shapeBlock, parent);
    auto* info = root->GetComponent<ShapeInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ShapeID, entry.BlockID);
    EXPECT_GE(info->blockType, 0);
    EXPECT_LE(info->blockType, 4);
    auto* grab = root->GetComponent<Image>();
    ASSERT_NE(grab, nullptr);
    // The root's image is fully transparent but takes touches, so the whole area can be grabbed,
    // gaps between blocks included.
    EXPECT_TRUE(grab->raycastTarget());
    EXPECT_FLOAT_EQ(grab->color().a, 0);

    ASSERT_GT(root->childCount(), 0);
    std::vector<Cell> cells;
    // Start values beyond any real position, so the first child replaces all four.
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    std::set<std::pair<int, int>> distinct;
    for (GameObject* child : root->children()) {
        // A name such as "X-1-2" splits into a prefix, row 1 and column 2.
        const auto parts = game::Extentions::Split(child->name(), '-');
        ASSERT_EQ(parts.size(), 3u) << child->name();
        const auto row = game::Extentions::ParseInt(parts[1]);
        const auto column = game::Extentions::ParseInt(parts[2]);
        ASSERT_TRUE(row && column) << child->name();
        EXPECT_TRUE(distinct.insert({*row, *column}).second) << child->name();
        cells.push_back({*row, *column});
        auto* image = child->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->raycastTarget());
        EXPECT_EQ(child->size(), (Vector2{78, 78}));
        EXPECT_EQ(child->childCount(), 0);
        const Vector3 p = child->localPosition();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(cells.front().row, 0);  // the drag ray's block lands on the cell under it
    // Pitch 80 in both directions, rows counting down, centred on the root.
    const Vector3 first = root->GetChild(0)->localPosition();
    // A block two columns right of the first and one row below it must sit at +160, -80 from it.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Vector3 p = root->GetChild(static_cast<int>(i))->localPosition();
        EXPECT_FLOAT_EQ(p.x - first.x, 80.0f * (cells[i].column - cells[0].column));
        EXPECT_FLOAT_EQ(p.y - first.y, -80.0f * (cells[i].row - cells[0].row));
    }
    // Opposite extremes cancel when the shape is centred: five blocks in a line run from -160 to
    // 160.
    EXPECT_NEAR(minX + maxX, 0, 1e-4);
    EXPECT_NEAR(minY + maxY, 0, 1e-4);
    // The touch area covers every block.
    EXPECT_GE(root->size().x, maxX - minX + 78);
    // The extremes are block centres, so the half blocks at both ends add 78: five in a column
    // need 320 + 78 = 398.
    EXPECT_GE(root->size().y, maxY - minY + 78);

    info->CreateBlockList();
    EXPECT_EQ(info->ShapeBlocks.size(), cells.size());
    // Despite its X, startOffsetX holds the row of the first listed block, which is 0 as checked
    // above.
    EXPECT_EQ(info->startOffsetX, 0);
    DestroyImmediate(root);
}

TEST(ShapeCatalogue, NormalTemplatesAreWellFormed) {
    MiniPlayScreen screen;
    const ShapeBlockList* catalogue = content::NormalCatalogue();
    ASSERT_NE(catalogue, nullptr);
    std::set<int> ids;
    for (const auto& entry : catalogue->ShapeBlocks) {
        EXPECT_TRUE(ids.insert(entry.BlockID).second) << "duplicate id " << entry.BlockID;
        CheckTemplate(entry, screen.actionPanel());
    }
    EXPECT_TRUE(ids.count(game::Const::REFRESH_SHAPE_ID));
    EXPECT_GE(ids.size(), 30u);
}

TEST(ShapeCatalogue, SmallShapesWeighMore) {
    MiniPlayScreen screen;
    for (const auto& entry : content::NormalCatalogue()->ShapeBlocks) {
        GameObject* root = Instantiate(*entry.shapeBlock, screen.actionPanel());
        const int cells = root->childCount();
        // One or two cells weigh 3, three or four weigh 2, larger shapes 1, so a bag holds a
        // single block three times and a line of five once.
        const int expected = cells <= 2 ? 3 : cells <= 4 ? 2 : 1;
        EXPECT_EQ(entry.spawnProbability, expected) << "shape " << entry.BlockID;
        DestroyImmediate(root);
    }
}

TEST(ShapeCatalogue, TutorialHoldsTheSingleBlock) {
    MiniPlayScreen screen;
    const ShapeBlockList* tutorial = content::TutorialCatalogue();
    ASSERT_EQ(tutorial->ShapeBlocks.size(), 1u);
    EXPECT_EQ(tutorial->ShapeBlocks[0].BlockID, game::Const::REFRESH_SHAPE_ID);
    CheckTemplate(tutorial->ShapeBlocks[0], screen.actionPanel());
}

TEST(ShapeCatalogue, RepeatedLookupsKeepTheSameLists) {
    const ShapeBlockList* a = content::NormalCatalogue();
    const ShapeBlockList* b = content::NormalCatalogue();
    // Addresses are compared, not contents: a second lookup must not build a new list.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->ShapeBlocks.front().shapeBlock, b->ShapeBlocks.front().shapeBlock);
    EXPECT_EQ(content::CellTemplate(), content::CellTemplate());
}

}  // namespace
