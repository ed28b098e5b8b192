// The screen list, showing and hiding screens, the fades, the play screen and the back key.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "screens/ExtentionMethods.h"
#include "tests/game/fixtures/TestScene.h"

namespace screens_test {
namespace {

// Checks the list of open screens, the showing and hiding of plain and pop-up screens, the fades,
// the play screen and the back key. Showing a screen puts its name on the list, and Peek gives the
// name the back key acts on. Hiding a screen pops its name at once, while an animated pop-up stays
// active until its close has ended. This first test steps no frame, so its list begins empty; the
// others step one, in which StackManager's start shows the main menu and pushes its name.
TEST(StackManagerList, PushPopPeekKeepOrderAndIgnoreRepeats) {
    TestScene s;
    StackManager& stack = *s.stack;
    EXPECT_EQ(stack.Peek(), "");
    stack.Push("A");
    stack.Push("B");
    stack.Push("A");  // already held: the order stays
    EXPECT_EQ(stack.Peek(), "B");
    stack.Pop("C");  // not held
    EXPECT_EQ(stack.Peek(), "B");
    stack.Pop("B");
    EXPECT_EQ(stack.Peek(), "A");
    stack.Pop("A");
    EXPECT_EQ(stack.Peek(), "");
}

TEST(StackManagerList, MainMenuIsShownAndPushedAtStart) {
    TestScene s;
    s.mainMenu->SetActive(false);
    s.game.StepFrames(1);
    EXPECT_TRUE(s.mainMenu->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "MainMenu");
}

TEST(ScreenActivation, PlainScreenShowsOnTopAndHidesAtOnce) {
    TestScene s;
    s.game.StepFrames(1);
    GameObject* panel = CreateObject("Panel", s.canvas);
    panel->SetActive(false);
    // Placed behind its siblings, so that Activate must move it to the last index, where it is
    // drawn on top.
    panel->SetAsFirstSibling();

    ExtentionMethods::Activate(panel);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->GetSiblingIndex(), s.canvas->childCount() - 1);
    EXPECT_EQ(s.stack->Peek(), "Panel");

    // Shown again: brought to the front, not listed twice.
    ExtentionMethods::Activate(s.mainMenu);
    ExtentionMethods::Activate(panel);
    // One Pop is enough to bring MainMenu to the top; a name listed twice would still leave Panel
    // there.
    s.stack->Pop("Panel");
    EXPECT_EQ(s.stack->Peek(), "MainMenu");
    // Lists the panel again, so that Deactivate has a name to remove.
    s.stack->Push("Panel");

