#pragma once
// The component on the root of every shape. The shape learns its blocks from the names of the
// objects below it: "<anything>-<row>-<column>", rows counting down, columns to the right. The
// first block must lie in row 0, so that the block under the drag ray lands on the cell under it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"
#include "play/FinderShape.h"
#include "shapes/ShapeBlock.h"

namespace game {

class ShapeInfo : public Component {
public:
    int ShapeID = 0;  // set in the template
    ShapeBlock firstBlock;
    SpritePtr blockImage;  // what the first block showed when the list was made
    int startOffsetX = 0;  // row of the first block
    int startOffsetY = 0;  // column of the first block
    std::vector<ShapeBlock> ShapeBlocks;
    bool canPlace = false;  // written by the possible-move test
    int blockType = 0;      // colour type of the template (set in the template)

    // Every block takes the shape's own blockType; does nothing when that is negative.
    void CreateBlockList();
    // Block i takes entry i of the list, counting every object below the root (blocks or not).
    void CreateBlockList(const std::vector<int>& ShapeBlockTypes);

    // The blocks as the rules see them: cell offsets from the cell under the first block, in the
    // order of ShapeBlocks. The one place the shape's layout is turned into board cells. Kept
    // until the blocks change (every drag event asks).
    const FinderShape& Cells() const;

    void ChangeChildrensSize();
    void ChangeChildrensImage();
    void ReturnChildrensSize();
    void ReturnChildrensImage();

private:
    mutable FinderShape cells_;
    mutable bool cellsMade_ = false;
    // The active objects below the root, depth first in child order.
    std::vector<GameObject*> ActiveDescendants() const;
    template <class TypeOf>
    void BuildBlocks(TypeOf typeOf);
    void SetChildren(float scale, bool showBlockSprite);
    void Init();
};

}  // namespace game
