#pragma once
// One counter cell of a saved game (row, column, counter). No bomb is placed during play, so
// saved games carry none; the type exists for the record's bomb list.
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
