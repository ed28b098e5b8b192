// The game frame: one-instance managers, modes, the controller and the small utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "frame/Const.h"
#include "frame/Extentions.h"
#include "frame/GameController.h"
#include "play/GameMode.h"
#include "frame/Index.h"
#include "frame/Singleton.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using game::Extentions;
using game::GameController;
using game::GameMode;

// Managers for the tests: one with the base's creation step, one with its own.
class PlainManager : public game::Singleton<PlainManager> {};
// Its Awake replaces the base's and does not call it, so the base's removal of duplicates does not
// run for this class. PlainManager keeps the inherited step, and the tests below compare the two.
class OwnStepManager : public game::Singleton<OwnStepManager> {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

// A manager of the play screen: never made by Instance().
class ScreenManager : public game::Singleton<ScreenManager> {
public:
    // Declaring this constant is all that sets the class apart from PlainManager: it makes
    // Instance() return null and log an error instead of creating an object. The text is the name
    // shown in that log line.
    static constexpr const char* kPlayScreenManager = "ScreenManager";
};

// Builds fresh options on each call, so a test can change the screen size in its own copy without
// touching another test's.
constexpr auto EmptyScene = [] { return testkit::Options::EmptyScene(); };

TEST(FrameSingleton, InstanceCreatesOneControllerAndKeepsIt) {
    testkit::TestGame game(EmptyScene());
    PlainManager* first = PlainManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Controller");
    // A second call must return the manager already made, both within the same frame and after one
    // has passed.
    EXPECT_EQ(PlainManager::Instance(), first);
    game.StepFrames(1);
    EXPECT_EQ(PlainManager::Instance(), first);
}

TEST(FrameSingleton, InstanceFindsAManagerOfTheScene) {
    testkit::TestGame game(EmptyScene());
    auto* placed = CreateObject("Managers")->AddComponent<OwnStepManager>();
    // The search of the scene comes before creation, so a manager placed by hand is used and no
    // "Controller" object appears.
    EXPECT_EQ(OwnStepManager::Instance(), placed);
    EXPECT_EQ(FindObject("Controller"), nullptr);
}

TEST(FrameSingleton, ALaterDuplicateRemovesItsWholeObject) {
    testkit::TestGame game(EmptyScene());
    GameObject* firstObject = CreateObject("First");
    auto* first = firstObject->AddComponent<PlainManager>();
    GameObject* second = CreateObject("Second");
    CreateObject("Child", second);
    // The base's creation step finds that an instance exists and removes the newcomer's object,
    // children included, not just the component. Anything else put on a duplicate's object goes
    // with it.
    second->AddComponent<PlainManager>();
    game.StepFrames(1);
    EXPECT_EQ(FindObject("Second"), nullptr);
    EXPECT_EQ(FindObject("Child"), nullptr);
    EXPECT_EQ(PlainManager::Instance(), first);
    EXPECT_NE(FindObject("First"), nullptr);
}

TEST(FrameSingleton, AManagerWithItsOwnCreationStepKeepsDuplicates) {
    testkit::TestGame game(EmptyScene());
    auto* first = CreateObject("First")->AddComponent<OwnStepManager>();
    auto* second = CreateObject("Second")->AddComponent<OwnStepManager>();
    game.StepFrames(1);
    EXPECT_NE(FindObject("Second"), nullptr);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(second->awakes, 1);
    // Neither manager registered itself on creation, since the base's step was replaced.
    // Instance() therefore has to search, and the earlier object in the scene wins.
    EXPECT_EQ(OwnStepManager::Instance(), first);  // found by the search, scene order
}

TEST(FrameSingleton, ADestroyedManagerIsReplacedOnNextAccess) {
    testkit::TestGame game(EmptyScene());
    GameObject* firstObject = PlainManager::Instance()->gameObject();
    // Destroys at once, with no frame in between, so the very next Instance() call has to notice
    // that its remembered manager is gone and make another.
    DestroyImmediate(firstObject);
    PlainManager* next = PlainManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "Controller");
}

