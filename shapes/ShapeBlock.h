#pragma once
// One block of a shape: its child object and its place and colour type inside the shape.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Prelude.h"

namespace game {

struct ShapeBlock {
    Ref<GameObject> block;
    int rowID = 0;
    int columnID = 0;
    int blockType = -1;

    ShapeBlock() = default;
    ShapeBlock(GameObject* _block, int _rowID, int _columnID, int _blockType)
        : block(_block), rowID(_rowID), columnID(_columnID), blockType(_blockType) {}
};

}  // namespace game
