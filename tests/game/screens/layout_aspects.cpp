// Every screen fully visible and its controls apart, on every phone and tablet shape, both when
// the game starts at that size and when the screen changes to it while the game runs; on real
// phones every control is big enough for a thumb and lies clear of a notch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "screens/CanvasScaleSetter.h"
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

// What a phone's screen adds to the canvas: its pixels per CSS pixel, and the shortest side a
// control may have in CSS pixels (a thumb's width, as phone guidelines give it).
struct Touch {
    float pixelRatio = 0;  // 0: no touch check
    float minSideCss = 48;
};
Touch gTouch;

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
    if (gTouch.pixelRatio > 0) {
        const float cssPerUnit = Canvas::main()->scaleFactor() / gTouch.pixelRatio;
        for (GameObject* control : controls) {
            const Box b = CanvasBox(*control);
            EXPECT_GE(std::min(b.right - b.left, b.top - b.bottom) * cssPerUnit, gTouch.minSideCss - 0.01f)
                << control->name() << " is " << (b.right - b.left) * cssPerUnit << " x " << (b.top - b.bottom) * cssPerUnit
                << " CSS px";
        }
    }
    // A label stays clear of the buttons it does not belong to.
    for (GameObject* label : labels)
        for (GameObject* control : controls)
            EXPECT_FALSE(CanvasBox(*label).Overlaps(CanvasBox(*control))) << label->name() << " overlaps " << control->name();
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(CanvasBox(*controls[i]).Overlaps(CanvasBox(*controls[j])))
                << controls[i]->name() << " overlaps " << controls[j]->name();
}

// The play screen is one column with no empty band taller than a board cell between the top bar,
// the board, the shape containers and the tool bar.
void ExpectNoEmptyBands(GameObject* play, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_NE(play, nullptr);
    GameObject* topBar = play->FindChild("TopBar");
    GameObject* frame = play->FindChild("BoardFrame");
    GameObject* slot = play->FindChild("Slot-0");
    GameObject* tools = play->FindChild("BottomBar");
    GameObject* tile = play->FindChild("Tile-0-0");
    ASSERT_TRUE(topBar && frame && slot && tools && tile);
    const float cell = CanvasBox(*tile).top - CanvasBox(*tile).bottom;
    const Box column[] = {CanvasBox(*topBar), CanvasBox(*frame), CanvasBox(*slot), CanvasBox(*tools)};
    const char* names[] = {"top bar", "board", "containers", "tool bar"};
    for (int i = 0; i + 1 < 4; ++i) {
        const float band = column[i].bottom - column[i + 1].top;
        EXPECT_LE(band, cell + 0.5f) << "between the " << names[i] << " and the " << names[i + 1];
        EXPECT_GE(band, -0.5f) << "the " << names[i] << " overlaps the " << names[i + 1];
    }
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
    ExpectNoEmptyBands(game::GamePlay::Existing()->gameObject(), "play screen");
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
    ExpectNoEmptyBands(game::GamePlay::Existing()->gameObject(), "CHALLENGE play screen");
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

// Phones as their browsers report them: CSS size and pixels per CSS pixel.
struct Phone {
    const char* name;
    int cssWidth, cssHeight;
    float pixelRatio;
};
const Phone kPhones[] = {{"390 x 844 @3", 390, 844, 3}, {"360 x 800 @2", 360, 800, 2}, {"412 x 915 @2.625", 412, 915, 2.625f}};

struct TouchCheck {
    explicit TouchCheck(float pixelRatio) { gTouch.pixelRatio = pixelRatio; }
    ~TouchCheck() { gTouch = {}; }
};

testkit::Options PhoneOptions(const Phone& phone, SafeAreaInsets cssInsets = {}) {
    const float r = phone.pixelRatio;
    testkit::Options options;
    options.screenWidth = static_cast<int>(phone.cssWidth * r + 0.5f);
    options.screenHeight = static_cast<int>(phone.cssHeight * r + 0.5f);
    options.dpi = 160 * r;
    options.safeArea = {cssInsets.left * r, cssInsets.top * r, cssInsets.right * r, cssInsets.bottom * r};
    return options;
}

TEST(LayoutOnPhones, EveryControlIsThumbSized) {
    for (const Phone& phone : kPhones)
        for (auto check : {&CheckEveryScreen, &CheckTimedAndTutorialScreens}) {
            SCOPED_TRACE(phone.name);
            TouchCheck touch(phone.pixelRatio);
            testkit::TestGame game(PhoneOptions(phone));
            game.StepFrames(5);
            check(game);
        }
}

// A notch above and the home indicator below (the insets of a phone with a notch, in CSS px):
// the canvas, and so every screen on it, keeps out of both bands, and taps still land where the
// control is drawn.
TEST(LayoutOnPhones, NothingLiesUnderTheNotchOrTheHomeIndicator) {
    const SafeAreaInsets notch{0, 47, 0, 34};
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        TouchCheck touch(phone.pixelRatio);
        testkit::TestGame game(PhoneOptions(phone, notch));
        game.StepFrames(5);
        const Canvas* canvas = Canvas::main();
        const Vector2 size = canvas->canvasSize();
        const Vector2 topLeft = canvas->CanvasToScreen({-size.x / 2, size.y / 2});
        const Vector2 bottomRight = canvas->CanvasToScreen({size.x / 2, -size.y / 2});
        EXPECT_NEAR(topLeft.y, notch.top * phone.pixelRatio, 0.5f);
        EXPECT_NEAR(bottomRight.y, game.platform().height - notch.bottom * phone.pixelRatio, 0.5f);
        EXPECT_NEAR(topLeft.x, 0, 0.5f);
        EXPECT_NEAR(bottomRight.x, game.platform().width, 0.5f);
        // The canvas in the world sits where the camera draws those pixels.
        const Vector3 worldTop = Camera::main()->ScreenToWorldPoint(topLeft);
        const GameObject* canvasObject = canvas->gameObject();
        EXPECT_NEAR(worldTop.y, canvasObject->worldPosition().y + size.y / 2 * canvasObject->worldScale().y, 1e-3f);
        CheckEveryScreen(game);
        // The backdrop still runs under the bands.
        const GameObject* backdrop = game.Find("Background");
        ASSERT_NE(backdrop, nullptr);
        const Box b = CanvasBox(*backdrop);
        EXPECT_NEAR(b.top - b.bottom, canvas->screenSizeInUnits().y, 0.5f);
    }
}

