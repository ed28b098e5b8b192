// The shape spawner: dealing, packing, the weighted bag, the refresh, the restore of saved
// shapes and the undo of the containers.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/game/fixtures/board_fixture.h"

namespace {

using namespace g1test;

// Catalogue ids used below.
constexpr int kA = 1, kB = 2, kC = 3, kRefresh = 100;

// The setup keeps the caller's pointer, so the catalogue must outlive the screen; the tests
// declare it first for that reason. With keepFilled off, new shapes come only once all containers
// are empty.
ScreenSetup WithCatalogue(const ShapeBlockList* catalogue, bool keepFilled = false, int containers = 3) {
    ScreenSetup setup;
    setup.catalogue = catalogue;
    setup.keepFilledAlways = keepFilled;
    setup.containers = containers;
    return setup;
}

// Bags are shuffled, so ids are compared without regard to order. Taking the vector by value
// leaves the spawner's own pool unsorted.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(ShapeSpawner, StartDealsThreeSlidingShapesAndBuildsAFreshBag) {
    // Weights 2 and 1 make a bag of A, A, B, which three containers empty exactly, so the dealt
    // ids are known although their order is not.
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 2}, {kB, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    EXPECT_EQ(Sorted(screen.Ids()), (std::vector<int>{kA, kA, kB}));
    // The first deal emptied one bag; the start built a new full one.
    EXPECT_EQ(Sorted(screen.spawner()->shapeBlockProbabilityPool), (std::vector<int>{kA, kA, kB}));
    ShapeInfo* first = screen.ShapeIn(0);
    EXPECT_EQ(first->gameObject()->localScale(), (Vector3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(first->ShapeBlocks.size(), 1u);
    EXPECT_GT(first->gameObject()->localPosition().x, 0);  // still sliding in from the right
    screen.game().StepSeconds(0.2);
    EXPECT_EQ(first->gameObject()->localPosition(), Vector3::zero());
    EXPECT_TRUE(first->canPlace);  // the possible-move test ran
}

TEST(ShapeSpawner, PackingWithoutKeepFilled) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}, {kC, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    screen.PutShapes({kA, kB, kC});
    // Kept so that the checks can tell the moved shape from a new one with the same id.
    ShapeInfo* c = screen.ShapeIn(2);

    screen.Place(1);  // B
    EXPECT_EQ(screen.Ids(), (std::vector<int>{kA, kC, -1}));
    // The shape object itself changes parent; it is not rebuilt from its id.
    EXPECT_EQ(c->gameObject()->parent(), screen.Container(1));
    // It keeps its place on screen and slides over 0.3 s.
    EXPECT_NEAR(c->gameObject()->worldPosition().x, screen.Container(2)->worldPosition().x, 1e-4);
    screen.game().StepSeconds(0.15);
    EXPECT_NE(c->gameObject()->localPosition(), Vector3::zero());
    // The second half of the 0.3 s, after which the shape must rest exactly on its container.
    screen.game().StepSeconds(0.15);
    EXPECT_EQ(c->gameObject()->localPosition(), Vector3::zero());

    screen.Place(0);  // A: C moves to the front, nothing dealt
    EXPECT_EQ(screen.Ids(), (std::vector<int>{kC, -1, -1}));
    screen.Place(0);  // C: all empty, three new shapes in one call
    for (int id : screen.Ids()) EXPECT_NE(id, -1);
}

TEST(ShapeSpawner, KeepFilledRefillsTheEmptiedLastContainer) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}, {kC, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue, true));
    screen.PutShapes({kA, kB, kC});
    ShapeInfo* c = screen.ShapeIn(2);
    screen.Place(0);
    const auto ids = screen.Ids();
    EXPECT_EQ(ids[0], kB);
    EXPECT_EQ(ids[1], kC);
    EXPECT_NE(ids[2], -1);
    // The new shape may get the id of C again, so the objects are compared rather than the ids.
    EXPECT_NE(screen.ShapeIn(2), c);
    EXPECT_GT(screen.ShapeIn(2)->gameObject()->localPosition().x, 0);  // the new one slides in
}

