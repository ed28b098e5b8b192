// The main menu's play sequence, the mode panel and the canvas scaling of tall screens.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "frame/GameInfo.h"
#include "screens/ExtentionMethods.h"
#include "screens/CanvasScaleSetter.h"
#include "screens/MainScreen.h"
#include "screens/SelectMode.h"
#include "services/AdManager.h"
#include "tests/game/fixtures/TestScene.h"

namespace screens_test {
namespace {

// Steps a simulated game frame by frame and checks which screens are active, which name tops the
// screen stack, how the ads were started and which sounds were played. MenuScene puts a MainScreen
// on the hidden main menu, which StackManager's start then shows; ModeScene builds a mode panel
// with its list of modes and its buttons. The tests call the button handlers directly. The game
// mode is static and outlives a scene, so several tests set a different one first to see it
// change.
struct MenuScene : TestScene {
    explicit MenuScene(testkit::Options options = {}) : TestScene(std::move(options)) {
        mainMenu->SetActive(false);  // StackManager shows it at start
        mainScreen = mainMenu->AddComponent<MainScreen>();
        mainScreen->eventSystem = eventSystem;
    }
    headless::HeadlessAds& ads() { return game.platform().headlessAds(); }
    // The menu is shown by StackManager's start; its own start follows in the next frame.
    void StartMenu() { game.StepFrames(2); }
    MainScreen* mainScreen = nullptr;
};

// Half a centimetre is dpi * 0.5 / 2.54 pixels, cut to a whole number: 320 dpi gives 62.99 and so
// 62, not 63, and 160 dpi gives 31.5 and so 31. A dpi of 0 gives a threshold of 0.
TEST(MainMenu, DragThresholdIsHalfACentimetre) {
    struct Case { float dpi; int pixels; };
    for (Case c : {Case{0, 0}, Case{320, 62}, Case{160, 31}}) {
        MenuScene s({.dpi = c.dpi});
        s.StartMenu();
        EXPECT_EQ(s.eventSystem->pixelDragThreshold, c.pixels) << "dpi " << c.dpi;
    }
}

TEST(MainMenu, FirstActivationStartsAClassicGameUnderTheFade) {
    MenuScene s;
    // A mode other than CLASSIC, so that the check further down shows the sequence itself sets it.
    GameController::gameMode = GameMode::TIMED;
    s.StartMenu();
    EXPECT_EQ(s.stack->Peek(), "MainMenu");

    // Stops one frame short of a full second after the menu's start: the ads are initialised on
    // the next frame, not before.
    s.game.StepSeconds(1 - testkit::TestGame::kFrame);
    EXPECT_EQ(s.ads().initializeCalls, 0);
    s.game.StepFrames(1);
    EXPECT_EQ(s.ads().initializeCalls, 1);
    EXPECT_EQ(s.game.Find("GamePlay"), nullptr);

    // The play screen comes one frame after the ads. The fade is fully opaque then, and the menu
    // stays active for one more frame.
    s.game.StepFrames(1);
    ASSERT_NE(s.game.Find("GamePlay"), nullptr);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_TRUE(s.fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.fade->alpha(), 1);
    EXPECT_TRUE(s.mainMenu->activeSelf());

    s.game.StepFrames(1);
    EXPECT_FALSE(s.mainMenu->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "GamePlay");
    s.game.StepSeconds(Const::LOADING_FADE_TIME);
    EXPECT_FALSE(s.fade->gameObject()->activeSelf());

    // The banner followed the initialisation.
    ASSERT_EQ(s.ads().banners.size(), 1u);
    EXPECT_TRUE(s.ads().banners[0]->isShown());
}

// Only the first activation starts a game by itself. Afterwards three idle seconds on the menu
// must start nothing, and the play button runs the same delayed sequence.
TEST(MainMenu, LaterVisitsWaitForThePlayButtonWhichRunsTheSequenceOnce) {
    MenuScene s;
    s.game.StepSeconds(3);  // the first game has started by itself
    ASSERT_EQ(s.ads().initializeCalls, 1);

    // Home: the main menu again, the play screen gone.
    ExtentionMethods::Activate(s.mainMenu);
    s.stack->DeactivateGamePlay();
    s.game.StepSeconds(3);
    EXPECT_EQ(s.game.Find("GamePlay"), nullptr);
    EXPECT_EQ(s.ads().initializeCalls, 1);

    GameController::gameMode = GameMode::BLAST;
    s.mainScreen->OnPlayButtonPressed();
    s.mainScreen->OnPlayButtonPressed();  // within the lock: ignored, silent
    // One click in the whole list also shows that the automatic first start made no sound.
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});
    s.game.StepSeconds(1);
    s.game.StepFrames(2);
    EXPECT_EQ(s.ads().initializeCalls, 2);
    ASSERT_NE(s.game.Find("GamePlay"), nullptr);
    EXPECT_EQ(GameController::gameMode, GameMode::CLASSIC);
    EXPECT_FALSE(s.mainMenu->activeSelf());

    // Every play sequence makes a further banner; the manager keeps the newest.
    s.game.StepFrames(3);
    ASSERT_EQ(s.ads().banners.size(), 2u);
    EXPECT_EQ(AdManager::Instance()->bannerView, s.ads().banners[1]);
    EXPECT_TRUE(s.ads().banners[0]->isShown());
    EXPECT_TRUE(s.ads().banners[1]->isShown());
}

