/*
 * Places the game's area in the drawable and maps input points into it. Fit fills in the sizes and
 * offsets that both conversions then read.
 */
#include "platform/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace sdl {

// 1920 x 1080 is too wide (30720 > 9720): the width becomes 607.5, rounded to 608, and x 656.
// Sizes of at least 1 keep FromWindowPoint from dividing by zero.
Viewport Viewport::Fit(int drawableW, int drawableH, int windowW, int windowH) {
    Viewport v;
    v.drawableWidth = std::max(drawableW, 1);
    v.drawableHeight = std::max(drawableH, 1);
    v.windowWidth = std::max(windowW, 1);
    v.windowHeight = std::max(windowH, 1);
    v.width = v.drawableWidth;
    v.height = v.drawableHeight;
    // Integer cross-multiplication: exactly 9:16 is not letterboxed.
    if (static_cast<long long>(v.drawableWidth) * kAspectHeight > static_cast<long long>(v.drawableHeight) * kAspectWidth) {
        v.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(v.drawableHeight) * kAspectWidth / kAspectHeight)));
        v.x = (v.drawableWidth - v.width) / 2;
    }
    return v;
}

// Points over the black bars are not clamped: they come out negative or beyond the width.
engine::Vector2 Viewport::FromWindowPoint(float px, float py) const {
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    return {px * sx - static_cast<float>(x), py * sy - static_cast<float>(y)};
}

engine::Vector2 Viewport::FromNormalized(float nx, float ny) const {
    return {nx * static_cast<float>(drawableWidth) - static_cast<float>(x),
            ny * static_cast<float>(drawableHeight) - static_cast<float>(y)};
}

}  // namespace sdl