TEST(ShapeSpawner, EveryBagHoldsTheExactShares) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 2}, {kB, 1}});
    // With one container that is kept filled, each placement draws exactly one shape. The start
    // has already replaced the bag it dealt from, so the first placement opens a full bag.
    MiniPlayScreen screen(WithCatalogue(&catalogue, true, 1));
    std::vector<int> dealt;
    for (int i = 0; i < 30; ++i) {
        screen.Place(0);
        dealt.push_back(screen.IdIn(0));
        // After every third draw the bag is empty, and it stays empty until the next draw needs a
        // shape.
        if (i % 3 == 2) {
            EXPECT_TRUE(screen.spawner()->shapeBlockProbabilityPool.empty());
        }
    }
    // Each run of three draws must hold A twice and B once. Independent weighted draws would reach
    // these shares only on average.
    for (size_t bag = 0; bag < dealt.size(); bag += 3)
        EXPECT_EQ(Sorted({dealt[bag], dealt[bag + 1], dealt[bag + 2]}), (std::vector<int>{kA, kA, kB})) << "bag " << bag / 3;
}

TEST(ShapeSpawner, PoolCountMultipliesAndNonPositiveWeightsAddNothing) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 2}, {kB, 0}, {kC, -1}, {kRefresh, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    BlockShapeSpawner* spawner = screen.spawner();
    // Two rounds of the weights give A 2 * 2 = 4 times and the refresh id 1 * 2 = 2 times. The
    // exact match also shows that the list is rebuilt: the bag left by the start would otherwise
    // add three entries.
    spawner->shapeBlockPoolCount = 2;
    spawner->createShapeBlockProbabilityList();
    EXPECT_EQ(Sorted(spawner->shapeBlockProbabilityPool), (std::vector<int>{kA, kA, kA, kA, kRefresh, kRefresh}));
}

TEST(ShapeSpawner, AnEmptyCatalogueDealsNothing) {
    const ShapeBlockList empty;
    MiniPlayScreen screen(WithCatalogue(&empty));
    EXPECT_EQ(screen.Ids(), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(screen.spawner()->shapeBlockProbabilityPool.empty());
    // An id without a catalogue entry gives a null result and no shape.
    EXPECT_EQ(screen.spawner()->CreateShapeWithID(screen.Container(0), kA, false), nullptr);
}

TEST(ShapeSpawner, TutorialUsesOneContainerAndItsOwnCatalogue) {
    // Set before the screen is built, because the start picks the containers and the catalogue by
    // mode.
    ModeScope mode(GameMode::TUTORIAL);
    const ShapeBlockList normal = SingleBlockCatalogue({{kA, 1}});
    const ShapeBlockList tutorial = SingleBlockCatalogue({{kRefresh, 1}});
    ScreenSetup setup = WithCatalogue(&normal);
    setup.tutorialCatalogue = &tutorial;
    MiniPlayScreen screen(setup);
    BlockShapeSpawner* spawner = screen.spawner();
    ASSERT_EQ(spawner->ShapeContainers.size(), 1u);
    EXPECT_EQ(spawner->ActiveShapeBlockModule, &tutorial);
    EXPECT_EQ(screen.IdIn(0), kRefresh);
    // The unused containers are switched off as well as left out of ShapeContainers.
    EXPECT_TRUE(screen.allContainers()[0]->activeSelf());
    EXPECT_FALSE(screen.allContainers()[1]->activeSelf());
    EXPECT_FALSE(screen.allContainers()[2]->activeSelf());
    EXPECT_EQ(spawner->GetAllOnBoardShapeNames(), "100");
}

TEST(ShapeSpawner, OnBoardShapeNames) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{5, 1}, {7, 1}, {12, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    // An empty container is written as -1 instead of being left out, so each position in the text
    // still names its container.
    const std::vector<std::pair<std::vector<int>, std::string>> table = {
        {{5, 5, 5}, "5,5,5"}, {{-1, -1, -1}, "-1,-1,-1"}, {{12, 7, -1}, "12,7,-1"}, {{-1, 7, -1}, "-1,7,-1"}};
    for (const auto& [ids, text] : table) {
        screen.PutShapes(ids);
        EXPECT_EQ(screen.spawner()->GetAllOnBoardShapeNames(), text);
    }
}

TEST(ShapeSpawner, ThemeChangeReskinsTheWaitingShapes) {
    MiniPlayScreen screen;
    screen.PutShapes({107, 109, -1});
    const SpritePtr theme = MiniPlayScreen::MakeSprite("theme2");
    // Entry 0 is expected on both shapes, although the blocks of 109 are not of type 0.
    screen.spawner()->blockTypeSprites[0] = theme;
    // A child whose image has no sprite must stay that way: only images that already show one are
    // reskinned.
    GameObject* extra = CreateObject("NoSprite", screen.ShapeIn(0)->gameObject());
    extra->AddComponent<Image>();
    screen.spawner()->SetShapeContainerBlockImage();
    for (int i = 0; i < 2; ++i)
        for (GameObject* child : screen.ShapeIn(i)->gameObject()->children())
            EXPECT_EQ(child->GetComponent<Image>()->sprite(), child == extra ? nullptr : theme);
}

TEST(ShapeSpawner, BlockPositionIsTheFirstContainersShape) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    screen.game().StepSeconds(0.3);
    EXPECT_EQ(screen.spawner()->GetBlockPosition(), screen.ShapeIn(0)->gameObject()->worldPosition());
    // Only the first container counts: when it is empty the result is zero, even with shapes in
    // the other two.
    screen.PutShapes({-1, kA, kA});
    EXPECT_EQ(screen.spawner()->GetBlockPosition(), Vector3::zero());
}

