#pragma once
// Gives a board cell's own image the tile of its area's tone. A cleared cell fades that image in
// over the tile layer, so it must show the same tile, or the checkerboard of the areas would turn
// white cell by cell as the game goes on. Runs at start, when the board generator has placed it.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace content {

class CellTileTone : public engine::Component {
public:
    void Start() override;
};

}  // namespace content
