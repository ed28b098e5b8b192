#pragma once
// A picture that pops each time its object is shown: it grows from `fromScale` to `toScale` and
// fades out over `duration`. With `blockSprite` set it wears the current theme's block at every
// show, so a cleared cell seems to burst out of its place.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace content {

class PopAndFade : public engine::Component {
public:
    float fromScale = 1.0f;
    float toScale = 1.3f;
    float duration = 0.25f;
    float startAlpha = 1.0f;
    bool blockSprite = false;

    void OnEnable() override;
};

}  // namespace content
