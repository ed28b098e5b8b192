#include "content/scenes/ShapeCatalogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"

#include <vector>

#include "frame/Const.h"
#include "frame/Prelude.h"
#include "shapes/ShapeInfo.h"

namespace content {
namespace {
using namespace engine;

constexpr float kBlockPitch = 80;    // same pitch as the board's cells
constexpr float kGrabMargin = 20;    // extra touch area around a shape's blocks
constexpr char kBlock = 'X';

// Colour types by family (they only decide the preview's colour matches).
enum Family { kSingles = 0, kLines = 1, kSquares = 2, kCorners = 3, kTetrominoes = 4 };

struct ShapeDef {
    int id;
    int colourType;
    std::vector<std::string> rows;  // 'X' = block; the first row must hold one
};

const std::vector<ShapeDef>& NormalShapes() {
    static const std::vector<ShapeDef> shapes = {
        {game::Const::REFRESH_SHAPE_ID, kSingles, {"X"}},
        {101, kSingles, {"XX"}},
        {102, kSingles, {"X", "X"}},
        {103, kLines, {"XXX"}},
        {104, kLines, {"X", "X", "X"}},
        {105, kLines, {"XXXX"}},
        {106, kLines, {"X", "X", "X", "X"}},
        {107, kLines, {"XXXXX"}},
        {108, kLines, {"X", "X", "X", "X", "X"}},
        {109, kSquares, {"XX", "XX"}},
        {110, kSquares, {"XXX", "XXX", "XXX"}},
        // small corners
        {111, kCorners, {"X.", "XX"}},
        {112, kCorners, {".X", "XX"}},
        {113, kCorners, {"XX", "X."}},
        {114, kCorners, {"XX", ".X"}},
        // large corners
        {115, kCorners, {"X..", "X..", "XXX"}},
        {116, kCorners, {"..X", "..X", "XXX"}},
        {117, kCorners, {"XXX", "X..", "X.."}},
        {118, kCorners, {"XXX", "..X", "..X"}},
        // L
        {119, kTetrominoes, {"X.", "X.", "XX"}},
        {120, kTetrominoes, {"XXX", "X.."}},
        {121, kTetrominoes, {"XX", ".X", ".X"}},
        {122, kTetrominoes, {"..X", "XXX"}},
        // J
        {123, kTetrominoes, {".X", ".X", "XX"}},
        {124, kTetrominoes, {"X..", "XXX"}},
        {125, kTetrominoes, {"XX", "X.", "X."}},
        {126, kTetrominoes, {"XXX", "..X"}},
        // T
        {127, kTetrominoes, {"XXX", ".X."}},
        {128, kTetrominoes, {".X.", "XXX"}},
        {129, kTetrominoes, {"X.", "XX", "X."}},
        {130, kTetrominoes, {".X", "XX", ".X"}},
        // S and Z
        {131, kTetrominoes, {".XX", "XX."}},
        {132, kTetrominoes, {"X.", "XX", ".X"}},
        {133, kTetrominoes, {"XX.", ".XX"}},
        {134, kTetrominoes, {".X", "XX", "X."}},
        // plus
        {135, kSquares, {".X.", "XXX", ".X."}},
    };
    return shapes;
}

int CellCount(const ShapeDef& def) {
    int count = 0;
    for (const std::string& row : def.rows)
        for (char ch : row) count += ch == kBlock;
    return count;
}

// Small shapes come more often than large ones.
int WeightOf(const ShapeDef& def) {
    const int cells = CellCount(def);
    if (cells <= 2) return 3;
    if (cells <= 4) return 2;
    return 1;
}

void BuildShape(GameObject& root, const ShapeDef& def) {
    const int rows = static_cast<int>(def.rows.size());
    int columns = 0;
    for (const std::string& row : def.rows) columns = std::max(columns, static_cast<int>(row.size()));
    const float side = static_cast<float>(game::Const::BOARD_BLOCK_SIZE);
    const float width = (columns - 1) * kBlockPitch + side;
    const float height = (rows - 1) * kBlockPitch + side;

    root.SetSize({width + 2 * kGrabMargin, height + 2 * kGrabMargin});
    auto* grab = root.AddComponent<Image>();
    grab->SetColor({1, 1, 1, 0});
    grab->SetRaycastTarget(true);
    auto* info = root.AddComponent<game::ShapeInfo>();
    info->ShapeID = def.id;
    info->blockType = def.colourType;

    for (int r = 0; r < rows; ++r) {
        const std::string& row = def.rows[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            if (row[c] != kBlock) continue;
            GameObject* block = CreateObject("Block-" + std::to_string(r) + "-" + std::to_string(c), &root);
            block->SetSize({side, side});
            block->SetLocalPosition({(c - (columns - 1) * 0.5f) * kBlockPitch, ((rows - 1) * 0.5f - r) * kBlockPitch, 0});
            auto* image = block->AddComponent<Image>();
            image->SetColor(Color::white());
            image->SetRaycastTarget(false);
        }
    }
}

const Template* ShapeTemplate(const ShapeDef& def) {
    const std::string path = ShapeTemplatePath(def.id);
    if (const Template* found = Templates::Find(path)) return found;
    return Templates::Register(path, [def](GameObject& root) { BuildShape(root, def); });
}

// Builds the list once; later calls only re-resolve the templates, so the list's address and
// entries stay valid for the whole program.
const game::ShapeBlockList* Resolve(game::ShapeBlockList& list, const std::vector<ShapeDef>& defs) {
    if (list.ShapeBlocks.size() != defs.size()) {
        list.ShapeBlocks.clear();
        for (const ShapeDef& def : defs) list.ShapeBlocks.push_back({def.id, nullptr, WeightOf(def), CellCount(def)});
    }
    for (size_t i = 0; i < defs.size(); ++i) list.ShapeBlocks[i].shapeBlock = ShapeTemplate(defs[i]);
    return &list;
}
}  // namespace

std::string ShapeTemplatePath(int shapeID) { return "Shapes/Shape-" + std::to_string(shapeID); }

const game::ShapeBlockList* NormalCatalogue() {
    static game::ShapeBlockList list;
    return Resolve(list, NormalShapes());
}

const game::ShapeBlockList* TutorialCatalogue() {
    static game::ShapeBlockList list;
    static const std::vector<ShapeDef> defs = {NormalShapes().front()};
    return Resolve(list, defs);
}

}  // namespace content
