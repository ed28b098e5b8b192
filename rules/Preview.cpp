// The clear preview: while a shape hovers where it fits, the cells a drop would clear, and the
// cells of a colour that a completed one-colour line matches, show the mark sprite.
#include <algorithm>

#include "engine/ui/Sprite.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "rules/GamePlay.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

namespace {

template <class T>
void AppendUnique(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The colour type every cell of the line has, or -1 when the line is mixed or starts empty.
int SingleColourOf(const GamePlay::BlockList& line) {
    if (line.empty() || !line.front()) return -1;
    const int t = line.front()->blockType;
    if (t == -1) return -1;
    for (const auto& cell : line)
        if (!cell || cell->blockType != t) return -1;
    return t;
}

// Entry of the spawner's block sprites; none when the scene gave fewer.
SpritePtr SpriteAt(int index) {
    const auto& sprites = BlockShapeSpawner::Instance()->blockTypeSprites;
    return index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

}  // namespace

void GamePlay::SetBreakMark() {
    const auto [completedRows, completedColumns, completedAreas, clears] = LinesCompletedBy(highlightingBlocks);

    BlockList marks;
    LineList completedLines;  // rows first, then columns
    for (const LineList* group : {&completedRows, &completedColumns})
        for (const BlockList& line : *group) {
            marks.insert(marks.end(), line.begin(), line.end());
            completedLines.push_back(line);
        }

    std::vector<int> matchedTypes;
    for (const BlockList& line : completedLines) {
        const int t = SingleColourOf(line);
        if (t != -1) AppendUnique(matchedTypes, t);
    }
    for (int t : matchedTypes) {
        const BlockList sameType = GetEntireType(t);
        marks.insert(marks.end(), sameType.begin(), sameType.end());
        for (const auto& ref : highlightingBlocks)
            if (ref && ref->blockType == t) marks.push_back(ref);
    }
    for (const BlockList& area : completedAreas) marks.insert(marks.end(), area.begin(), area.end());

    breakMarkBlocks.clear();
    for (const auto& ref : marks)
        if (ref) AppendUnique(breakMarkBlocks, ref);

    const SpritePtr mark = SpriteAt(MARK_SPRITE);
    for (const auto& ref : breakMarkBlocks) ref->blockImage->SetSprite(mark);
}

void GamePlay::StopBreakMark() {
    const BlockList marked = breakMarkBlocks;
    for (const auto& ref : marked)
        if (Block* cell = ref.get(); cell && cell->blockType >= 0)
            cell->blockImage->SetSprite(cell->isBomb ? cell->FilledSprite() : SpriteAt(BLOCK_SPRITE));
    breakMarkBlocks.clear();
}

GamePlay::BlockList GamePlay::GetEntireType(int blockType) {
    BlockList result;
    for (const auto& ref : blockGrid)
        if (Block* cell = ref.get(); cell && cell->isFilled && cell->blockType == blockType)
            result.push_back(ref);
    return result;
}

}  // namespace game
