#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/world/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

Vector2 ScreenSize() {
    IPlatform& p = Engine::Get().platform();
    return {static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
}

}  // namespace

float Canvas::scaleFactor() const {
    const Vector2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // Blended in log space, so that halving the width and doubling the height cancel out.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW * (1 - m) + logH * m);
}

Vector2 Canvas::canvasSize() const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    return {screen.x / s, screen.y / s};
}

void Canvas::Layout() {
    GameObject* go = gameObject();
    if (!go) return;
    const Vector2 size = canvasSize();
    go->SetSize(size);
    const Camera* camera = Camera::main();
    const float orthographic = camera ? camera->orthographicSize : Camera::kDefaultOrthographicSize;
    const float worldPerUnit = size.y > 0 ? 2.0f * orthographic / size.y : 0;
    Vector3 parentScale = Vector3::one();
    if (GameObject* parent = go->parent()) parentScale = parent->worldScale();
    go->SetLocalScale({parentScale.x != 0 ? worldPerUnit / parentScale.x : worldPerUnit,
                       parentScale.y != 0 ? worldPerUnit / parentScale.y : worldPerUnit, 1});
    // Centred on the camera, so the canvas fills the view wherever the camera is.
    Vector3 centre{};
    if (camera && camera->gameObject()) {
        const Vector3 c = camera->gameObject()->worldPosition();
        centre = {c.x, c.y, 0};
    }
    go->SetWorldPosition(centre);
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPos) const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    return {screen.x / 2 + canvasPos.x * s, screen.y / 2 - canvasPos.y * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPos) const {
    const Vector2 screen = ScreenSize();
    const float s = scaleFactor();
    return {(screenPos.x - screen.x / 2) / s, (screen.y / 2 - screenPos.y) / s};
}

void Canvas::OnEnable() { LiveList<Canvas>::Add(this); }
void Canvas::OnDisable() { LiveList<Canvas>::Remove(this); }

Canvas* Canvas::main() {
    const auto& live = LiveList<Canvas>::all();
    if (live.size() == 1) return live.front();
    return live.empty() ? nullptr : FindObjectOfType<Canvas>();
}

}  // namespace engine
