#pragma once
// One board cell as the undo snapshot keeps it.
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"

namespace game {

struct BoardBlockState {
    int blockId = -1;
    int blockType = -1;
    bool isFilled = false;
    SpritePtr blockImageSprite;  // shared with the game's sprite assets
    // A bomb (BLAST, CHALLENGE) and its counter before the drop lowered it.
    bool isBomb = false;
    int bombCounter = 0;

    BoardBlockState() = default;
    BoardBlockState(int _blockId, int _blockType, bool _isFilled, SpritePtr _blockImageSprite)
        : blockId(_blockId), blockType(_blockType), isFilled(_isFilled),
          blockImageSprite(std::move(_blockImageSprite)) {}
};

}  // namespace game
