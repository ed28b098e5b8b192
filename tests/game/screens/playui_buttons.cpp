// The play screen's button bar: pause, home, block themes, and the end-of-game and level-up
// sequences that lock touch while they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

// Group g of a theme list: sprites "g<g>-<i>".
std::vector<SpritePtr> ThemeList(int sprites, int n) {
    // Integer division names the group and the remainder the place in it: with n = 5, sprite 7 is
    // "g1-2". A length that is no multiple of n leaves the last group short, so 9 sprites give
    // g0-0 to g0-4 and then g1-0 to g1-3.
    std::vector<SpritePtr> list;
    for (int i = 0; i < sprites; ++i) list.push_back(MakeSprite("g" + std::to_string(i / n) + "-" + std::to_string(i % n)));
    return list;
}

// Each row builds a list of groupsTimesN * 5 - shortBy sprites, that is 15, 5, 9 and 4. The 9 hold
// one complete group, so the four left over must not show up; the 4 hold none, so a press must
// leave the sprites as they are.
TEST(PlayUiButtons, ThemeButtonCyclesThroughCompleteGroups) {
    struct Case {
        std::string name;
        int groupsTimesN;  // list length in units of n, minus `short`
        int shortBy;
        std::vector<int> shown;  // group after each press; -1: nothing changes
    };
    // After the last complete group the next press shows the first.
    const std::vector<Case> cases{
        {"three groups", 3, 0, {1, 2, 0, 1, 2, 0, 1, 2}},
        {"one group", 1, 0, {0, 0, 0, 0}},
        {"one group and an incomplete one", 2, 1, {0, 0, 0, 0}},
        {"less than one group", 1, 1, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row starts the theme index, the stored values and the click count
        // afresh; the checks below count from there.
        PlayScene scene;
        const int n = 5;  // the spawner's blockTypeCount
        scene.setup.blockImageSprites = ThemeList(c.groupsTimesN * n - c.shortBy, n);
        scene.StartGame();
        // The expected names were cut into groups of n, so they match the button's steps only
        // while the spawner uses the same group size.
        ASSERT_EQ(scene.spawner()->blockTypeCount, n);
        // Containers 0 and 1 get the shapes whose squares are looked at after each press.
        scene.PutShapes({3, 4, -1});
        // One filled cell is needed to see the board repainted; cell (0, 0) stays empty as the
        // counterpart.
        scene.Cell(4, 4)->SetBlockImage(7, 0);
        scene.WaitForTouch();

        // Reads the spawner anew at each call, so it gives the names as they are after the latest
        // press.
        auto sprites = [&] {
            std::vector<std::string> names;
            for (int i = 0; i < n; ++i) names.push_back(scene.spawner()->blockTypeSprites[i]->name);
            return names;
        };
        std::vector<std::string> current = sprites();
        // A copy of the whole store, so that a press without a theme is caught writing under any
        // key, not just the theme's.
        const auto storeBefore = scene.game.prefs().Snapshot();
        for (size_t press = 0; press < c.shown.size(); ++press) {
            SCOPED_TRACE("press " + std::to_string(press + 1));
            scene.game.Tap("btn_theme");
            const int group = c.shown[press];
            if (group < 0) {
                EXPECT_EQ(sprites(), current);
                EXPECT_EQ(scene.ui()->themeIndex(), 0);
                EXPECT_EQ(scene.game.prefs().Snapshot(), storeBefore) << "no theme to keep";
            } else {
                std::vector<std::string> expected;
                for (int i = 0; i < n; ++i) expected.push_back("g" + std::to_string(group) + "-" + std::to_string(i));
                EXPECT_EQ(sprites(), expected);
                // The filled cells and the waiting shapes show the new block sprite.
                EXPECT_EQ(scene.Cell(4, 4)->blockImage->sprite()->name, expected[0]);
                for (int container : {0, 1}) {
                    // The container's first child is the shape, and the shape's first child is one
                    // of its squares.
                    GameObject* block = scene.Container(container)->GetChild(0)->GetChild(0);
                    EXPECT_EQ(block->GetComponent<Image>()->sprite()->name, expected[0]);
                }
                EXPECT_EQ(scene.Cell(0, 0)->blockImage->sprite(), nullptr);  // empty cells untouched
                EXPECT_EQ(scene.ui()->themeIndex(), group);
                EXPECT_EQ(scene.game.prefs().GetInt(GamePlayUI::BLOCK_THEME_KEY, -1), group);  // kept
                // Keeps the comparison right for a row that has a -1 after a real group: such a
                // press must leave the theme shown last.
                current = expected;
            }
            // The click is expected on each press, also where there is no complete group to show.
            EXPECT_EQ(scene.CountSound("click"), static_cast<int>(press + 1));
            // The count above is exact, so the next tap has to wait until touch is accepted again.
            scene.WaitForTouch();
        }
    }
}

// Both the screen's own root and the top of the screen stack are checked, since one could change
// without the other.
TEST(PlayUiButtons, PauseOpensThePauseScreen) {
    PlayScene scene;
    scene.StartGame();
    scene.WaitForTouch();
    scene.game.Tap("btn_pause");
    EXPECT_TRUE(scene.pause.root->activeSelf());
    EXPECT_EQ(scene.stack->Peek(), StackManager::PAUSED_SCREEN_NAME);
    EXPECT_EQ(scene.CountSound("click"), 1);
}

// Both ways out are expected to behave alike: one click, a fade, the main menu, then the play
// screen gone and the stored record as it was.
TEST(PlayUiButtons, HomeAndTutorialSkipLeaveWithoutSaving) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "tutorial skip" : "home");
        PlayScene scene({.prefs = {{"GameProgressCLASSIC", std::string("<last/>")}}});
        scene.StartGame();  // the unreadable record is deleted by the start
        // This record is the reference. The cell and the score set after it make the running game
        // differ from it, so a save on the way out would change the stored text.
        scene.progress()->SaveGame();
        const std::string saved = scene.Stored(GameMode::CLASSIC);
        scene.Cell(3, 3)->SetBlockImage(4, 0);
        scene.score()->SetScore(77);
        // Switched off first, so that finding it active later proves that leaving the game showed
        // it.
        scene.mainMenu->SetActive(false);
        scene.WaitForTouch();
        if (skip)
            scene.ui()->OnTutorialSkipButtonPressed();
        else
            scene.ui()->OnHomeButtonPressed();
        EXPECT_EQ(scene.CountSound("click"), 1);
        EXPECT_TRUE(scene.fade->gameObject()->activeSelf());
        // Brackets the moment the menu appears: still hidden at about 0.3 s, shown by 0.42 s. The
        // play screen is looked up one frame later, when it is gone.
        scene.game.StepSeconds(0.3);
        EXPECT_FALSE(scene.mainMenu->activeSelf());
        scene.game.StepSeconds(0.12);
        EXPECT_TRUE(scene.mainMenu->activeSelf());
        scene.game.StepFrames(1);
        EXPECT_EQ(scene.play(), nullptr);
        EXPECT_EQ(scene.Stored(GameMode::CLASSIC), saved);
    }
}

