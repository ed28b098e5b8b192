/*
 * Turns the named objects below a shape's root into a list of blocks, and that list into the board
 * offsets the rules use. Both CreateBlockList overloads go through BuildBlocks, which refills
 * ShapeBlocks and then has Init record the first block as the origin. Cells reads that list and
 * origin, so a list must have been built before its answer means anything. The scale and sprite
 * methods work on the active objects directly and leave the list alone.
 */
#include "shapes/ShapeInfo.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include "frame/Const.h"
#include "frame/Extentions.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {
namespace {
void CollectActive(GameObject* parent, std::vector<GameObject*>& out) {
    for (GameObject* child : parent->children()) {
        // An inactive child hides its whole subtree, even objects whose own flag is on.
        if (!child->activeSelf()) continue;
        out.push_back(child);
        CollectActive(child, out);
    }
}

}  // namespace

const FinderShape& ShapeInfo::Cells() const {
    std::vector<FinderShape::Offset> offsets;
    offsets.reserve(ShapeBlocks.size());
    // With the first block at row 0, column 1, a block at row 1, column 0 becomes (1, -1). The
    // offsets are worked out on each call, but cells_ is replaced only when they or the id differ.
    for (const ShapeBlock& b : ShapeBlocks) offsets.emplace_back(b.rowID + startOffsetX, b.columnID - startOffsetY);
    if (!cellsMade_ || cells_.id() != ShapeID || cells_.offsets() != offsets) {
        cells_ = FinderShape(ShapeID, std::move(offsets));
        cellsMade_ = true;
    }
    return cells_;
}

std::vector<GameObject*> ShapeInfo::ActiveDescendants() const {
    std::vector<GameObject*> out;
    CollectActive(gameObject(), out);
    return out;
}

template <class TypeOf>
void ShapeInfo::BuildBlocks(TypeOf typeOf) {
    ShapeBlocks.clear();
    const SpritePtr sprite = BlockShapeSpawner::BlockSprite();
    const std::vector<GameObject*> objects = ActiveDescendants();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i];
        const std::vector<std::string> parts = Extentions::Split(object->name(), '-');
        if (parts.size() != 3) continue;
        const int row = Extentions::TryParseInt(parts[1], 0);
        const int column = Extentions::TryParseInt(parts[2], 0);
        if (auto* image = object->GetComponent<Image>()) image->SetSprite(sprite);
        // The index also counts objects the name test skipped: with one plain object ahead of it,
        // the first block takes entry 1.
        ShapeBlocks.emplace_back(object, row, column, typeOf(i));
    }
    Init();
}

void ShapeInfo::CreateBlockList() {
    if (blockType < 0) return;
    BuildBlocks([this](size_t) { return blockType; });
}

void ShapeInfo::CreateBlockList(const std::vector<int>& ShapeBlockTypes) {
    // A list shorter than the children belongs to an invalid template; its missing entries fall
    // back to the shape's own colour type rather than reading past the list.
    BuildBlocks([this, &ShapeBlockTypes](size_t i) {
        return i < ShapeBlockTypes.size() ? ShapeBlockTypes[i] : blockType;
    });
}

void ShapeInfo::Init() {
    // An empty list leaves the former first block, image and offsets in place.
    if (ShapeBlocks.empty()) return;
    firstBlock = ShapeBlocks.front();
    blockImage = nullptr;
    if (GameObject* first = firstBlock.block.get())
        if (auto* image = first->GetComponent<Image>()) blockImage = image->sprite();
    startOffsetX = firstBlock.rowID;
    startOffsetY = firstBlock.columnID;
}

void ShapeInfo::SetChildren(float scale, bool showBlockSprite) {
    const SpritePtr sprite = showBlockSprite ? BlockShapeSpawner::BlockSprite() : nullptr;
    for (GameObject* object : ActiveDescendants()) {
        object->SetLocalScale({scale, scale, scale});
        if (showBlockSprite)
            if (auto* image = object->GetComponent<Image>()) image->SetSprite(sprite);
    }
}

void ShapeInfo::ChangeChildrensSize() { SetChildren(Const::SHAPE_DRAG_BLOCK_SCALE, false); }
void ShapeInfo::ChangeChildrensImage() { SetChildren(Const::SHAPE_DRAG_BLOCK_SCALE, true); }
void ShapeInfo::ReturnChildrensSize() { SetChildren(1, false); }
void ShapeInfo::ReturnChildrensImage() { SetChildren(1, true); }

}  // namespace game
