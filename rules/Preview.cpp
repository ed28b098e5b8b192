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
    const auto [rows, columns, areas] = LinesOf(highlightingBlocks);

    BlockList marks;
    LineList completedLines;  // rows first, then columns
    for (int row : rows)
        if (auto line = GetEntireRow(row, &highlightingBlocks)) {
            marks.insert(marks.end(), line->begin(), line->end());
            completedLines.push_back(std::move(*line));
        }
    for (int column : columns)
        if (auto line = GetEntireColumn(column, &highlightingBlocks)) {
            marks.insert(marks.end(), line->begin(), line->end());
            completedLines.push_back(std::move(*line));
        }
    const LineList completedAreas = GetCompletedAreas(areas);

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

GamePlay::LineList GamePlay::GetCompletedAreas(const std::vector<int>& areaNumbers) {
    // Areas in the order of their first cell on the board, each with its cells in board order.
    std::vector<int> order;
    LineList groups;
    std::vector<bool> complete;
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (!cell) continue;
        const int number = cell->areaNumber;
        auto it = std::find(order.begin(), order.end(), number);
        size_t index = static_cast<size_t>(it - order.begin());
        if (it == order.end()) {
            order.push_back(number);
            groups.emplace_back();
            complete.push_back(true);
        }
        groups[index].push_back(ref);
        if (cell->blockType == -1) complete[index] = false;
    }
    LineList result;
    for (size_t i = 0; i < order.size(); ++i)
        if (complete[i] && std::find(areaNumbers.begin(), areaNumbers.end(), order[i]) != areaNumbers.end())
            result.push_back(std::move(groups[i]));
    return result;
}

}  // namespace game
