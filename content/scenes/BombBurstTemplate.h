#pragma once
// The burst of a bomb that went off, "Prefabs/BombBurst": a hot flash swelling out of the cell
// under a wide spray of embers; it removes itself once played out.
#include "engine/core/Template.h"

namespace content {

class BombBurstTemplate {
public:
    static constexpr const char* kPath = "Prefabs/BombBurst";
    static const engine::Template* Get();  // registers on first use
};

}  // namespace content