// Insets that come while the game runs (a rotation, the page's first report) move the canvas in
// the next frame, and the scaler decides on the new shape.
TEST(LayoutOnPhones, InsetsThatChangeWhileTheGameRunsTakeEffectAtOnce) {
    const Phone& phone = kPhones[1];
    TouchCheck touch(phone.pixelRatio);
    testkit::TestGame game(PhoneOptions(phone));
    game.StepFrames(5);
    const float r = phone.pixelRatio;
    // So tall a band that what is left is no longer a tall screen: the scaler follows the height.
    game.platform().insets = {0, 200 * r, 0, 200 * r};
    game.StepFrames(1);
    const Canvas* canvas = Canvas::main();
    EXPECT_NEAR(canvas->CanvasToScreen({0, canvas->canvasSize().y / 2}).y, 200 * r, 0.5f);
    EXPECT_NEAR(game::GameController::Instance()->screenAspect, (phone.cssHeight - 400.0f) / phone.cssWidth, 1e-3f);
    EXPECT_EQ(canvas->matchWidthOrHeight, 1.0f);
    gTouch.minSideCss = 0;  // a screen that short draws its controls smaller; they must still fit
    CheckEveryScreen(game);
}

// Without insets the canvas is the whole screen, as before.
TEST(LayoutOnPhones, NoInsetsMeanTheWholeScreen) {
    testkit::TestGame game(PhoneOptions(kPhones[0]));
    game.StepFrames(2);
    const Canvas* canvas = Canvas::main();
    EXPECT_NEAR(canvas->canvasSize().y, canvas->screenSizeInUnits().y, 1e-3f);
    EXPECT_NEAR(canvas->CanvasToScreen({0, 0}).y, game.platform().height / 2.0f, 1e-3f);
}

}  // namespace
