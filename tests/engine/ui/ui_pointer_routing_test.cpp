// Pointer routing of the event system: which handler gets the press, drag and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/core/Scene.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

std::vector<std::string> events;

// Receives every pointer event and records it as "tag:event".
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler,
                  IDragHandler, IEndDragHandler {
    std::string tag;
    PointerEventData last;
    void Note(const char* what, const PointerEventData& d) {
        last = d;
        events.push_back(tag + ":" + what);
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d); }
};

// Press and release only: drags pass it by.
struct PressOnly : Component, IPointerDownHandler, IPointerUpHandler {
    std::string tag;
    void OnPointerDown(const PointerEventData&) override { events.push_back(tag + ":down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back(tag + ":up"); }
};

// A 720 x 1280 screen: one canvas unit is one pixel, so the drag threshold (10 px) reads in
// canvas units.
class PointerRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        CreateObject("Main Camera")->AddComponent<Camera>();
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        eventSystem = CreateObject("EventSystem")->AddComponent<EventSystem>();
        game.StepFrames(1);
    }

    // An object under `parent` at a canvas position, with a touch-receiving image.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 at, Vector2 size = {100, 100}) {
        GameObject* go = CreateObject(name, parent);
        go->SetLocalPosition({at.x, at.y, 0});
        go->SetSize(size);
        go->AddComponent<Image>();
        return go;
    }
    Recorder* Record(GameObject* go, const std::string& tag) {
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    testkit::TestGame game{{.scene = ""}};
    GameObject* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

TEST_F(PointerRoutingTest, PressGoesToTheFirstHandlerUpTheAncestryOfTheTopmostReceiver) {
    GameObject* panel = Box("panel", canvas, {0, 0}, {400, 400});
    Record(panel, "panel");
    GameObject* row = CreateObject("row", panel);  // no image, no handler
    Box("cell", row, {50, 50});                      // receives, no handler
    // Covers the cell but receives no touches / is hidden / has its image disabled.
    Box("glass", canvas, {50, 50})->GetComponent<Image>()->SetRaycastTarget(false);
    Record(Box("hidden", canvas, {50, 50}), "hidden")->gameObject()->SetActive(false);
    GameObject* off = Box("offImage", canvas, {50, 50});
    Record(off, "offImage");
    off->GetComponent<Image>()->SetEnabled(false);

    game.PointerDown(0, {50, 50});
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel:down"}));
    EXPECT_EQ(eventSystem->RaycastUI(Canvas::main()->CanvasToScreen({50, 50}))->name(), "cell");
    game.PointerUp(0, {50, 50});
    // The click goes to the panel too: the release is over the cell, a descendant.
    EXPECT_EQ(Take(), (std::vector<std::string>{"panel:up", "panel:click"}));

    game.PointerDown(0, {600, 600});  // outside everything
    game.PointerUp(0, {600, 600});
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerRoutingTest, LaterSiblingIsOnTopAndItsOwnHandlerWins) {
    Record(Box("under", canvas, {0, 0}), "under");
    Record(Box("over", canvas, {40, 0}), "over");
    game.PointerDown(0, {20, 0});  // inside both
    game.PointerDown(1, {-40, 0});  // only under
    EXPECT_EQ(Take(), (std::vector<std::string>{"over:down", "under:down"}));
}

TEST_F(PointerRoutingTest, DragStartsBeyondTheThresholdWithBeginAndDragInOneFrame) {
    GameObject* shape = Box("shape", canvas, {0, 0});
    Recorder* r = Record(shape, "shape");
    game.PointerDown(0, {0, 0});
    game.PointerMove(0, {6, 8});  // exactly 10 px: not farther than the threshold
    EXPECT_EQ(Take(), (std::vector<std::string>{"shape:down"}));

    const long frame = game.platform().framesRendered;
    game.PointerMove(0, {0, 11});
    EXPECT_EQ(game.platform().framesRendered, frame + 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shape:begin", "shape:drag"}));
    EXPECT_TRUE(r->last.dragging);
    EXPECT_EQ(r->last.pointerPressRaycast, shape);
    const Vector2 pressPx = Canvas::main()->CanvasToScreen({0, 0});
    EXPECT_EQ(r->last.pressPosition, pressPx);
    EXPECT_EQ(r->last.position, Canvas::main()->CanvasToScreen({0, 11}));
    EXPECT_EQ(r->last.delta, Canvas::main()->CanvasToScreen({0, 11}) - Canvas::main()->CanvasToScreen({6, 8}));

    game.PointerMove(0, {300, 300});
    EXPECT_EQ(Take(), (std::vector<std::string>{"shape:drag"}));
    // Released far from the object: the pressed handler still gets the release, but no click.
    game.PointerUp(0, {300, 300});
    EXPECT_EQ(Take(), (std::vector<std::string>{"shape:up", "shape:end"}));
}

TEST_F(PointerRoutingTest, DragGoesToTheFirstDragHandlerInThePressedObjectsAncestry) {
    GameObject* container = Box("container", canvas, {0, 0}, {300, 300});
    Record(container, "container");
    GameObject* block = Box("block", container, {0, 0});
    block->AddComponent<PressOnly>()->tag = "block";
    game.PointerDown(0, {0, 0});
    game.PointerMove(0, {0, 50});
    game.PointerUp(0, {0, 50});
    EXPECT_EQ(Take(), (std::vector<std::string>{"block:down", "container:begin", "container:drag", "block:up",
                                                "container:click", "container:end"}));
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhenReleasedOverThePressedButton) {
    GameObject* go = Box("btn", canvas, {0, 0}, {200, 100});
    Box("label", go, {0, 0}, {150, 50});
    Box("other", canvas, {0, 300});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    struct Case { Vector2 press, release; int clicks; };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 1},      // on the label, a child
        {{90, 40}, {-90, -40}, 1},
        {{0, 0}, {0, 300}, 0},    // released over another object
        {{0, 0}, {500, 0}, 0},    // released over nothing
        {{0, 300}, {0, 0}, 0},    // pressed elsewhere
    };
    for (const Case& c : cases) {
        clicks = 0;
        game.PointerDown(0, c.press);
        game.PointerUp(0, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.press.x << "," << c.press.y << " -> " << c.release.x << "," << c.release.y;
    }

    button->interactable = false;
    clicks = 0;
    game.Tap("btn");
    button->Click();
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, PointersAreTrackedIndependently) {
    Record(Box("left", canvas, {-200, 0}), "left");
    Record(Box("right", canvas, {200, 0}), "right");
    game.PointerDown(0, {-200, 0}, false);
    game.PointerDown(1, {200, 0}, false);
    game.StepFrames(1);
    game.PointerMove(1, {200, 100});
    game.PointerMove(0, {-200, 5});  // under the threshold for pointer 0
    game.PointerUp(0, {200, 0});     // released over the other pointer's object
    game.PointerUp(1, {200, 100});
    EXPECT_EQ(Take(), (std::vector<std::string>{"left:down", "right:down", "right:begin", "right:drag", "left:up",
                                                "right:up", "right:end"}));
}

TEST_F(PointerRoutingTest, DisabledEventSystemDeliversNothingAndForgetsItsPointers) {
    Record(Box("target", canvas, {0, 0}), "target");
    eventSystem->SetEnabled(false);
    game.PointerDown(0, {0, 0});
    game.PointerUp(0, {0, 0});
    EXPECT_TRUE(Take().empty());

    // Disabled in the middle of a press: the release that follows re-enabling goes nowhere.
    eventSystem->SetEnabled(true);
    game.PointerDown(0, {0, 0});
    eventSystem->SetEnabled(false);
    eventSystem->SetEnabled(true);
    game.PointerMove(0, {0, 100});
    game.PointerUp(0, {0, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"target:down"}));

    eventSystem->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    game.PointerDown(0, {0, 0});
    game.PointerUp(0, {0, 0});
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerRoutingTest, SecondPressOfOnePointerEndsTheFirstWithoutAClick) {
    Record(Box("a", canvas, {0, 0}), "a");
    Record(Box("b", canvas, {300, 0}), "b");
    game.PointerDown(0, {0, 0});
    game.PointerMove(0, {0, 40});
    game.PointerDown(0, {300, 0});  // the release of the first press was lost
    game.PointerUp(0, {300, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:down", "a:begin", "a:drag", "a:up", "a:end", "b:down", "b:up",
                                                "b:click"}));
}

