// Every screen fully visible and its controls apart, on every phone and tablet shape, both when
// the game starts at that size and when the screen changes to it while the game runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "screens/CanvasScaleSetter.h"
#include "screens/InputManager.h"
#include "screens/StackManager.h"
#include "testkit/CanvasBox.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using game::StackManager;

using testkit::Box;
using testkit::CanvasBox;

void Walk(GameObject* go, const std::function<void(GameObject*)>& fn) {
    if (!go->activeSelf()) return;
    fn(go);
    for (GameObject* child : go->children()) Walk(child, fn);
}

bool InButton(const GameObject* go) {
    for (; go; go = go->parent())
        if (go->GetComponent<Button>()) return true;
    return false;
}

// Everything drawn on the screen lies on the canvas, and no two of its buttons overlap.
void ExpectLaidOut(GameObject* screen, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->activeInHierarchy());
    const Vector2 canvas = Canvas::main()->canvasSize();
    std::vector<GameObject*> controls, labels;
    Walk(screen, [&](GameObject* go) {
        if (go->GetComponent<Graphic>()) {
            const Box b = CanvasBox(*go);
            EXPECT_GE(b.left, -canvas.x / 2 - 0.5f) << go->name();
            EXPECT_LE(b.right, canvas.x / 2 + 0.5f) << go->name();
            EXPECT_GE(b.bottom, -canvas.y / 2 - 0.5f) << go->name();
            EXPECT_LE(b.top, canvas.y / 2 + 0.5f) << go->name();
        }
        if (go->GetComponent<Button>()) controls.push_back(go);
        if (go->GetComponent<Text>() && !InButton(go)) labels.push_back(go);
    });
    // A label stays clear of the buttons it does not belong to.
    for (GameObject* label : labels)
        for (GameObject* control : controls)
            EXPECT_FALSE(CanvasBox(*label).Overlaps(CanvasBox(*control))) << label->name() << " overlaps " << control->name();
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(CanvasBox(*controls[i]).Overlaps(CanvasBox(*controls[j])))
                << controls[i]->name() << " overlaps " << controls[j]->name();
}

void WaitForTouch(testkit::TestGame& game) { game.StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.6); }

// From the main menu: opens the mode panel (and checks it), starts a mode with its button and
// returns the play screen.
GameObject* StartFromThePanel(testkit::TestGame& game, const char* button) {
    game.Tap("btn_modes");
    WaitForTouch(game);
    ExpectLaidOut(game.Find("ModePanel"), "mode panel");
    game.Tap(button);
    game.StepSeconds(1.5);
    game::GamePlay* play = game::GamePlay::Existing();
    return play ? play->gameObject() : nullptr;
}

// Walks the game through every screen and checks each.
void CheckEveryScreen(testkit::TestGame& game) {
    StackManager* stack = StackManager::Instance();
    ExpectLaidOut(stack->mainMenu.get(), "main menu");
    ExpectLaidOut(StartFromThePanel(game, "btn_classic"), "play screen");
    game.PressBack();
    WaitForTouch(game);
    ExpectLaidOut(stack->pauseScreen.get(), "pause screen");
    game.PressBack();
    WaitForTouch(game);
    game::GamePlay::Existing()->OnUnableToPlaceShape();
    game.StepSeconds(4.0);
    ExpectLaidOut(stack->gameOverScreen.get(), "game-over screen");
}

// The play screens with more on them: the countdown's bar (CHALLENGE: bombs and the clock) and
// the tutorial's hint line and skip button.
void CheckTimedAndTutorialScreens(testkit::TestGame& game) {
    ExpectLaidOut(StartFromThePanel(game, "btn_challenge"), "CHALLENGE play screen");
    game.PressBack();
    WaitForTouch(game);
    game.Tap("btn_tutorial");
    game.StepSeconds(1.5);
    ASSERT_NE(game.Find("txtTutorialHint"), nullptr);
    ExpectLaidOut(game::GamePlay::Existing()->gameObject(), "tutorial play screen");
    // Once its row is cleared: its closing line and its play button.
    game::GamePlay::Existing()->OnTutorialRowCleared();
    ASSERT_NE(game.Find("btn_tutorial_play"), nullptr);
    ExpectLaidOut(game::GamePlay::Existing()->gameObject(), "finished tutorial play screen");
}

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {
    {"4:3 tablet", 960, 1280}, {"16:9", 720, 1280}, {"19.5:9", 798, 1728}, {"20:9", 778, 1728}, {"21:9", 741, 1728},
};

// The walk leaves the program-wide mode where its last screen set it (the tutorial); the tests
// after it start from CLASSIC, as a launch does.
struct ClassicAfterwards {
    ~ClassicAfterwards() { game::GameController::gameMode = game::GameMode::CLASSIC; }
};

TEST(LayoutOnEveryShape, EveryScreenFitsWhenTheGameStartsAtThatShape) {
    ClassicAfterwards classic;
    for (const Shape& shape : kShapes)
        for (auto check : {&CheckEveryScreen, &CheckTimedAndTutorialScreens}) {
            SCOPED_TRACE(shape.name);
            testkit::TestGame game({.screenWidth = shape.width, .screenHeight = shape.height});
            game.StepFrames(5);
            check(game);
        }
}

TEST(LayoutOnEveryShape, EveryScreenFitsAfterTheScreenChangesToThatShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Started on the other side of the tall-screen limit, then resized.
        const bool tall = static_cast<float>(shape.height) / shape.width > game::CanvasScaleSetter::TALL_SCREEN_ASPECT;
        testkit::TestGame game({.screenWidth = tall ? 720 : 741, .screenHeight = tall ? 1280 : 1728});
        game.StepFrames(5);
        game.platform().width = shape.width;
        game.platform().height = shape.height;
        game.StepFrames(1);
        EXPECT_NEAR(game::GameController::Instance()->screenAspect, static_cast<float>(shape.height) / shape.width, 1e-4);
        CheckEveryScreen(game);
    }
}

}  // namespace
