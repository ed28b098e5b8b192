// The canvas scaler, the camera's screen/world mapping and the 2D point ray cast.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Physics2D.h"
#include "engine/core/Scene.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

// Default tolerance for float results; checks in canvas units pass a wider one and scale checks a
// tighter one.
constexpr float kTol = 1e-3f;

void ExpectNear(Vector2 a, Vector2 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// One screen size and match setting with the expected results. The canvas size is the screen size
// divided by the scale factor.
struct ScalerCase {
    int w, h;
    float match;
    float scaleFactor, canvasW, canvasH;
};

TEST(CanvasScaler, MatchesWidthOrHeight) {
    // The reference size is 720 by 1280. A 1080 by 2400 screen is 1.5 times as wide and 1.875
    // times as high; match 0 takes the width ratio, giving a height of 2400 / 1.5 = 1600, and
    // match 1 the height ratio, giving a width of 1080 / 1.875 = 576.
    const ScalerCase cases[] = {
        {720, 1280, 1, 1, 720, 1280},
        {1080, 2400, 0, 1.5f, 720, 1600},
        {1080, 2400, 1, 1.875f, 576, 1280},
        // Halfway in log space: sqrt(1.5 * 1.875).
        {1080, 2400, 0.5f, 1.677051f, 1080 / 1.677051f, 2400 / 1.677051f},
    };
    for (const ScalerCase& c : cases) {
        testkit::TestGame game({.screenWidth = c.w, .screenHeight = c.h, .scene = ""});
        CreateObject("Main Camera")->AddComponent<Camera>();
        GameObject* go = CreateObject("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        // The match was changed after the component was added, so a frame has to pass before size
        // and scale follow it.
        game.StepFrames(1);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scaleFactor, kTol);
        ExpectNear(canvas->canvasSize(), {c.canvasW, c.canvasH}, 0.01f);
        // Laid out: the canvas height spans the camera's 12.8 world units.
        ExpectNear(go->size(), {c.canvasW, c.canvasH}, 0.01f);
        EXPECT_NEAR(go->worldScale().x, 12.8f / c.canvasH, 1e-6f);
        EXPECT_NEAR(go->worldScale().y, 12.8f / c.canvasH, 1e-6f);
        ExpectNear({go->worldPosition().x, go->worldPosition().y}, {0, 0});
        // Top-left pixel is the canvas's top-left corner.
        ExpectNear(canvas->ScreenToCanvas({0, 0}), {-c.canvasW / 2, c.canvasH / 2}, 0.01f);
        ExpectNear(canvas->CanvasToScreen(canvas->ScreenToCanvas({123, 456})), {123, 456});
    }
}

TEST(CanvasScaler, LayoutFollowsAChangedMatchAtTheNextFrame) {
    testkit::TestGame game({.screenWidth = 1080, .screenHeight = 2400, .scene = ""});
    GameObject* go = CreateObject("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    // Until it is changed the match follows the height, so the canvas is 2400 / 1.875 = 1280 high.
    EXPECT_NEAR(go->size().y, 1280, 0.01f);  // laid out at Awake
    canvas->matchWidthOrHeight = 0;
    game.StepFrames(1);
    EXPECT_NEAR(go->size().y, 1600, 0.01f);
}

TEST(CameraMapping, ScreenAndWorldRoundTripAndAgreeWithTheCanvas) {
    testkit::TestGame game({.screenWidth = 1080, .screenHeight = 2400, .scene = ""});
    auto* camera = CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* root = CreateObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0;
    GameObject* marker = CreateObject("marker", root);
    marker->SetLocalPosition({100, -200, 0});
    game.StepFrames(1);

    const Vector3 topLeft = camera->ScreenToWorldPoint({0, 0});
    // Half the view is 6.4 units high, and its width follows the screen's shape: 6.4 * 1080 / 2400
    // = 2.88.
    EXPECT_NEAR(topLeft.x, -6.4f * 1080 / 2400, kTol);
    EXPECT_NEAR(topLeft.y, 6.4f, kTol);
    EXPECT_EQ(topLeft.z, 0);
    // The last pixel lies outside the screen, so the mapping must not clamp.
    for (Vector2 px : {Vector2{0, 0}, Vector2{540, 1200}, Vector2{1079, 17}, Vector2{-30, 2500}})
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(px)), px, 0.01f);

    // Canvas point (100, -200) at scale 1.5 is pixel (690, 1500), which the camera maps to (0.8,
    // -1.6). The marker reaches the same place through its parent's scale of 12.8 / 1600 = 0.008.
    const Vector3 viaScreen = camera->ScreenToWorldPoint(canvas->CanvasToScreen({100, -200}));
    ExpectNear({viaScreen.x, viaScreen.y}, {marker->worldPosition().x, marker->worldPosition().y});
    EXPECT_NEAR(marker->worldPosition().y, -200 * 12.8f / 1600, kTol);

    // A moved camera shifts the mapping and the canvas with it.
    camera->gameObject()->SetLocalPosition({1, 2, -10});
    game.StepFrames(1);
    const Vector3 centre = camera->ScreenToWorldPoint({540, 1200});
    ExpectNear({centre.x, centre.y}, {1, 2});
    ExpectNear({root->worldPosition().x, root->worldPosition().y}, {1, 2});
}

