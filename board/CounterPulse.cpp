#include "board/CounterPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

void CounterPulse::Update() {
    const double phase = Time::time() * PULSES_PER_SECOND * 2 * std::numbers::pi;
    // Grows and settles back once per pulse, never below the resting size.
    const float s = 1.0f + PULSE_SCALE * static_cast<float>(0.5 * (1 - std::cos(phase)));
    gameObject()->SetLocalScale({s, s, 1});
}

void CounterPulse::OnDisable() { gameObject()->SetLocalScale(Vector3::one()); }

}  // namespace game
