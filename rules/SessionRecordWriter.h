#pragma once
// Gathers the running game (the board's cells and bombs, the waiting shapes, the score and level,
// the rescues, the moves and the time left) into the saved record's template, which
// GameProgressManager has loaded and checked and then writes. It sits above the board, the shapes
// and the score it reads; the live GamePlay calls it when GameProgressManager asks
// (OnGatherRecordEvent).
#include "save/GameProgressManager.h"

namespace game {

class GamePlay;

class SessionRecordWriter {
public:
    // Leaves the result at NoGame when the board, the score or the spawner is missing, and at
    // BoardIncomplete when the board has fewer cells than its rows and columns.
    static void Gather(GameProgressManager::RecordGathering& gathering, GamePlay& live);
};

}  // namespace game
