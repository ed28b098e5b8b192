#pragma once
// The count-up of a number label shared by the score labels and the game-over screen: ten steps
// of 0.04 s from the old to the new value, each showing the running 32-bit float value truncated
// toward zero, then the new value exactly.
//
// Run() is a timed sequence; its owner starts it with StartCoroutine and it dies with the owner.
// Cancel() silences every count-up this object started so far: they leave the label alone from
// their next step on, so a value written directly to the label afterwards stays.
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {

class NumberCountUp {
public:
    static constexpr float STEP_TIME = 0.04f;

    // The label updates a count-up makes over `duration`.
    static int StepCount(float duration);

    Task Run(Ref<Text> label, int prevValue, int currentValue, float duration);
    void Cancel() { ++generation_; }

private:
    int generation_ = 0;
};

}  // namespace game