// --- the refresh ---

TEST(ShapeSpawnerRefresh, AlwaysDealsTheSingleBlock) {
    MiniPlayScreen screen;
    BlockShapeSpawner* spawner = screen.spawner();
    int drawn = 0, placed = 0;
    for (int round = 0; round < 40; ++round) {
        const auto& pool = spawner->shapeBlockProbabilityPool;
        // Near the end of a bag fewer than three entries are left, and the search and the copy
        // must stop there.
        const size_t n = std::min<size_t>(pool.size(), 3);
        const bool inNextThree = std::find(pool.begin(), pool.begin() + n, kRefresh) != pool.begin() + n;
        // Copied before the refresh, because ChangeContainer draws from this same pool.
        const std::vector<int> expectedFromPool(pool.begin(), pool.begin() + n);
        spawner->ChangeContainer();
        const auto ids = screen.Ids();
        for (int id : ids) EXPECT_NE(id, -1);
        EXPECT_NE(std::find(ids.begin(), ids.end(), kRefresh), ids.end()) << "round " << round;
        if (inNextThree) {
            ++drawn;
            // With fewer than three left, the rest comes from a newly shuffled bag, so the exact
            // ids cannot be foretold.
            if (n == 3) {
                EXPECT_EQ(ids, expectedFromPool);
            }
        } else {
            ++placed;
        }
    }
    // Both kinds of round must have occurred, or the loop would have tested only one path.
    EXPECT_GT(placed, 0);
    EXPECT_GT(drawn, 0);
}

TEST(ShapeSpawnerRefresh, DrawnSingleBlockIsNotReplaced) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}, {kRefresh, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    BlockShapeSpawner* spawner = screen.spawner();
    // Shapes are drawn from the front, so this order deals A, the single block and B, and leaves
    // the last A.
    spawner->shapeBlockProbabilityPool = {kA, kRefresh, kB, kA};
    spawner->ChangeContainer();
    EXPECT_EQ(screen.Ids(), (std::vector<int>{kA, kRefresh, kB}));
    EXPECT_EQ(spawner->shapeBlockProbabilityPool, (std::vector<int>{kA}));
}

TEST(ShapeSpawnerRefresh, UndrawnSingleBlockTakesARandomContainer) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}, {kRefresh, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    BlockShapeSpawner* spawner = screen.spawner();
    // The first three entries lack the single block, so it has to replace one of the dealt shapes.
    // That copy is extra: the one waiting in the bag stays there for a later deal.
    spawner->shapeBlockProbabilityPool = {kA, kB, kA, kRefresh};
    spawner->ChangeContainer();
    const auto ids = screen.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kRefresh), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 0);
    EXPECT_EQ(spawner->shapeBlockProbabilityPool, (std::vector<int>{kRefresh}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen.Container(i)->childCount(), 1);  // the replaced one is gone
}

TEST(ShapeSpawnerRefresh, ACatalogueWithoutTheSingleBlockLeavesNoContainerEmpty) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    // There is no single block to put in, so the drawn shapes must stay; clearing a container for
    // it would leave a hole.
    screen.spawner()->ChangeContainer();
    for (int id : screen.Ids()) EXPECT_NE(id, -1);
}

