#pragma once
// Makes a bomb's counter label throb while it is enabled (the cell turns it on when the counter
// is low). Scale only: the label's colour is the cell's business.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace game {

class CounterPulse : public Component {
public:
    static constexpr float PULSES_PER_SECOND = 2.0f;
    static constexpr float PULSE_SCALE = 0.18f;  // the label grows by up to this share

    void Update() override;
    // Back to the resting size.
    void OnDisable() override;
};

}  // namespace game
