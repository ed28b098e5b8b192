#include "score/NumberCountUp.h"

#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

int NumberCountUp::StepCount(float duration) {
    // Counted the way the sequence walks the time, so that float rounding of duration / step
    // cannot add an eleventh step.
    int steps = 0;
    for (float elapsed = STEP_TIME * 0.01f; elapsed < duration; elapsed += STEP_TIME) ++steps;
    return steps;
}

Task NumberCountUp::Run(Ref<Text> label, int prevValue, int currentValue, float duration) {
    const int generation = generation_;
    const int steps = StepCount(duration);
    const float delta = steps > 0 ? static_cast<float>(currentValue - prevValue) / static_cast<float>(steps) : 0.0f;
    float value = static_cast<float>(prevValue);
    for (int i = 0; i < steps; ++i) {
        co_await WaitForSeconds(STEP_TIME);
        if (generation != generation_) co_return;
        value += delta;
        if (Text* text = label.get()) text->SetText(std::to_string(static_cast<int>(value)));
    }
    if (generation != generation_) co_return;
    if (Text* text = label.get()) text->SetText(std::to_string(currentValue));
}

}  // namespace game
