#pragma once
// The board cell template: a 78 x 78 root with the base image, the drag ray's collider and Block;
// its first child is the fill image; in BLAST and CHALLENGE the fill image's first child holds
// the counter label (decided by the current mode when each cell is made).
#include "engine/core/Template.h"

namespace content {

inline constexpr const char* kCellTemplatePath = "Prefabs/Block";

// The registered cell template (registers it on first use).
const engine::Template* CellTemplate();

}  // namespace content