// The panel starts hidden, so SelectMode sets up its buttons on the first activation, when
// mainContent is already assigned. The classic button is hidden although its entry is enabled, so
// the set-up has to switch it on.
struct ModeScene : TestScene {
    ModeScene() {
        auto* info = CreateObject("GameInfo")->AddComponent<GameInfo>();
        info->gameModesInfo = {
            {"Classic", GameMode::CLASSIC, 0, true},   {"Timed", GameMode::TIMED, 1, false},
            {"Blast", GameMode::BLAST, 2, false},      {"Advance", GameMode::ADVANCE, 3, false},
            {"Tutorial", GameMode::TUTORIAL, 4, false}, {"Challenge", GameMode::CHALLENGE, 5, false},
            {"Blast again", GameMode::BLAST, 6, true},
        };
        panel = CreateObject("ModePanel", canvas);
        panel->SetActive(false);
        GameObject* content = CreateObject("Content", panel);
        for (const char* name : {"btn_classic", "btn_timed", "btn_blast", "btn_challenge", "btn_tutorial"})
            buttons[name] = CreateObject(name, content);
        buttons["btn_classic"]->SetActive(false);
        // Not a direct child of the content: not a mode button.
        buttons["btn_advance"] = CreateObject("btn_advance", CreateObject("Row", content));
        selectMode = panel->AddComponent<SelectMode>();
        selectMode->mainContent = content;
    }
    GameObject* panel = nullptr;
    SelectMode* selectMode = nullptr;
    std::map<std::string, GameObject*> buttons;
};

// The last flag of an entry decides whether its button is active. Entries are applied in order, so
// Blast is switched off and then on again by its second entry. Advance and Tutorial are listed as
// off but stay active: the first is not a direct child of the content, the second is left alone by
// the set-up. No frame is stepped, so this happens inside Activate.
TEST(ModePanel, SetUpFollowsTheModeListInOrder) {
    ModeScene s;
    ExtentionMethods::Activate(s.panel);
    EXPECT_TRUE(s.buttons["btn_classic"]->activeSelf());
    EXPECT_FALSE(s.buttons["btn_timed"]->activeSelf());
    EXPECT_TRUE(s.buttons["btn_blast"]->activeSelf());  // its last entry wins
    EXPECT_FALSE(s.buttons["btn_challenge"]->activeSelf());
    EXPECT_TRUE(s.buttons["btn_advance"]->activeSelf());
    EXPECT_TRUE(s.buttons["btn_tutorial"]->activeSelf());

    // Set up once, at creation.
    s.buttons["btn_timed"]->SetActive(true);
    ExtentionMethods::Deactivate(s.panel, false);
    ExtentionMethods::Activate(s.panel);
    EXPECT_TRUE(s.buttons["btn_timed"]->activeSelf());
}

// A mode button works without the main menu's delay: the mode, the new play screen and both hidden
// screens are checked with no frame stepped after the press. The second press changes neither the
// mode nor the sounds.
TEST(ModePanel, ModeButtonStartsThatModeAndClosesMenuAndPanel) {
    ModeScene s;
    s.game.StepFrames(1);
    ExtentionMethods::Activate(s.panel);
    s.selectMode->OnTimedButtonPressed();
    s.selectMode->OnChallengeButtonPressed();  // within the lock
    EXPECT_EQ(GameController::gameMode, GameMode::TIMED);
    EXPECT_NE(s.game.Find("GamePlay"), nullptr);
    EXPECT_FALSE(s.mainMenu->activeSelf());
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "GamePlay");
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});
}

TEST(ModePanel, EachButtonSetsItsMode) {
    using Handler = void (SelectMode::*)();
    struct Case { Handler handler; GameMode mode; };
    for (Case c : {Case{&SelectMode::OnClassicButtonPressed, GameMode::CLASSIC},
                   Case{&SelectMode::OnTimedButtonPressed, GameMode::TIMED},
                   Case{&SelectMode::OnBlastButtonPressed, GameMode::BLAST},
                   Case{&SelectMode::OnAdvanceButtonPressed, GameMode::ADVANCE},
                   Case{&SelectMode::OnChallengeButtonPressed, GameMode::CHALLENGE}}) {
        ModeScene s;
        // No case expects TUTORIAL, so a handler that failed to set the mode would be noticed.
        GameController::gameMode = GameMode::TUTORIAL;
        s.game.StepFrames(1);
        ExtentionMethods::Activate(s.panel);
        (s.selectMode->*c.handler)();
        EXPECT_EQ(GameController::gameMode, c.mode);
    }
}

TEST(ModePanel, CloseButtonClosesOnlyThePanel) {
    ModeScene s;
    s.game.StepFrames(1);
    ExtentionMethods::Activate(s.panel);
    s.selectMode->OnCloseButtonPressed();
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_TRUE(s.mainMenu->activeSelf());
    EXPECT_EQ(s.game.Find("GamePlay"), nullptr);
    EXPECT_EQ(s.stack->Peek(), "MainMenu");
    EXPECT_EQ(s.game.soundsPlayed(), std::vector<std::string>{"click"});
}

// The limit on height divided by width lies between 1.86 and 1.87: 1860 / 1000 keeps the match of
// 0.5, while 1870 / 1000 drops to 0, which scales by width alone. 1280 / 720 is about 1.78 and
// 2400 / 1080 about 2.22.
TEST(CanvasScaling, OnlyScreensTallerThanTheLimitFollowTheWidth) {
    struct Case { int width, height; float match; };
    for (Case c : {Case{1000, 1860, 0.5f}, Case{1000, 1870, 0.0f}, Case{720, 1280, 0.5f}, Case{1080, 2400, 0.0f}}) {
        TestScene s({.screenWidth = c.width, .screenHeight = c.height});
        Canvas* canvas = s.canvas->GetComponent<Canvas>();
        canvas->matchWidthOrHeight = 0.5f;
        s.canvas->AddComponent<CanvasScaleSetter>();
        s.game.StepFrames(1);
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace screens_test