    // Without a PopupAnimation, "animated" hides at once too.
    ExtentionMethods::Deactivate(panel, true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "MainMenu");
    EXPECT_FALSE(ExtentionMethods::OnWindowActivateLoad(panel));
    EXPECT_FALSE(ExtentionMethods::OnWindowRemove(panel));
}

TEST(ScreenActivation, PopupOpensAndClosesWithItsAnimations) {
    TestScene s;
    s.game.StepFrames(1);
    GameObject* pause = s.pause.root;

    ExtentionMethods::Activate(pause);
    EXPECT_EQ(s.pause.content->lastPlayed(), "Open");
    EXPECT_EQ(s.pause.dimming->lastPlayed(), "FadeIn");
    EXPECT_EQ(s.stack->Peek(), "Paused");

    ExtentionMethods::Deactivate(pause, true);
    EXPECT_EQ(s.pause.content->lastPlayed(), "Close");
    EXPECT_EQ(s.pause.dimming->lastPlayed(), "FadeOut");
    EXPECT_EQ(s.stack->Peek(), "MainMenu");  // popped at once
    // The hide comes on the 30th frame after the close, not sooner.
    s.game.StepFrames(29);
    EXPECT_TRUE(pause->activeSelf());
    s.game.StepFrames(1);
    EXPECT_FALSE(pause->activeSelf());

    // Not animated: hidden at once, no closing trigger.
    ExtentionMethods::Activate(pause);
    ExtentionMethods::Deactivate(pause, false);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(s.pause.content->lastPlayed(), "Open");
}

TEST(ScreenActivation, PopupShownAgainWhileClosingStaysShown) {
    TestScene s;
    s.game.StepFrames(1);
    ExtentionMethods::Activate(s.pause.root);
    ExtentionMethods::Deactivate(s.pause.root, true);
    // About halfway through the close. The second activation has to cancel the pending hide, which
    // would otherwise switch the screen off within the following second.
    s.game.StepSeconds(0.25);
    ExtentionMethods::Activate(s.pause.root);
    s.game.StepSeconds(1);
    EXPECT_TRUE(s.pause.root->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "Paused");
}

// The last two arguments of MakePopupScreen say whether the dimming and the content animators
// exist. Showing the screen clears the flags that need a missing one: without dimming only the
// background fade is dropped, without content both opening and closing lose their animation and
// the dimming is not played either.
TEST(ScreenActivation, MissingPopupPartsTurnAnimationsOff) {
    TestScene s;
    s.game.StepFrames(1);
    // No dimming animator: the pop-up still animates, without the dimming fade.
    PopupScreen noDimming = MakePopupScreen("NoDimming", s.canvas, false, true);
    ExtentionMethods::Activate(noDimming.root);
    EXPECT_FALSE(noDimming.popup->UseBackgroundFadeEffect);
    EXPECT_TRUE(noDimming.popup->AnimateOnLoad);
    EXPECT_EQ(noDimming.content->lastPlayed(), "Open");
    ExtentionMethods::Deactivate(noDimming.root, true);
    EXPECT_TRUE(noDimming.root->activeSelf());

    // No content animator: opens and closes at once, without dimming either.
    PopupScreen bare = MakePopupScreen("Bare", s.canvas, true, false);
    ExtentionMethods::Activate(bare.root);
    EXPECT_FALSE(bare.popup->AnimateOnLoad);
    EXPECT_FALSE(bare.popup->AnimateOnDestroy);
    EXPECT_EQ(bare.dimming->lastPlayed(), "");
    ExtentionMethods::Deactivate(bare.root, true);
    EXPECT_FALSE(bare.root->activeSelf());
}

// Fade goes from clear to covered and back: alpha 0 at the start, 1 at 0.4 s and 0 again at 0.8 s.
// The object itself is switched off one frame later.
TEST(Fades, FadeCoversAtTheMidpointAndHidesAfter) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->Fade(Const::LOADING_FADE_TIME);
    EXPECT_TRUE(s.fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.fade->alpha(), 0);
    s.game.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(s.fade->alpha(), 1);
    EXPECT_TRUE(s.fade->gameObject()->activeSelf());
    s.game.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(s.fade->alpha(), 0);
    s.game.StepFrames(1);
    EXPECT_FALSE(s.fade->gameObject()->activeSelf());
    // Only the alpha changes.
    EXPECT_FLOAT_EQ(s.fade->color().r, 0.1f);
    EXPECT_FLOAT_EQ(s.fade->color().b, 0.3f);
}

TEST(Fades, FadeOutStartsCoveredAndClears) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->FadeOut(Const::LOADING_FADE_TIME);
    EXPECT_TRUE(s.fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.fade->alpha(), 1);
    s.game.StepSeconds(0.4);
    EXPECT_GT(s.fade->alpha(), 0);
    EXPECT_LT(s.fade->alpha(), 1);
    s.game.StepSeconds(0.4);
    EXPECT_FALSE(s.fade->gameObject()->activeSelf());
}

// FadeOut would end at 0.8 s. The new fade starts at 0.6 s and is checked at 1.0 s, its own
// midpoint. Had the first one kept running, its end would have hidden the object by then.
TEST(Fades, NewFadeReplacesOneStillRunning) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->FadeOut(Const::LOADING_FADE_TIME);
    s.game.StepSeconds(0.6);
    s.stack->Fade(Const::LOADING_FADE_TIME);
    s.game.StepSeconds(0.4);  // the first fade's end has passed
    EXPECT_TRUE(s.fade->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.fade->alpha(), 1);
}

TEST(PlayScreen, ActivateCreatesOneStretchedScreenUnderTheCanvas) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->ActivateGamePlay();
    GameObject* play = s.game.Find("GamePlay");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->parent(), s.canvas);
    EXPECT_NE(play->FindChild("Board"), nullptr);
    EXPECT_EQ(play->localPosition(), Vector3::zero());
    EXPECT_EQ(play->localScale(), Vector3::one());
    EXPECT_TRUE(play->stretch());
    // With stretch on, the size is relative to the parent's rectangle, so 0 by 0 fills the canvas,
    // as rectSize confirms.
    EXPECT_EQ(play->size(), Vector2(0, 0));
    EXPECT_EQ(play->rectSize(), s.canvas->rectSize());
    EXPECT_EQ(play->GetSiblingIndex(), s.canvas->childCount() - 1);
    EXPECT_EQ(s.stack->Peek(), "GamePlay");

    s.stack->ActivateGamePlay();
    EXPECT_EQ(s.CountObjects("GamePlay"), 1);
}