TEST(PlayUiButtons, EndSequenceTakesTwoAndAQuarterSecondsAndIgnoresTaps) {
    PlayScene scene;
    scene.StartGame();
    scene.Cell(0, 0)->SetBlockImage(4, 0);
    scene.score()->SetScore(15);
    // Stores a record, so that its removal at the end of the sequence can be seen.
    scene.progress()->SaveGame();
    scene.WaitForTouch();

    scene.play()->OnUnableToPlaceShape();
    EXPECT_TRUE(scene.play()->isRescueOnScreen);
    EXPECT_EQ(scene.CountSound("gameover"), 1);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    Image* filled = scene.Cell(0, 0)->blockImage.get();

    const double start = Time::time();
    double nextTap = start;
    // Runs the game up to a time counted from the start of the sequence, so calls must go in
    // rising order. The small tolerance keeps rounding in the summed frame times from adding a
    // frame. Tap rounds start 0.15 s after the last one ended and stop at 2.1 s, before touch
    // returns and a tap could work on the next screen.
    auto at = [&](double seconds) {
        while (Time::time() - start < seconds - 1e-6) {
            if (Time::time() >= nextTap && Time::time() - start < 2.1) {
                // Taps and the back key while the sequence runs do nothing.
                scene.game.Tap("btn_pause");
                scene.game.Tap("btn_theme");
                scene.game.HoldBack();
                scene.game.ReleaseBack();
                nextTap = Time::time() + 0.15;
            } else {
                scene.game.StepFrames(1);
            }
        }
    };
    at(0.45);
    EXPECT_EQ(filled->color(), Color::white());
    at(0.6);
    EXPECT_LT(filled->color().r, 1.0f);  // greying from 0.5 s
    // 2.2 and 2.27 s enclose the 2.25 s end. Up to then the saved record must remain; once the
    // game-over screen is up it must be gone.
    at(2.2);
    EXPECT_FALSE(scene.gameOverScreen.root->activeSelf());
    EXPECT_TRUE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
    at(2.27);
    EXPECT_TRUE(scene.gameOverScreen.root->activeSelf());
    EXPECT_EQ(scene.stack->Peek(), StackManager::GAMEOVER_SCREEN_NAME);
    EXPECT_TRUE(InputManager::isTouchAvailable);
    EXPECT_FALSE(scene.game.prefs().HasKey("GameProgressCLASSIC"));
    // The tap rounds left no trace: no pause screen, the first theme still chosen and no click
    // played.
    EXPECT_FALSE(scene.pause.root->activeSelf());
    EXPECT_EQ(scene.ui()->themeIndex(), 0);
    EXPECT_EQ(scene.CountSound("click"), 0);
    EXPECT_EQ(scene.gameOver()->isActiveAndEnabled(), true);
}

TEST(PlayUiButtons, LevelUpLocksTouchForOneSecond) {
    PlayScene scene;
    scene.StartGame();
    scene.ui()->ShowLevelUp();
    EXPECT_FALSE(InputManager::isTouchAvailable);
    // 0.95 s is just short of the one second, and the further 0.1 s goes just past it.
    scene.game.StepSeconds(0.95);
    EXPECT_FALSE(InputManager::isTouchAvailable);
    scene.game.StepSeconds(0.1);
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST(PlayUiButtons, HiddenPlayScreenStopsTheEndSequence) {
    PlayScene scene;
    scene.StartGame();
    scene.ui()->ShowRescue();
    scene.game.StepSeconds(0.2);
    scene.ui()->gameObject()->SetActive(false);
    // Three seconds is well past the 2.25 s the whole sequence takes, so a sequence still running
    // would have opened the game-over screen by now. The one sound was played before the screen
    // was hidden.
    scene.game.StepSeconds(3);
    EXPECT_FALSE(scene.gameOverScreen.root->activeSelf());
    EXPECT_EQ(scene.CountSound("gameover"), 1);
    // The touch flag is static and the stopped sequence no longer turns it back on, so it is
    // restored here for the tests that follow.
    scene.input->EnableTouch();
}

}  // namespace
