#pragma once
// A picture that pops each time its object is shown: it goes from `fromScale` to `toScale` (in a
// few steps) and fades out over `duration`. With `blockSprite` set it wears the current theme's
// block at every show, so a cleared cell seems to burst into its dots.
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
    int scaleSteps = 3;  // sizes between fromScale and toScale (0: every frame its own)

    void OnEnable() override;
};

}  // namespace content
