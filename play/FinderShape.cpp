#include "play/FinderShape.h"

#include <algorithm>

namespace game {
namespace {

template <class T>
bool AddUnique(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) return false;
    list.push_back(value);
    return true;
}

}  // namespace

FinderShape::FinderShape(int shapeID, std::vector<Offset> offsets) : shapeID_(shapeID), offsets_(std::move(offsets)) {
    for (int r = 0; r < BoardMask::ROWS; ++r)
        for (int c = 0; c < BoardMask::COLUMNS; ++c) {
            Placement p;
            p.row = r;
            p.column = c;
            bool onBoard = !offsets_.empty();
            std::vector<int> rows, columns, areas;
            for (auto [dr, dc] : offsets_) {
                const int row = r + dr, column = c + dc;
                if (!BoardMask::OnBoard(row, column)) {
                    onBoard = false;
                    break;
                }
                p.cells |= BoardMask::Cell(row, column);
                AddUnique(rows, row);
                AddUnique(columns, column);
                AddUnique(areas, BoardMask::AreaOf(row, column));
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
            p.rowCount = static_cast<uint8_t>(rows.size());
            p.columnCount = static_cast<uint8_t>(columns.size());
            p.areaCount = static_cast<uint8_t>(areas.size());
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
