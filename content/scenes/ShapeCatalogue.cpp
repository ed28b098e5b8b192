/*
 * Turns the shape definitions of game::ShapeTable into templates and into the lists the game picks
 * shapes from. Both catalogue functions go through Resolve, which fills a static list and then
 * points each entry at its template. ShapeTemplate looks a template up by path and registers
 * BuildShape as its builder only when none is found.
 */
#include "content/scenes/ShapeCatalogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

#include <vector>

#include "frame/Const.h"
#include "frame/Prelude.h"
#include "play/ShapeTable.h"
#include "shapes/ShapeInfo.h"

namespace content {
namespace {
using namespace engine;

constexpr float kBlockPitch = 80;    // same pitch as the board's cells
constexpr float kGrabMargin = 20;    // extra touch area around a shape's blocks

// Rows and columns are counted from 0, so the blocks are centred on the root only if the
// definition's indices start at 0.
void BuildShape(GameObject& root, const game::ShapeDef& def) {
    int rows = 0, columns = 0;
    for (const auto& [r, c] : def.blocks) {
        rows = std::max(rows, r + 1);
        columns = std::max(columns, c + 1);
    }
    const float side = static_cast<float>(game::Const::BOARD_BLOCK_SIZE);
    // The last block adds its side, not a full pitch: three columns at a side of 78 give 2 * 80 +
    // 78 = 238, and the root becomes 278 wide with both margins.
    const float width = (columns - 1) * kBlockPitch + side;
    const float height = (rows - 1) * kBlockPitch + side;

    root.SetSize({width + 2 * kGrabMargin, height + 2 * kGrabMargin});
    auto* grab = root.AddComponent<Image>();
    grab->SetColor({1, 1, 1, 0});
    grab->SetRaycastTarget(true);
    auto* info = root.AddComponent<game::ShapeInfo>();
    info->ShapeID = def.id;
    info->blockType = def.blockType();

    for (const auto& [r, c] : def.blocks) {
        GameObject* block = CreateObject("Block-" + std::to_string(r) + "-" + std::to_string(c), &root);
        block->SetSize({side, side});
        // Row 0 gets the largest y. In a shape of 2 rows and 3 columns, block (0, 2) lands at x =
        // (2 - 1) * 80 = 80 and y = (0.5 - 0) * 80 = 40.
        block->SetLocalPosition({(c - (columns - 1) * 0.5f) * kBlockPitch, ((rows - 1) * 0.5f - r) * kBlockPitch, 0});
        auto* image = block->AddComponent<Image>();
        image->SetColor(Color::white());
        image->SetRaycastTarget(false);
    }
}

const Template* ShapeTemplate(const game::ShapeDef& def) {
    const std::string path = ShapeTemplatePath(def.id);
    if (const Template* found = Templates::Find(path)) return found;
    // The builder captures the definition by value, so it does not depend on the caller's
    // reference staying valid.
    return Templates::Register(path, [def](GameObject& root) { BuildShape(root, def); });
}

// Builds the list once; later calls only re-resolve the templates, so the list's address and
// entries stay valid for the whole program.
const game::ShapeBlockList* Resolve(game::ShapeBlockList& list, const std::vector<game::ShapeDef>& defs) {
    if (list.ShapeBlocks.size() != defs.size()) {
        list.ShapeBlocks.clear();
        for (const game::ShapeDef& def : defs)
            list.ShapeBlocks.push_back({def.id, nullptr, def.spawnProbability, def.blockCount()});
    }
    // Entry i must belong to defs[i]; the loop above keeps that order by clearing the list before
    // it refills it.
    for (size_t i = 0; i < defs.size(); ++i) list.ShapeBlocks[i].shapeBlock = ShapeTemplate(defs[i]);
    return &list;
}
}  // namespace

std::string ShapeTemplatePath(int shapeID) { return "Shapes/Shape-" + std::to_string(shapeID); }

const game::ShapeBlockList* NormalCatalogue() {
    static game::ShapeBlockList list;
    return Resolve(list, game::ShapeTable::Normal());
}

const game::ShapeBlockList* TutorialCatalogue() {
    static game::ShapeBlockList list;
    return Resolve(list, game::ShapeTable::Tutorial());
}

}  // namespace content
