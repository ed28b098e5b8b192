#pragma once
// Keeps the play screen together on screens taller than the reference: the top bar's controls
// stay with the board, the shape containers grow downwards into the extra height, and the rest is
// left above the controls (the bar itself still reaches the screen's top edge, taller by it).
// Follows every change of the canvas height (a rotation, a resized window).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace content {

class TallScreenLayout : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> containerRow;
    std::vector<engine::Ref<engine::Image>> slots;  // the containers' frames
    std::vector<engine::Ref<engine::Image>> glows;  // the tip's glow over each frame
    // The pictures of a frame and of a glow of a size (cached by the sprite factory).
    std::function<engine::SpritePtr(engine::Vector2)> slotSprite, glowSprite;

    void Start() override { Update(); }
    void Update() override;

private:
    float laidOutHeight_ = -1;
    struct Placed {
        engine::Ref<engine::GameObject> object;
        float y;  // its height in the bar as built
    };
    std::vector<Placed> barContent_;  // read at the first layout
};

}  // namespace content
