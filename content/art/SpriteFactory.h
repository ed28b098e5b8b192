#pragma once
// The generated surfaces of the UI: rounded panels and buttons, the backdrop, the board frame and
// the particle dot. Every sprite is made once and cached by its parameters, so rebuilding a scene
// costs nothing.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace content {

class SpriteFactory {
public:
    // A rounded rectangle of `size` canvas units drawn one pixel per unit (so the corners are not
    // stretched), filled with a vertical gradient and an optional inner border.
    static engine::SpritePtr RoundedRect(engine::Vector2 size, float radius, engine::Color top, engine::Color bottom,
                                         engine::Color border = {0, 0, 0, 0}, float borderWidth = 0);
    // A raised button: the face above a darker lip, so it reads as pressable.
    static engine::SpritePtr ButtonFace(engine::Vector2 size, float radius, engine::Color face, engine::Color lip);
    // The screen's backdrop: a soft vertical gradient with a faint vignette.
    static engine::SpritePtr Backdrop();
    // The board's frame with darker seams where the 3 x 3 areas meet (the tiles go on top).
    static engine::SpritePtr BoardFrame();
    // Makes BoardFrame() over several calls, a band of rows a call, for a caller without threads
    // that keeps its frames short (main thread only); true once it is made. The picture is the
    // one BoardFrame() makes whole.
    static bool BoardFrameStep();
    // A round, soft-edged dot for particles.
    static engine::SpritePtr Dot();

private:
    static engine::SpritePtr Cached(const std::string& key);
    static engine::SpritePtr Store(const std::string& key, engine::SpritePtr sprite);
};

}  // namespace content