TEST(FrameSingleton, APlayScreenManagerIsNeverMadeAndANewScreensTakesOverFromALeavingOne) {
    testkit::TestGame game(EmptyScene());
    EXPECT_EQ(ScreenManager::Instance(), nullptr);
    EXPECT_EQ(FindObject("Controller"), nullptr);
    // The null result comes with an error line, so a caller that asks too early leaves a trace in
    // the log.
    ASSERT_FALSE(game.logLines().empty());
    EXPECT_EQ(game.logLines().back(), "E: ScreenManager asked for with no play screen");

    // The old screen's manager is removed at the end of the frame; the new one, made in that
    // frame, keeps its own object and is the instance from then on.
    GameObject* oldScreen = CreateObject("OldScreen");
    auto* old = oldScreen->AddComponent<ScreenManager>();
    ASSERT_EQ(ScreenManager::Instance(), old);
    // Destroy takes effect at the end of the frame, so the old manager still exists while the new
    // one is created. The duplicate rule must not count it, or the new screen would lose its whole
    // object here.
    Destroy(oldScreen);
    GameObject* newScreen = CreateObject("NewScreen");
    auto* fresh = newScreen->AddComponent<ScreenManager>();
    EXPECT_EQ(ScreenManager::Instance(), fresh);
    game.StepFrames(1);
    EXPECT_NE(FindObject("NewScreen"), nullptr);
    EXPECT_EQ(ScreenManager::Instance(), fresh);
}

// Existing() is the lookup for callers that can do without a manager: it returns null where
// Instance() would create one, yet still finds one placed in the scene.
TEST(FrameSingleton, ExistingNeverCreates) {
    testkit::TestGame game(EmptyScene());
    EXPECT_EQ(PlainManager::Existing(), nullptr);
    EXPECT_EQ(FindObject("Controller"), nullptr);
    auto* placed = CreateObject("Managers")->AddComponent<OwnStepManager>();
    EXPECT_EQ(OwnStepManager::Existing(), placed);
}

TEST(FrameController, ScreenWithoutSizeKeepsTheDefaultAspect) {
    testkit::Options options = EmptyScene();
    // The aspect is height divided by width, which has no usable value for a screen of 0 by 0, so
    // the controller keeps its starting 1.775.
    options.screenWidth = 0;
    options.screenHeight = 0;
    testkit::TestGame game(options);
    auto* controller = CreateObject("GameController")->AddComponent<GameController>();
    EXPECT_FLOAT_EQ(controller->screenAspect, 1.775f);
}

TEST(FrameGameMode, NamesAreTheStoredFormat) {
    const std::vector<std::pair<GameMode, std::string>> table = {
        {GameMode::CLASSIC, "CLASSIC"}, {GameMode::TIMED, "TIMED"},         {GameMode::BLAST, "BLAST"},
        {GameMode::ADVANCE, "ADVANCE"}, {GameMode::CHALLENGE, "CHALLENGE"}, {GameMode::TUTORIAL, "TUTORIAL"},
    };
    // The modes number 1 to 6 in table order. Both the numbers and the names are pinned, so
    // reordering or renaming a mode fails here.
    int expectedValue = 1;
    for (const auto& [mode, name] : table) {
        EXPECT_EQ(static_cast<int>(mode), expectedValue++);
        EXPECT_EQ(game::GameModeName(mode), name);
        EXPECT_EQ(game::ParseGameMode(name), mode);
    }
    // No mode has the value 0, and its name is an empty string rather than null, so the result can
    // be used as text without a check.
    EXPECT_STREQ(game::GameModeName(static_cast<GameMode>(0)), "");
    // Parsing is exact: another case, a trailing space or the number of a mode gives no mode at
    // all rather than a default one.
    EXPECT_EQ(game::ParseGameMode("classic"), std::nullopt);
    EXPECT_EQ(game::ParseGameMode(""), std::nullopt);
    EXPECT_EQ(game::ParseGameMode("CLASSIC "), std::nullopt);
    EXPECT_EQ(game::ParseGameMode("1"), std::nullopt);
}