TEST(ShapeSpawnerRefresh, BreakEffectsReuseIdleOnesFirst) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kRefresh, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    // Lets the slides end, so that the positions noted below still hold when the refresh breaks
    // the blocks.
    screen.game().StepSeconds(0.3);
    GameObject* panel = screen.actionPanel();
    // Two inactive effects are free to reuse and the active one is not, so three broken blocks
    // need one more: 2 + 1 + 1 = 4.
    for (int i = 0; i < 2; ++i) Instantiate(*EffectTemplate(), panel)->SetActive(false);
    GameObject* busy = Instantiate(*EffectTemplate(), panel);  // still playing: not reused
    busy->SetLocalPosition({1, 2, 0});
    std::vector<Vector3> blocks;
    // Noted before the refresh, which removes these shapes.
    for (int i = 0; i < 3; ++i) blocks.push_back(screen.ShapeIn(i)->gameObject()->GetChild(0)->worldPosition());

    screen.spawner()->ChangeContainer();
    ASSERT_EQ(panel->childCount(), 4);  // two reused, one new
    EXPECT_EQ(busy->localPosition(), (Vector3{1, 2, 0}));
    std::vector<GameObject*> effects;
    for (GameObject* child : panel->children())
        if (child != busy) effects.push_back(child);
    // Effects are matched to blocks by child order: the idle ones serve the first two containers,
    // and the new one, added last, serves the third.
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_TRUE(effects[i]->activeSelf());
        const Vector3 p = effects[i]->worldPosition();
        EXPECT_NEAR(p.x, blocks[i].x, 1e-4);
        EXPECT_NEAR(p.y, blocks[i].y, 1e-4);
    }
}

TEST(ShapeSpawnerRefresh, NoFitAfterARefreshEndsTheGame) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kRefresh, 1}});
    MiniPlayScreen screen(WithCatalogue(&catalogue));
    // With every cell filled not even the single block fits.
    for (const auto& cell : screen.play()->blockGrid) cell->SetBlockImage(1, 0);
    // Filling the cells does not start the move test by itself, so the rescue seen below comes
    // from the refresh.
    EXPECT_FALSE(screen.play()->isRescueOnScreen);
    screen.spawner()->ChangeContainer();
    EXPECT_TRUE(screen.play()->isRescueOnScreen);
}

// --- the restore of saved shapes ---

std::string RecordWithShapes(const std::string& shapes) {
    // Everything but the shapes is empty or zero, so the board starts clear and any restored shape
    // can be placed.
    return "<Board><ModeName>CLASSIC</ModeName><BlockData/><BlockTypeData/><ShapeInfo>" + shapes +
           "</ShapeInfo><Score>0</Score><TotalRescueDone>0</TotalRescueDone>"
           "<TotalFreeRescueDone>0</TotalFreeRescueDone><MovesCount>0</MovesCount></Board>";
}

// One saved shape text with the containers and the error count it must lead to. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct RestoreCase {
    std::string name;  // the test's name
    std::string shapeInfo;
    std::vector<int> ids;  // -2: any dealt shape
    int errors;
};

class ShapeRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(ShapeRestore, PutsBackWhatCanBeRead) {
    const RestoreCase& c = GetParam();
    // Four ids of weight 1, which is why the bag checked below holds four entries.
    const ShapeBlockList catalogue = SingleBlockCatalogue({{kA, 1}, {kB, 1}, {3, 1}, {12, 1}});
    ScreenSetup setup = WithCatalogue(&catalogue);
    setup.prefs = {{"GameProgressCLASSIC", RecordWithShapes(c.shapeInfo)}};
    MiniPlayScreen screen(setup);
    const auto ids = screen.Ids();
    ASSERT_EQ(ids.size(), c.ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (c.ids[i] == -2)
            EXPECT_NE(ids[i], -1) << "container " << i;
        else
            EXPECT_EQ(ids[i], c.ids[i]) << "container " << i;
    }
    int errors = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with the prefix.
    for (const auto& line : screen.game().logLines()) errors += line.rfind("E: Saved shape", 0) == 0;
    EXPECT_EQ(errors, c.errors);
    // The start still runs the move test and builds the bag.
    EXPECT_EQ(screen.spawner()->shapeBlockProbabilityPool.size(), 4u);
    if (ShapeInfo* first = screen.ShapeIn(0)) {
        EXPECT_TRUE(first->canPlace);
    }
}

