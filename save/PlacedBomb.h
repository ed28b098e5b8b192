#pragma once
// One counter cell ("bomb") of a saved game: its row, column and counter.
namespace game {

struct PlacedBomb {
    int rowID = 0;
    int columnID = 0;
    int bombCounter = 0;

    PlacedBomb() = default;
    PlacedBomb(int _rowID, int _columnID, int _bombCounter)
        : rowID(_rowID), columnID(_columnID), bombCounter(_bombCounter) {}
};

}  // namespace game
