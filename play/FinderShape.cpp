#include "play/FinderShape.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// The distinct rows, columns or areas a placement touches, in order of first appearance: at most
// a board's nine of each. A fixed list: the finder makes every shape's 81 placements at each new
// game, and three vectors a placement were most of that work.
struct Lines {
    std::array<int, BoardMask::ROWS> items{};
    int count = 0;
    void AddUnique(int value) {
        if (std::find(items.begin(), items.begin() + count, value) == items.begin() + count) items[count++] = value;
    }
    const int* begin() const { return items.data(); }
    const int* end() const { return items.data() + count; }
};
static_assert(BoardMask::ROWS == BoardMask::COLUMNS && BoardMask::ROWS == BoardMask::AREAS);

}  // namespace

FinderShape::FinderShape(int shapeID, std::vector<Offset> offsets) : shapeID_(shapeID), offsets_(std::move(offsets)) {
    placements_.reserve(BoardMask::ROWS * BoardMask::COLUMNS);
    for (int r = 0; r < BoardMask::ROWS; ++r)
        for (int c = 0; c < BoardMask::COLUMNS; ++c) {
            Placement p;
            p.row = r;
            p.column = c;
            bool onBoard = !offsets_.empty();
            Lines rows, columns, areas;
            for (auto [dr, dc] : offsets_) {
                const int row = r + dr, column = c + dc;
                if (!BoardMask::OnBoard(row, column)) {
                    onBoard = false;
                    break;
                }
                p.cells |= BoardMask::Cell(row, column);
                rows.AddUnique(row);
                columns.AddUnique(column);
                areas.AddUnique(BoardMask::AreaOf(row, column));
            }
            // Blocks on one cell cannot be written into the board: the play screen returns such
            // a shape wherever it is let go.
            if (!onBoard || BoardMask::Count(p.cells) != static_cast<int>(offsets_.size())) continue;
            int n = 0;
            for (int row : rows) p.lines[n++] = static_cast<uint8_t>(row);
            for (int column : columns) p.lines[n++] = static_cast<uint8_t>(BoardMask::ROWS + column);
            for (int area : areas) p.lines[n++] = static_cast<uint8_t>(BoardMask::ROWS + BoardMask::COLUMNS + area);
            for (auto [dr, dc] : offsets_) {
                const int row = r + dr, column = c + dc;
                for (auto [nr, nc] : {Offset{row - 1, column}, Offset{row + 1, column}, Offset{row, column - 1},
                                      Offset{row, column + 1}}) {
                    if (!BoardMask::OnBoard(nr, nc) || (p.cells & BoardMask::Cell(nr, nc))) continue;
                    int level = 0;
                    while (p.around[level] & BoardMask::Cell(nr, nc)) ++level;
                    p.around[level] |= BoardMask::Cell(nr, nc);
                    p.aroundLevels = static_cast<uint8_t>(std::max<int>(p.aroundLevels, level + 1));
                    ++p.aroundSides;
                }
            }
            p.rowCount = static_cast<uint8_t>(rows.count);
            p.columnCount = static_cast<uint8_t>(columns.count);
            p.areaCount = static_cast<uint8_t>(areas.count);
            placements_.push_back(p);
            placementAt_[BoardMask::Index(r, c)] = static_cast<int>(placements_.size());
        }
}

const FinderShape::Placement* FinderShape::At(int row, int column) const {
    if (!BoardMask::OnBoard(row, column)) return nullptr;
    const int index = placementAt_[BoardMask::Index(row, column)];
    return index > 0 ? &placements_[index - 1] : nullptr;
}

}  // namespace game