// Pieces are read in order and the readable shapes packed to the front. In "12,x,3" the x logs one
// error and 3 moves up to the second container; in "12,3,1,2" the fourth piece finds no container
// and logs one. The trailing comma of "a,b," leaves an empty third piece, hence three errors, and
// with nothing restored a full set is dealt. A -1 is a valid empty place and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, ShapeRestore,
    ::testing::Values(RestoreCase{"ThirdStaysEmpty", "12,3,-1", {12, 3, -1}, 0},  // no keep-filled
                      RestoreCase{"NothingRestoredDealsAFullSet", "-1,-1,-1", {-2, -2, -2}, 0},
                      RestoreCase{"PackedToTheFront", "-1,12,-1", {12, -1, -1}, 0},
                      RestoreCase{"UnreadablePieceSkipped", "12,x,3", {12, 3, -1}, 1},
                      RestoreCase{"MorePiecesThanContainers", "12,3,1,2", {12, 3, kA}, 1},
                      RestoreCase{"IdNotInTheCatalogue", "999,3,-1", {3, -1, -1}, 1},
                      RestoreCase{"NothingReadableDealtAfresh", "a,b,", {-2, -2, -2}, 3},
                      RestoreCase{"SpacesAroundNumbers", "12, 3 ,-1", {12, 3, -1}, 0}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return info.param.name; });

TEST(ShapeRestoreAnim, RestoredShapesSlideIn) {
    const ShapeBlockList catalogue = SingleBlockCatalogue({{12, 1}});
    ScreenSetup setup = WithCatalogue(&catalogue);
    setup.prefs = {{"GameProgressCLASSIC", RecordWithShapes("12,-1,-1")}};
    MiniPlayScreen screen(setup);
    // Restored shapes enter like dealt ones, starting to the right and resting on the container
    // within 0.2 s.
    EXPECT_GT(screen.ShapeIn(0)->gameObject()->localPosition().x, 0);
    screen.game().StepSeconds(0.2);
    EXPECT_EQ(screen.ShapeIn(0)->gameObject()->localPosition(), Vector3::zero());
}

// --- the container half of the undo ---

TEST(ShapeSpawnerUndo, RestoresShapesColourTypesAndPool) {
    MiniPlayScreen screen;
    BlockShapeSpawner* spawner = screen.spawner();
    const auto dealt = screen.Ids();
    const std::vector<int> dealtPool = spawner->shapeBlockProbabilityPool;
    // A reference to the play screen's own state, so SetCurrentState below writes the snapshot
    // into it.
    game::GameState& snapshot = screen.play()->gameStateData;
    spawner->Undo(snapshot.containerState, snapshot.containerPoolState);  // no snapshot yet: nothing changes
    EXPECT_EQ(screen.Ids(), dealt);
    EXPECT_EQ(spawner->shapeBlockProbabilityPool, dealtPool);

    screen.PutShapes({109, 107, -1});
    // One block is given another type, so the undo has to restore the type of each block and not
    // one type for the whole shape.
    screen.ShapeIn(0)->ShapeBlocks[2].blockType = 4;
    spawner->SetCurrentState(snapshot.containerState, snapshot.containerPoolState);
    const auto& state = screen.play()->gameStateData;
    // Only filled containers are recorded, so the empty third one has no entry.
    ASSERT_EQ(state.containerState.size(), 2u);
    EXPECT_EQ(state.containerState[0].ShapeID, 109);
    EXPECT_EQ(state.containerState[0].ShapeBlockTypes, (std::vector<int>{2, 2, 4, 2}));
    EXPECT_EQ(state.containerPoolState, spawner->shapeBlockProbabilityPool);
    const std::vector<int> pool = spawner->shapeBlockProbabilityPool;

    // The first placement moves 107 to the front and the second empties the row. The deal that
    // follows changes both shapes and pool, which gives the undo something to reverse.
    screen.Place(0);
    screen.Place(0);  // all empty: a new set is dealt from the pool
    spawner->Undo(snapshot.containerState, snapshot.containerPoolState);
    EXPECT_EQ(screen.Ids(), (std::vector<int>{109, 107, -1}));
    EXPECT_EQ(screen.ShapeIn(0)->ShapeBlocks[2].blockType, 4);
    EXPECT_EQ(screen.ShapeIn(0)->gameObject()->localPosition(), Vector3::zero());  // no slide-in
    EXPECT_EQ(spawner->shapeBlockProbabilityPool, pool);
    // The shapes dealt in between must be gone, not left beneath the restored ones.
    for (int i = 0; i < 3; ++i) EXPECT_LE(screen.Container(i)->childCount(), 1);
}

}  // namespace
