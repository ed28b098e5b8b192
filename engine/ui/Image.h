#pragma once
// A UI image: a sprite tinted by its colour, or a solid rectangle of its colour when the sprite is
// none. fillAmount (0..1) draws only the left part, for horizontal bars.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    Image() { SetRaycastTarget(true); }
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) {
        if (sprite_ == s) return;
        sprite_ = std::move(s);
        Redraw::Mark();
    }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) {
        f = f < 0 ? 0 : (f > 1 ? 1 : f);
        if (fillAmount_ == f) return;
        fillAmount_ = f;
        Redraw::Mark();
    }

private:
    SpritePtr sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