// The screen is destroyed at the end of the frame, and until then ActivateGamePlay makes no other.
// Removing and creating within one frame therefore leaves no play screen at all, so a caller that
// wants a fresh one has to let a frame pass in between.
TEST(PlayScreen, RemovalTakesEffectAtTheEndOfTheFrame) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->ActivateGamePlay();
    Ref<GameObject> first = s.game.Find("GamePlay");

    // Same frame: the old screen is still there, so nothing new is made.
    s.stack->DeactivateGamePlay();
    s.stack->ActivateGamePlay();
    EXPECT_TRUE(first);
    s.game.StepFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(s.CountObjects("GamePlay"), 0);
    EXPECT_EQ(s.stack->Peek(), "GamePlay");  // stays listed

    s.stack->ActivateGamePlay();
    EXPECT_EQ(s.CountObjects("GamePlay"), 1);
    s.stack->DeactivateGamePlay();
    s.stack->DeactivateGamePlay();  // a second request changes nothing
    s.game.StepFrames(1);
    EXPECT_EQ(s.CountObjects("GamePlay"), 0);
}

TEST(BackKey, OnTheMainMenuOnlyLogsTheName) {
    TestScene s;
    s.game.StepFrames(1);
    s.game.PressBack();
    EXPECT_TRUE(s.game.HasLog("I: MainMenu"));
    EXPECT_EQ(s.stack->Peek(), "MainMenu");
    EXPECT_FALSE(s.pause.root->activeSelf());
    EXPECT_FALSE(InputManager::isTouchAvailable);  // the back key passed the gate
}

// A held key acts again each time the touch lock runs out. With a lock of 0.25 s it opens the
// pause screen at once, has closed it by 0.3 s and opened it again by 0.6 s.
TEST(BackKey, HeldOnThePlayScreenOpensAndClosesThePauseScreen) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->ActivateGamePlay();

    s.game.HoldBack();
    EXPECT_TRUE(s.pause.root->activeSelf());
    EXPECT_EQ(s.stack->Peek(), "Paused");
    EXPECT_TRUE(s.game.HasLog("I: GamePlay"));

    // Locked for 0.25 s: nothing more while the lock holds.
    s.game.StepSeconds(0.2);
    EXPECT_EQ(s.stack->Peek(), "Paused");
    EXPECT_EQ(s.pause.content->lastPlayed(), "Open");

    s.game.StepSeconds(0.1);
    EXPECT_EQ(s.stack->Peek(), "GamePlay");
    EXPECT_EQ(s.pause.content->lastPlayed(), "Close");
    EXPECT_TRUE(s.game.HasLog("I: Paused"));

    s.game.StepSeconds(0.3);
    EXPECT_EQ(s.stack->Peek(), "Paused");
    EXPECT_EQ(s.pause.content->lastPlayed(), "Open");

    s.game.ReleaseBack();
    // The last reopening came while the close was still playing. Two seconds outlast both the lock
    // and that close, so neither another key action nor a late hide may follow the release.
    s.game.StepSeconds(2);
    EXPECT_EQ(s.stack->Peek(), "Paused");
    EXPECT_TRUE(s.pause.root->activeSelf());
}

// The name leaves the list at once, so the play screen is on top while the game-over screen is
// still closing.
TEST(BackKey, OnTheGameOverScreenClosesItAnimated) {
    TestScene s;
    s.game.StepFrames(1);
    s.stack->ActivateGamePlay();
    ExtentionMethods::Activate(s.gameOver.root);
    s.game.PressBack();
    EXPECT_TRUE(s.game.HasLog("I: GameOver"));
    EXPECT_EQ(s.stack->Peek(), "GamePlay");
    EXPECT_EQ(s.gameOver.content->lastPlayed(), "Close");
    EXPECT_TRUE(s.gameOver.root->activeSelf());
    s.game.StepSeconds(0.5);
    EXPECT_FALSE(s.gameOver.root->activeSelf());
}

TEST(BackKey, EmptyListIsIgnored) {
    TestScene s;
    // With no main menu to show, the start pushes nothing and the list stays empty.
    s.stack->mainMenu = nullptr;
    s.game.StepFrames(1);
    s.game.PressBack();
    // Searching from position 0, rfind returns 0 only when the line starts with the prefix, so
    // this checks that no screen name was logged.
    for (const std::string& line : s.game.logLines()) EXPECT_NE(line.rfind("I: ", 0), 0u) << line;
}

}  // namespace
}  // namespace screens_test