TEST_F(PointerRoutingTest, HandlerDestroyingItsObjectOnPressIsSafe) {
    GameObject* go = Box("doomed", canvas, {0, 0});
    struct SelfDestroy : Component, IPointerDownHandler, IPointerUpHandler {
        void OnPointerDown(const PointerEventData&) override { DestroyImmediate(gameObject()); }
        void OnPointerUp(const PointerEventData&) override { events.push_back("up after destroy"); }
    };
    go->AddComponent<SelfDestroy>();
    game.PointerDown(0, {0, 0});
    game.PointerMove(0, {0, 100});
    game.PointerUp(0, {0, 0});
    EXPECT_TRUE(Take().empty());
}

}  // namespace

namespace {

// Reads the any-press flag in its Update, the step after the input events.
struct PressWatcher : engine::Component {
    std::vector<bool> seen;
    void Update() override { seen.push_back(engine::Input::AnyPointerDown()); }
};

TEST_F(PointerRoutingTest, AnyPointerDownHoldsForTheFrameOfAPressEvenWithTheEventSystemOff) {
    auto* watcher = engine::CreateObject("Watcher")->AddComponent<PressWatcher>();
    game.StepFrames(1);
    game.PointerDown(0, {0, 0});  // nothing under it
    game.PointerMove(0, {30, 0});
    game.PointerUp(0, {30, 0});
    eventSystem->SetEnabled(false);
    game.PointerDown(1, {0, 0});
    game.StepFrames(1);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false, false, true, false}));
}

// A press handler that takes cancels.
struct Cancellable : Recorder, IPointerCancelHandler {
    void OnPointerCancel(const PointerEventData& d) override { Note("cancel", d); }
};

TEST_F(PointerRoutingTest, HeldPressesAreCancelledWhenTheSystemIsDisabledOrThePointerIsPressedAgain) {
    auto* held = Box("held", canvas, {0, 0})->AddComponent<Cancellable>();
    held->tag = "held";
    Record(Box("plain", canvas, {300, 0}), "plain");

    // Disabled with two pointers down: the cancel reaches the handler that takes it (with the end
    // of its drag); the other press is forgotten as before.
    game.PointerDown(0, {0, 0});
    game.PointerMove(0, {0, 40});
    game.PointerDown(1, {300, 0});
    Take();
    eventSystem->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"held:cancel", "held:end"}));
    eventSystem->SetEnabled(true);
    game.PointerUp(0, {0, 0});
    game.PointerUp(1, {300, 0});
    EXPECT_TRUE(Take().empty());

    // A second press of a pointer still down cancels the first one, without a release or click.
    game.PointerDown(0, {0, 0});
    game.PointerDown(0, {0, 0});
    game.PointerUp(0, {0, 0});
    EXPECT_EQ(Take(), (std::vector<std::string>{"held:down", "held:cancel", "held:down", "held:up", "held:click"}));
}

}  // namespace
