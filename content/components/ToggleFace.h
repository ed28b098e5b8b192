#pragma once
// Makes a switch read as off at a glance: while its icon shows the off picture, the button's face
// is tinted with `offTint` (and its icon with `offIconTint`); otherwise both are left white.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace content {

class ToggleFace : public engine::Component {
public:
    engine::Ref<engine::Image> face;  // set by the template
    engine::Ref<engine::Image> icon;
    engine::SpritePtr offSprite;
    engine::Color offTint = engine::Color::white();
    engine::Color onIconTint = engine::Color::white();
    engine::Color offIconTint = engine::Color::white();

    void Update() override;
};

}  // namespace content
