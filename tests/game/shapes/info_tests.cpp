// The shape model: blocks learnt from the children's names, offsets, and the drag sizes.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/game/fixtures/board_fixture.h"

namespace {

using namespace g1test;

// A shape object built by hand under the first container, children named as given.
ShapeInfo* MakeShape(MiniPlayScreen& screen, const std::vector<std::string>& childNames, int blockType = 0) {
    GameObject* root = CreateObject("Shape", screen.actionPanel());
    auto* info = root->AddComponent<ShapeInfo>();
    info->blockType = blockType;
    // The images start without a sprite, so one seen later was set by the model or by the test.
    for (const auto& name : childNames) CreateObject(name, root)->AddComponent<Image>();
    return info;
}

struct BlockAt { int row, column, type; };

// Drops the pointer to each block's object, so that expectations can be written as plain numbers.
std::vector<BlockAt> Blocks(const ShapeInfo* shape) {
    std::vector<BlockAt> out;
    for (const auto& b : shape->ShapeBlocks) out.push_back({b.rowID, b.columnID, b.blockType});
    return out;
}

void ExpectBlocks(const ShapeInfo* shape, const std::vector<BlockAt>& expected) {
    const auto actual = Blocks(shape);
    // Fatal, since the loop indexes both lists by the expected size. Order counts as well: blocks
    // are compared position by position.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].row, expected[i].row) << "block " << i;
        EXPECT_EQ(actual[i].column, expected[i].column) << "block " << i;
        EXPECT_EQ(actual[i].type, expected[i].type) << "block " << i;
    }
}

TEST(ShapeModel, BlocksFromNames) {
    MiniPlayScreen screen;
    struct Case {
        std::vector<std::string> names;
        std::vector<BlockAt> blocks;
        int offsetX, offsetY;
    };
    // Only names with exactly three parts make a block, so "X-2" and "X-1-2-3" are skipped, while
    // the unreadable numbers in "A-a-b" count as 0, 0. The offsets are the row and column of the
    // first block in child order, not the smallest ones: "Block-2-0" comes first in the last case
    // and gives 2, 0.
    const std::vector<Case> table = {
        {{"X-0-0", "X-0-1", "X-1-1"}, {{0, 0, 4}, {0, 1, 4}, {1, 1, 4}}, 0, 0},
        {{"X-0-1", "X-1-0", "X-1-1"}, {{0, 1, 4}, {1, 0, 4}, {1, 1, 4}}, 0, 1},
        {{"X-2", "Cell-1-2", "X-1-2-3", "A-a-b"}, {{1, 2, 4}, {0, 0, 4}}, 1, 2},
        {{"Block-2-0", "Block-0-0"}, {{2, 0, 4}, {0, 0, 4}}, 2, 0},
    };
    for (const Case& c : table) {
        ShapeInfo* shape = MakeShape(screen, c.names, 4);
        shape->CreateBlockList();
        ExpectBlocks(shape, c.blocks);
        EXPECT_EQ(shape->startOffsetX, c.offsetX);
        EXPECT_EQ(shape->startOffsetY, c.offsetY);
        EXPECT_EQ(shape->firstBlock.block.get(), shape->ShapeBlocks.front().block.get());
        for (const auto& b : shape->ShapeBlocks)
            EXPECT_EQ(b.block->GetComponent<Image>()->sprite(), screen.blockSprite);
        EXPECT_EQ(shape->blockImage, screen.blockSprite);
    }
}

TEST(ShapeModel, ListTypesLineUpWithTheChildrenByPosition) {
    MiniPlayScreen screen;
    ShapeInfo* shape = MakeShape(screen, {"X-0-0", "X-2", "X-0-1", "X-1-2-3", "X-1-1"});
    // A skipped child still uses up its entry: 6 belongs to "X-2" and 8 to "X-1-2-3", which leaves
    // 5, 7 and 9 for the three blocks.
    shape->CreateBlockList({5, 6, 7, 8, 9});
    ExpectBlocks(shape, {{0, 0, 5}, {0, 1, 7}, {1, 1, 9}});
}

TEST(ShapeModel, DescendantsDepthFirstAndOnlyActiveOnes) {
    MiniPlayScreen screen;
    ShapeInfo* shape = MakeShape(screen, {"X-0-0", "X-0-1"});
    GameObject* root = shape->gameObject();
    CreateObject("X-1-0", root->GetChild(0))->AddComponent<Image>();  // below the first block
    GameObject* hidden = CreateObject("X-1-1", root);
    hidden->SetActive(false);
    // The nested block is visited straight after its parent and takes type 2, which pushes "X-0-1"
    // to type 3. The inactive child makes no block, so 4 goes unused.
    shape->CreateBlockList({1, 2, 3, 4});
    ExpectBlocks(shape, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}});
}

TEST(ShapeModel, NegativeColourTypeBuildsNothing) {
    MiniPlayScreen screen;
    ShapeInfo* shape = MakeShape(screen, {"X-0-0"}, -1);
    // Without a list the shape's own blockType is used; at -1 the call leaves both the list and
    // the sprites alone.
    shape->CreateBlockList();
    EXPECT_TRUE(shape->ShapeBlocks.empty());
    EXPECT_EQ(shape->gameObject()->GetChild(0)->GetComponent<Image>()->sprite(), nullptr);
    shape->CreateBlockList({3});  // the list form still works
    ExpectBlocks(shape, {{0, 0, 3}});
}

TEST(ShapeModel, RebuildingReplacesTheList) {
    MiniPlayScreen screen;
    ShapeInfo* shape = MakeShape(screen, {"X-0-0", "X-0-1"}, 2);
    shape->CreateBlockList();
    // Appending to the first list instead of replacing it would give four blocks.
    shape->CreateBlockList();
    EXPECT_EQ(shape->ShapeBlocks.size(), 2u);
}

TEST(ShapeModel, DragSizesReturnToOneWhateverTheShapeScale) {
    MiniPlayScreen screen;
    ShapeInfo* shape = MakeShape(screen, {"X-0-0", "X-0-1"});
    shape->CreateBlockList();
    shape->gameObject()->SetLocalScale({0.8f, 0.8f, 0.8f});
    GameObject* block = shape->gameObject()->GetChild(0);
    // Cleared so that the checks below can tell which call puts the sprite back: the size change
    // must not, the image change must.
    block->GetComponent<Image>()->SetSprite(nullptr);

    shape->ChangeChildrensSize();
    // The factor is local to the block, so under the shape's 0.8 it comes to 0.8 * 0.85 = 0.68 of
    // full size.
    EXPECT_EQ(block->localScale(), (Vector3{0.85f, 0.85f, 0.85f}));
    EXPECT_EQ(block->GetComponent<Image>()->sprite(), nullptr);
    shape->ChangeChildrensImage();
    EXPECT_EQ(block->GetComponent<Image>()->sprite(), screen.blockSprite);
    // Blocks go back to a local scale of one and the shape keeps its 0.8; neither makes up for the
    // other.
    shape->ReturnChildrensSize();
    for (GameObject* child : shape->gameObject()->children()) EXPECT_EQ(child->localScale(), Vector3::one());
    EXPECT_EQ(shape->gameObject()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));

    shape->ChangeChildrensImage();
    // A foreign sprite is put on first, so the last check proves that ReturnChildrensImage
    // restores the block's own.
    block->GetComponent<Image>()->SetSprite(screen.markSprite);
    shape->ReturnChildrensImage();
    EXPECT_EQ(block->localScale(), Vector3::one());
    EXPECT_EQ(block->GetComponent<Image>()->sprite(), screen.blockSprite);
}

}  // namespace
