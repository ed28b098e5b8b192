// The board and the shapes on the game's own play screen.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/game/fixtures/board_fixture.h"

namespace {

using namespace g1test;

// Registered before any test runs, so that tests which swap in a stand-in for "Prefabs/GamePlay"
// put the real one back when they are done.
const bool kRealPlayScreenRegistered = content::GamePlayTemplate::Get() != nullptr;

ScreenSetup RealScreen() {
    // A fatal check cannot be used here, because it needs a function that returns nothing.
    EXPECT_TRUE(kRealPlayScreenRegistered);
    ScreenSetup setup;
    setup.realScreen = true;
    return setup;
}

TEST(PlayScreenShapes, StartBuildsTheBoardAndDealsFromTheNormalCatalogue) {
    MiniPlayScreen screen(RealScreen());
    // Nine rows of nine cells. With a pitch of 80 and the board centred, the first cell lies four
    // steps left and four up: -320, 320.
    ASSERT_EQ(screen.play()->blockGrid.size(), 81u);
    EXPECT_EQ(screen.Cell(0, 0)->gameObject()->localPosition(), (Vector3{-320, 320, 0}));
    BlockShapeSpawner* spawner = screen.spawner();
    ASSERT_EQ(spawner->ShapeContainers.size(), 3u);
    EXPECT_EQ(spawner->ActiveShapeBlockModule, content::NormalCatalogue());
    // A fresh bag holds each id as many times as its weight, so its size is the sum of the
    // weights. This holds after the deal because the start then builds a new full bag.
    int totalWeight = 0;
    for (const auto& entry : content::NormalCatalogue()->ShapeBlocks) totalWeight += entry.spawnProbability;
    EXPECT_EQ(spawner->shapeBlockProbabilityPool.size(), static_cast<size_t>(totalWeight));
    for (int id : screen.Ids()) EXPECT_NE(id, -1);
    const std::string names = spawner->GetAllOnBoardShapeNames();
    // Two commas separate three ids.
    EXPECT_EQ(std::count(names.begin(), names.end(), ','), 2);
}

TEST(PlayScreenShapes, ADraggedShapesBlocksMatchTheCells) {
    MiniPlayScreen screen(RealScreen());
    screen.game().StepSeconds(0.3);
    // World measures are used because cells and shapes hang from different parents; 78 is the side
    // of a block before scaling.
    const float cell = screen.Cell(0, 0)->gameObject()->worldScale().x * 78;
    const float pitch = screen.Cell(0, 1)->gameObject()->worldPosition().x - screen.Cell(0, 0)->gameObject()->worldPosition().x;
    screen.PutShapes({107, -1, -1});  // the horizontal line of five
    GameObject* shape = screen.ShapeIn(0)->gameObject();
    // Gives the shape the board's BlockSize as its scale directly, without simulating a touch. At
    // that scale both the block width and the spacing must agree with the cells to within one
    // percent.
    const float size = screen.board()->BlockSize;
    shape->SetLocalScale({size, size, size});
    const float block = shape->GetChild(0)->worldScale().x * 78;
    const float shapePitch = shape->GetChild(1)->worldPosition().x - shape->GetChild(0)->worldPosition().x;
    EXPECT_NEAR(block, cell, 0.01f * cell);
    EXPECT_NEAR(shapePitch, pitch, 0.01f * pitch);
}

TEST(PlayScreenShapes, RefreshAlwaysHoldsTheSingleBlock) {
    MiniPlayScreen screen(RealScreen());
    // The deal is random, so one round could hold the single block by luck.
    for (int round = 0; round < 10; ++round) {
        screen.spawner()->ChangeContainer();
        const auto ids = screen.Ids();
        EXPECT_NE(std::find(ids.begin(), ids.end(), game::Const::REFRESH_SHAPE_ID), ids.end());
        EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 0);
    }
}

TEST(PlayScreenShapes, ResumesSavedShapes) {
    ScreenSetup setup = RealScreen();
    // The record has to be in the preferences before the screen is built, because the start reads
    // it. Its only row has two entries, for cells (0, 0) and (0, 1), both of block type 2, and the
    // -1 leaves the third container empty.
    setup.prefs = {{"GameProgressCLASSIC",
                    std::string("<Board><ModeName>CLASSIC</ModeName><BlockData><Row>4,4</Row></BlockData>"
                                "<BlockTypeData><Row>2,2</Row></BlockTypeData><ShapeInfo>103,109,-1</ShapeInfo>"
                                "<Score>140</Score><TotalRescueDone>0</TotalRescueDone>"
                                "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>6</MovesCount></Board>")}};
    MiniPlayScreen screen(setup);
    EXPECT_EQ(screen.Ids(), (std::vector<int>{103, 109, -1}));
    EXPECT_TRUE(screen.Cell(0, 1)->isFilled);
    EXPECT_EQ(screen.Cell(0, 1)->blockType, 2);
    EXPECT_EQ(game::ScoreManager::Existing()->Score, 140);
    // Restoring must not use up the record: it is still stored after the start.
    EXPECT_TRUE(screen.game().prefs().HasKey("GameProgressCLASSIC"));
}

}  // namespace
