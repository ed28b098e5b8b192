/*
 * Each frame Update decides from the clock alone whether the warning is on, and then scales the
 * bar and label afresh. When it ends, running_ lets Rest put the sizes back once instead of on
 * every idle frame. lastSecond_ carries the previous frame's second, so a tick marks a change.
 */
#include "content/components/TimeRunningLow.h"

#include <cmath>
#include <numbers>

#include "audio/AudioManager.h"
#include "content/sound/SoundFactory.h"
#include "rules/Timer.h"

namespace content {

using namespace engine;

float TimeRunningLow::Pulse(float remaining) {
    return std::fabs(std::sin(std::numbers::pi_v<float> * remaining));
}

void TimeRunningLow::Update() {
    const game::Timer* clock = timer.get();
    const float remaining = clock ? clock->remainingSeconds() : 0;
    const bool low = clock && clock->isCounting() && remaining > 0 &&
                     remaining < static_cast<float>(game::Timer::WARNING_SECONDS);
    if (!low) {
        if (running_) Rest();
        return;
    }
    running_ = true;
    const float pulse = Pulse(remaining);
    // At the top of a pulse the bar is 1.12 times as high but only 1.03 times as wide.
    if (GameObject* bar = barObj.get()) bar->SetLocalScale({1 + BAR_PULSE * pulse * 0.25f, 1 + BAR_PULSE * pulse, 1});
    if (Text* t = txtTime.get()) {
        const float growth = 1 + LABEL_GROWTH * (1 - remaining / game::Timer::WARNING_SECONDS) + BAR_PULSE * pulse;
        t->gameObject()->SetLocalScale({growth, growth, 1});
    }
    const int second = static_cast<int>(std::ceil(remaining));
    // Rounding up makes 4.2 count as 5, so the tick falls on reaching 4.0. The -1 keeps the first
    // warning frame silent, and added time raises the second without a tick.
    if (lastSecond_ >= 0 && second < lastSecond_)
        if (auto* audio = game::AudioManager::Existing()) audio->PlaySound(SoundFactory::Tick());
    lastSecond_ = second;
}

void TimeRunningLow::Rest() {
    running_ = false;
    lastSecond_ = -1;
    if (GameObject* bar = barObj.get()) bar->SetLocalScale(Vector3::one());
    if (Text* t = txtTime.get()) t->gameObject()->SetLocalScale(Vector3::one());
}

}  // namespace content
