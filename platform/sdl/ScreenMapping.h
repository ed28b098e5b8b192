#pragma once
// World units to screen pixels for one frame, taken from the main camera (an orthographic camera
// maps world to screen by one scale and offset, so per-object conversions need no camera calls).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace sdl {

struct ScreenMapping {
    float originX = 0, originY = 0;              // screen position of the world origin
    float pixelsPerUnitX = 1, pixelsPerUnitY = 1;

    // Without a camera the view is the engine's default: centred on the origin, half height 6.4.
    static constexpr float kDefaultOrthographicSize = 6.4f;
    static ScreenMapping FromCamera(const engine::Camera* camera, int screenW, int screenH);

    engine::Vector2 ToScreen(float worldX, float worldY) const {
        return {originX + worldX * pixelsPerUnitX, originY - worldY * pixelsPerUnitY};
    }
    // The object's rectangle (centred on its world position, rectSize * worldScale) in screen
    // pixels, origin top-left. Negative scales are drawn unmirrored.
    engine::Rect RectOf(const engine::GameObject& go) const;
};

}  // namespace sdl
