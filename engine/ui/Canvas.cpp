/*
 * Fits a canvas to the screen's safe area and converts between its units and screen pixels. Scale,
 * sizes and centres are worked out afresh from the platform's screen on each call. Layout turns
 * them into the object's size, scale and world position under the main camera, while enabling and
 * disabling maintain the live list that main() reads.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/world/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"

namespace engine {
namespace {

Vector2 ScreenSize() {
    IPlatform& p = Engine::Get().platform();
    return {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

// The safe area in screen pixels: its size and its centre (origin top-left, y down).
struct SafeArea {
    Vector2 size, centre;
};

SafeArea SafeAreaOfScreen() {
    const Vector2 screen = ScreenSize();
    const SafeAreaInsets in = Screen::safeAreaInsets();
    const Vector2 size{screen.x - in.left - in.right, screen.y - in.top - in.bottom};
    return {size, {in.left + size.x / 2, in.top + size.y / 2}};
}

}  // namespace

float Canvas::scaleFactor() const {
    const Vector2 screen = SafeAreaOfScreen().size;
    // Guards the divisions and logarithms below; returning 1 also lets callers divide by the
    // result.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // Blended in log space, so that halving the width and doubling the height cancel out.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // With reference 720x1280, safe area 1440x640 and match 0.5, the logs 1 and -1 blend to 0, so
    // the scale is 1.
    return std::exp2(logW * (1 - m) + logH * m);
}

Vector2 Canvas::canvasSize() const {
    const Vector2 safe = SafeAreaOfScreen().size;
    const float s = scaleFactor();
    return {safe.x / s, safe.y / s};
}

Vector2 Canvas::screenSizeInUnits() const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

Vector2 Canvas::screenCentreInUnits() const {
    const Vector2 screen = ScreenSize();
    const Vector2 centre = SafeAreaOfScreen().centre;
    const float s = scaleFactor();
    // Screen y runs down and canvas y up, hence the swapped terms. A top inset of 100 on a
    // 1280-pixel height puts the safe centre at 690, so y is (690 - 640) / s.
    return {(screen.x / 2 - centre.x) / s, (centre.y - screen.y / 2) / s};
}

void Canvas::Layout() {
    GameObject* go = gameObject();
    if (!go) return;
    const Vector2 size = canvasSize();
    go->SetSize(size);
    const Camera* camera = Camera::main();
    const float orthographic = camera ? camera->orthographicSize : Camera::kDefaultOrthographicSize;
    const float screenUnits = screenSizeInUnits().y;
    // Uses the whole screen's height, not the safe area's, because the camera's view spans the
    // whole screen.
    const float worldPerUnit = screenUnits > 0 ? 2.0f * orthographic / screenUnits : 0;
    Vector3 parentScale = Vector3::one();
    if (GameObject* parent = go->parent()) parentScale = parent->worldScale();
    // Dividing by the parent's world scale cancels it, so the canvas keeps its world size under a
    // scaled parent; a zero scale is not divided by.
    go->SetLocalScale({parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                       parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1});
    // Over the safe area of the camera's view, wherever the camera is.
    const Vector2 fromScreenCentre = screenCentreInUnits();
    // Negated because the offset runs from canvas centre to screen centre, and the reverse is
    // needed here.
    Vector3 centre{-fromScreenCentre.x * worldPerUnit, -fromScreenCentre.y * worldPerUnit, 0};
    if (camera && camera->gameObject()) {
        const Vector3 c = camera->gameObject()->worldPosition();
        centre = {centre.x + c.x, centre.y + c.y, 0};
    }
    go->SetWorldPosition(centre);
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPos) const {
    const Vector2 centre = SafeAreaOfScreen().centre;
    const float s = scaleFactor();
    return {centre.x + canvasPos.x * s, centre.y - canvasPos.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPos) const {
    const Vector2 centre = SafeAreaOfScreen().centre;
    const float s = scaleFactor();
    return {(screenPos.x - centre.x) / s, (centre.y - screenPos.y) / s};
}

void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

Canvas* Canvas::main() {
    const auto& live = LiveList<Canvas>::all();
    // A single live canvas needs no scene search; with several, the search picks one.
    if (live.size() == 1) return live.front();
    return live.empty() ? nullptr : FindObjectOfType<Canvas>();
}

}  // namespace engine