TEST(FrameController, MeasuresTheScreenAndSetsTheFrameRate) {
    testkit::Options options = EmptyScene();
    options.screenWidth = 1080;
    options.screenHeight = 2400;
    testkit::TestGame game(options);
    GameObject* holder = CreateObject("GameController");
    // An inactive object holds back its components' creation step, which lets the test see the
    // aspect before and after measuring. Activating the object runs the step at once, with no
    // frame needed, and gives 2400 / 1080, about 2.22.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<GameController>();
    EXPECT_FLOAT_EQ(controller->screenAspect, 1.775f);  // before its creation step
    holder->SetActive(true);
    EXPECT_NEAR(controller->screenAspect, 2400.0f / 1080.0f, 1e-5);
    EXPECT_EQ(game.platform().targetFrameRate, game::Const::GAME_FRAME_RATE);
    EXPECT_EQ(game.platform().vSyncCount, 0);
}

TEST(FrameController, QuitsHalfASecondAfterQuitGame) {
    testkit::TestGame game(EmptyScene());
    auto* controller = CreateObject("GameController")->AddComponent<GameController>();
    controller->QuitGame();
    // At 0.45 s the half second is not yet over; the further 0.1 s brings it to 0.55 s.
    game.StepSeconds(0.45);
    EXPECT_FALSE(game.platform().quitRequested);
    game.StepSeconds(0.1);
    EXPECT_TRUE(game.platform().quitRequested);
}

TEST(FrameController, InternetFollowsReachability) {
    testkit::TestGame game(EmptyScene());
    auto* controller = CreateObject("GameController")->AddComponent<GameController>();
    const std::vector<std::pair<NetworkReachability, bool>> table = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (auto [reachability, expected] : table) {
        // The controller is asked again after each change, so the answer has to come from the
        // current state and not from one remembered at creation.
        game.platform().reachability = reachability;
        EXPECT_EQ(controller->isInternetAvailable(), expected);
    }
}

// The fallback is 5 and no valid text in the table means 5, so a 5 always shows a refused text.
// Blanks around the number are accepted but not inside it, and a number outside the int range
// gives the fallback instead of wrapping. The smallest int is written as -2147483647 - 1 because
// the literal 2147483648 does not fit an int.
TEST(FrameExtentions, TryParseIntTable) {
    struct Case { std::optional<std::string> text; int expected; };
    const std::vector<Case> table = {
        {"12", 12},  {"abc", 5},        {std::nullopt, 5}, {"", 5},           {"  7 ", 7},
        {"-3", -3},  {"+4", 4},         {"-", 5},          {"1 2", 5},        {"12a", 5},
        {"0x10", 5}, {"3.0", 5},        {"007", 7},        {"2147483647", 2147483647},
        {"2147483648", 5},              {"-2147483648", -2147483647 - 1}, {"-2147483649", 5},
        {"99999999999999999999", 5},    {"\t9\n", 9},
    };
    for (const Case& c : table)
        EXPECT_EQ(Extentions::TryParseInt(c.text, 5), c.expected) << "text: " << c.text.value_or("<none>");
}

TEST(FrameExtentions, SplitKeepsEmptyPieces) {
    EXPECT_EQ(Extentions::Split("12,3,-1", ','), (std::vector<std::string>{"12", "3", "-1"}));
    // N separators give N + 1 pieces, so an empty text still gives one empty piece and a caller
    // can rely on a first element.
    EXPECT_EQ(Extentions::Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Extentions::Split(",a,", ','), (std::vector<std::string>{"", "a", ""}));
}

TEST(FrameExtentions, ShuffleLeavesShortListsAlone) {
    std::vector<int> empty;
    Extentions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"only"};
    Extentions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(FrameExtentions, ShuffleReachesEveryPermutationAndKeepsTheElements) {
    testkit::TestGame game(EmptyScene());  // seeded default generators: the run repeats
    std::set<std::vector<int>> seen;
    // Four elements have 4! = 24 orders, so 600 shuffles give each about 25 chances to turn up.
    // Comparing the sorted copy each time shows that no element is lost or doubled on the way.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3, 4};
        Extentions::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 24u);
}

TEST(FrameIndex, ArithmeticAndText) {
    const game::Index a{3, -2}, b{1, 5};
    EXPECT_EQ(a + b, (game::Index{4, 3}));
    EXPECT_EQ(a - b, (game::Index{2, -7}));
    EXPECT_EQ(game::Index::zero, (game::Index{0, 0}));
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.ToString(), "Index = (3, -2)");
}

}  // namespace
