/*
 * Derives one scale and offset from two projected world points, then uses them to turn object
 * rectangles into screen pixels.
 */
#include "platform/sdl/ScreenMapping.h"

#include <cmath>

#include "engine/world/Camera.h"

namespace sdl {

ScreenMapping ScreenMapping::FromCamera(const engine::Camera* camera, int screenW, int screenH) {
    ScreenMapping m;
    if (camera) {
        const engine::Vector2 p0 = camera->WorldToScreenPoint({0, 0, 0});
        const engine::Vector2 p1 = camera->WorldToScreenPoint({1, 1, 0});
        m.originX = p0.x;
        m.originY = p0.y;
        m.pixelsPerUnitX = p1.x - p0.x;
        // Subtracted the other way round from x because screen y grows downwards, which keeps the
        // scale positive.
        m.pixelsPerUnitY = p0.y - p1.y;
        if (std::isfinite(m.pixelsPerUnitX) && std::isfinite(m.pixelsPerUnitY) && m.pixelsPerUnitY != 0) return m;
    }
    m.originX = screenW * 0.5f;
    m.originY = screenH * 0.5f;
    // One scale for both axes, set by the height: 1280 pixels over 12.8 units gives 100 pixels per
    // unit.
    m.pixelsPerUnitX = m.pixelsPerUnitY = screenH / (2 * kDefaultOrthographicSize);
    return m;
}

engine::Rect ScreenMapping::RectOf(const engine::GameObject& go) const {
    const engine::Vector3 p = go.worldPosition();
    const engine::Vector3 s = go.worldScale();
    const engine::Vector2 size = go.rectSize();
    const float w = std::fabs(size.x * s.x * pixelsPerUnitX);
    const float h = std::fabs(size.y * s.y * pixelsPerUnitY);
    const engine::Vector2 c = ToScreen(p.x, p.y);
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace sdl
