#pragma once
// Tints the break effect's particles with the block colour of the theme in use each time the
// effect is shown. Must come before the particle system on the object, so the colour is set
// before the burst is emitted.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace content {

class BreakEffectTint : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace content
