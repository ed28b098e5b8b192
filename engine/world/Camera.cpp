/*
 * Converts between screen pixels and world units for an orthographic camera. Both directions build
 * a View from the current platform screen size and camera, so a resize or a moved camera takes
 * effect at the next call.
 */
#include "engine/world/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct View {
    float width, height;     // screen pixels
    float unitsPerPixel;     // world units
    Vector3 centre;          // world
};

View ViewOf(const Camera* camera) {
    IPlatform& p = Engine::Get().platform();
    View v{static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight()), 0, {}};
    const float size = camera ? camera->orthographicSize : Camera::kDefaultOrthographicSize;
    // The full view height is twice the size: 6.4 on a 1280 pixel screen gives 0.01 units per
    // pixel. A zero height gives 0 instead of a division by zero.
    v.unitsPerPixel = v.height > 0 ? 2.0f * size / v.height : 0;
    if (camera && camera->gameObject()) v.centre = camera->gameObject()->worldPosition();
    return v;
}

// The y axis flips here. At 720 x 1280 and 0.01 units per pixel, screen (0, 0) becomes (-3.6, 6.4)
// from the centre.
Vector3 ScreenToWorld(const View& v, Vector2 screenPos) {
    return {v.centre.x + (screenPos.x - v.width / 2) * v.unitsPerPixel,
            v.centre.y + (v.height / 2 - screenPos.y) * v.unitsPerPixel, 0};
}

}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPos) const { return ScreenToWorld(ViewOf(this), screenPos); }

Vector3 Camera::MainScreenToWorldPoint(Vector2 screenPos) { return ScreenToWorld(ViewOf(main()), screenPos); }

Vector2 Camera::WorldToScreenPoint(Vector3 worldPos) const {
    const View v = ViewOf(this);
    // With no scale to divide by, every point maps to the screen centre.
    if (v.unitsPerPixel == 0) return {v.width / 2, v.height / 2};
    return {v.width / 2 + (worldPos.x - v.centre.x) / v.unitsPerPixel,
            v.height / 2 - (worldPos.y - v.centre.y) / v.unitsPerPixel};
}

void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

Camera* Camera::main() {
    const auto& live = LiveList<Camera>::all();
    if (live.size() == 1) return live.front();
    // Several: the first in scene order.
    return live.empty() ? nullptr : FindObjectOfType<Camera>();
}

}  // namespace engine
