#pragma once
// The countdown's last seconds, beside the countdown itself: under Timer::WARNING_SECONDS the bar
// pulses once a second and the seconds grow as they run out, with one soft tick a second (under
// the sound switch). Reads the countdown each frame and changes nothing of it; at rest (more time,
// a paused or stopped clock) everything is at its own size.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {
class Timer;
}

namespace content {

class TimeRunningLow : public engine::Component {
public:
    static constexpr float BAR_PULSE = 0.12f;    // the bar's extra height at the top of a pulse
    static constexpr float LABEL_GROWTH = 0.6f;  // the seconds' extra size at the last second

    // --- set in the template ---
    engine::Ref<game::Timer> timer;
    engine::Ref<engine::GameObject> barObj;  // the part that pulses
    engine::Ref<engine::Text> txtTime;

    // The pulse at `remaining` seconds: 0 on each whole second, 1 half a second after it.
    static float Pulse(float remaining);
    bool running() const { return running_; }

    void Update() override;

private:
    void Rest();

    bool running_ = false;
    int lastSecond_ = -1;
};

}  // namespace content
