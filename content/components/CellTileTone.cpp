/*
 * Picks the tile from the cell's row and column, so rowID and columnID must be set before Start
 * runs.
 */
#include "content/components/CellTileTone.h"

#include "engine/ui/Image.h"

#include "board/Block.h"
#include "content/art/Themes.h"

namespace content {

void CellTileTone::Start() {
    auto* cell = GetComponent<game::Block>();
    auto* image = GetComponent<engine::Image>();
    if (!cell || !image) return;
    image->SetSprite(Themes::Tile(Themes::ToneOf(cell->rowID, cell->columnID)));
}

}  // namespace content
