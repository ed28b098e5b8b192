#pragma once
// Keeps the particles of a break effect inside the board's frame: each time the effect is shown,
// it bounds its particle systems by the frame's rectangle. With no board, they fly free.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace content {

class BreakEffectBounds : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace content
