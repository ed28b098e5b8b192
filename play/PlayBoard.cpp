#include "play/PlayBoard.h"

namespace game {

int PlayBoard::BombCount() const {
    int count = 0;
    BoardMask::ForEach(filled, [&](int i) { count += IsBomb(i); });
    return count;
}

std::vector<MoveFinder::Bomb> PlayBoard::Bombs() const {
    std::vector<MoveFinder::Bomb> bombs;
    BoardMask::ForEach(filled, [&](int i) {
        if (IsBomb(i)) bombs.push_back({i / BoardMask::COLUMNS, i % BoardMask::COLUMNS, bombCounter[i]});
    });
    return bombs;
}

const FinderShape::Placement* PlayBoard::PlaceFor(const FinderShape& shape, int row, int column) const {
    const FinderShape::Placement* p = shape.At(row, column);
    if (!p || (p->cells & filled) || BoardMask::Has(closed, row, column)) return nullptr;
    return p;
}

bool PlayBoard::Fits(const FinderShape& shape) const {
    for (const FinderShape::Placement& p : shape.placements())
        if (!(p.cells & filled) && !BoardMask::Has(closed, p.row, p.column)) return true;
    return false;
}

void PlayBoard::Empty(Bits cells) {
    filled &= ~cells;
    BoardMask::ForEach(cells & BoardMask::FULL, [&](int i) {
        blockType[i] = EMPTY_TYPE;
        bombCounter[i] = 0;
    });
}

}  // namespace game
