#pragma once
// ADVANCE's thin bar under the score: how far the experience has come from the level reached
// toward the next one (full at the last level). Reads the score manager each frame and eases
// toward it, so points fill it as they are won and a new level starts it from empty.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/Prelude.h"

namespace content {

class LevelProgressBar : public engine::Component {
public:
    static constexpr float FILL_SPEED = 2.5f;  // of the whole bar per second

    engine::Ref<engine::Image> fill;  // set in the template

    // The share of the way from `level` to the next that `exp` has come, 0 to 1.
    static float Progress(int level, int exp);

    void Start() override;
    void Update() override;

private:
    float shown_ = 0;
    int level_ = 0;
};

}  // namespace content