class RaycastTest : public ::testing::Test {
protected:
    BoxCollider2D* Collider(const std::string& name, Vector3 at, GameObject* parent = nullptr) {
        GameObject* go = CreateObject(name, parent);
        go->SetLocalPosition(at);
        return go->AddComponent<BoxCollider2D>();
    }
    static std::string HitName(Vector2 p) {
        // A zero direction turns the ray cast into a test of the single point p.
        RaycastHit2D hit = Physics2D::Raycast(p, {0, 0});
        return hit ? hit.collider->gameObject()->name() : "";
    }
    testkit::TestGame game{{.scene = ""}};
};

TEST_F(RaycastTest, ReturnsTheTopmostEnabledColliderOfAnActiveObject) {
    // The boxes are one unit wide, so they overlap for x from 0 to 0.5. There the object created
    // later wins.
    Collider("first", {0, 0});
    Collider("second", {0.5f, 0});
    EXPECT_EQ(HitName({0.25f, 0}), "second");
    EXPECT_EQ(HitName({-0.25f, 0}), "first");
    EXPECT_EQ(HitName({-0.25f, 0.5f}), "first");  // the edge counts
    EXPECT_EQ(HitName({-0.25f, 0.51f}), "");

    // A disabled collider lets the point through to the one beneath instead of blocking it.
    FindObject("second")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(HitName({0.25f, 0}), "first");
    FindObject("first")->SetActive(false);
    EXPECT_EQ(HitName({0.25f, 0}), "");
}

TEST_F(RaycastTest, ColliderScalesWithItsObjectAndOffset) {
    GameObject* board = CreateObject("board");
    board->SetLocalScale({0.01f, 0.01f, 1});
    board->SetLocalPosition({1, 1, 0});
    BoxCollider2D* cell = Collider("cell", {100, 0}, board);  // world centre (2, 1)
    cell->size = {78, 78};
    cell->offset = {0, 50};  // world centre moves to (2, 1.5)
    EXPECT_TRUE(cell->ContainsWorldPoint({2, 1.5f}));
    // The scaled box is 0.78 wide, so it reaches 0.39 from its centre: 2.38 and 1.88 lie just
    // inside 2.39 and 1.89, while 2.4 below is outside.
    EXPECT_TRUE(cell->ContainsWorldPoint({2.38f, 1.88f}));
    EXPECT_FALSE(cell->ContainsWorldPoint({2.4f, 1.5f}));
    EXPECT_FALSE(cell->ContainsWorldPoint({2, 1.1f}));
    EXPECT_EQ(HitName({1.7f, 1.2f}), "cell");
    // No frame is stepped after this change, so the collider must work out its world box at the
    // time of the query.
    board->SetLocalScale({0.02f, 0.02f, 1});  // centre (3, 2), half size 0.78
    EXPECT_TRUE(cell->ContainsWorldPoint({3.7f, 2.7f}));
    EXPECT_FALSE(cell->ContainsWorldPoint({2.1f, 2}));
}

}  // namespace
