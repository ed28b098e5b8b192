#pragma once
// The break effect "Prefabs/BreakEffect": the cell's block swelling and fading ("Pop") under a
// short burst of particles in the block colour ("Dots"), falling under gravity; it hides itself
// once played out so the clearing can reuse it.
#include "engine/core/Template.h"

namespace content {

class BreakEffectTemplate {
public:
    static constexpr const char* kPath = "Prefabs/BreakEffect";
    static const engine::Template* Get();  // registers on first use
};

}  // namespace content
