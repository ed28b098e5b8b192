#pragma once
// Where the game's screen lies in the window's drawable area. The canvas scaler copes with every
// aspect down to 9:16; a window wider than that gets a centred 9:16 area with black bars, and the
// engine's screen is that area.
#include "engine/core/Math.h"

namespace sdl {

struct Viewport {
    // The game's screen inside the drawable area, in drawable pixels.
    int x = 0, y = 0, width = 0, height = 0;
    // The whole drawable area and the window size in points (they differ on high-DPI displays).
    int drawableWidth = 0, drawableHeight = 0;
    int windowWidth = 0, windowHeight = 0;

    // Narrowest aspect (width / height) that is letterboxed: the canvas's 720 x 1280.
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    static Viewport Fit(int drawableW, int drawableH, int windowW, int windowH);

    // Window points (mouse) and normalised window positions (touch) to engine screen pixels
    // (origin at the viewport's top-left, y down).
    engine::Vector2 FromWindowPoint(float px, float py) const;
    engine::Vector2 FromNormalized(float nx, float ny) const;
};

}  // namespace sdl
