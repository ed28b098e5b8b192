/*
 * Names a shape by comparing its cells with known patterns, whatever its position or quarter turn.
 * Blocks are first moved to row 0, column 0 as a set; simple boxes are named from their size, and
 * the rest are tried against a pattern table through Matches.
 */
#include "records/ShapeNames.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace game {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Needs at least one block, as it reads the first. Blocks (2,3) and (3,3) become (0,0) and (1,0);
// the set makes the order of the blocks irrelevant and drops repeats.
Cells Normalised(const std::vector<std::pair<int, int>>& blocks) {
    int minRow = blocks.front().first, minColumn = blocks.front().second;
    for (const auto& [r, c] : blocks) {
        minRow = std::min(minRow, r);
        minColumn = std::min(minColumn, c);
    }
    Cells cells;
    for (const auto& [r, c] : blocks) cells.emplace(r - minRow, c - minColumn);
    return cells;
}

// The shape turned a quarter to the right `turns` times, moved back to row 0, column 0.
Cells Turned(const Cells& cells, int turns) {
    std::vector<std::pair<int, int>> out(cells.begin(), cells.end());
    // The new pair is built from the old values before either is assigned. Columns can turn
    // negative here, which Normalised corrects: the corner (0,0), (1,0), (1,1) turned once ends as
    // (0,0), (0,1), (1,0).
    for (int t = 0; t < turns; ++t)
        for (auto& [r, c] : out) std::tie(r, c) = std::pair<int, int>{c, -r};
    return Normalised(out);
}

// Turns are tried but mirror images are not, which keeps the L apart from the J and the S from the
// Z.
bool Matches(const Cells& cells, const Cells& pattern) {
    for (int t = 0; t < 4; ++t)
        if (Turned(pattern, t) == cells) return true;
    return false;
}

}  // namespace

std::string ShapeNames::Of(const ShapeDef& shape) {
    if (shape.blocks.empty()) return "the shape";
    const Cells cells = Normalised(shape.blocks);
    const int n = static_cast<int>(cells.size());
    int rows = 0, columns = 0;
    for (const auto& [r, c] : cells) {
        rows = std::max(rows, r + 1);
        columns = std::max(columns, c + 1);
    }
    // The order of these tests matters: a single block is also a line, and a line also fills its
    // whole box.
    if (n == 1) return "the single block";
    if (rows == 1 || columns == 1) return "the line of " + std::to_string(n);
    if (rows * columns == n) return rows == 2 ? "the square" : "the big square";
    struct Named {
        const char* name;
        Cells cells;
    };
    static const Named kNamed[] = {
        {"the corner", {{0, 0}, {1, 0}, {1, 1}}},
        {"the big corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"the L", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {"the J", {{0, 1}, {1, 1}, {2, 0}, {2, 1}}},
        {"the T", {{0, 0}, {0, 1}, {0, 2}, {1, 1}}},
        {"the S", {{0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {"the Z", {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
        {"the plus", {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}}},
    };
    for (const Named& named : kNamed)
        if (Matches(cells, named.cells)) return named.name;
    return "the shape of " + std::to_string(n);
}

std::string ShapeNames::Of(int id) {
    const ShapeDef* def = ShapeTable::Find(ShapeTable::Normal(), id);
    return def ? Of(*def) : "the shape";
}

}  // namespace game
