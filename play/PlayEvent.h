#pragma once
// What an operation of a game did, one entry per thing the play screen shows, in the order it
// shows them. The scene plays them as looks and sounds; nothing in them is needed to go on.
#include <vector>

#include "play/BoardMask.h"

namespace game {

struct PlayEvent {
    enum class Kind {
        Filled,       // container: the shape dropped; cells: where it landed
        Cleared,      // cells emptied; rows, columns, areas: the lines completed (a rescue's band)
        Scored,       // value: points added (before the ceiling)
        CoinsEarned,  // value: coins the game pays
        LevelReached, // value: the new level
        TimeAdded,    // value: seconds of a clear's bonus (what the label shows)
        BombDefused,  // cell: board index
        BombTicked,   // cell, value: its counter now
        BombPlaced,   // cell, value: its counter
        BombWentOff,  // cell
        Dealt,        // container, value: the shape id
        NoMoveLeft,   // no waiting shape fits anywhere
        TimeOver,     // the countdown ran out
    };

    Kind kind;
    int value = 0;
    int container = -1;
    int cell = -1;
    BoardMask::Bits cells = 0;
    std::vector<int> rows, columns, areas;
};

using PlayEvents = std::vector<PlayEvent>;

}  // namespace game
