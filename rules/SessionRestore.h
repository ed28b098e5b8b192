#pragma once
// Puts a saved game's score, level, move count, used rescues and remaining time back into the play
// rules, the score and the countdown. The board generator fills the cells from the record it read
// (below these folders, it cannot reach them); GamePlay's start calls Apply right after the board
// is built, so the saved game is whole before anything else of the start runs.
namespace game {

class GamePlay;
class GameBoardGenerator;

class SessionRestore {
public:
    // Does nothing when the generator read no record.
    static void Apply(const GameBoardGenerator& board, GamePlay& gamePlay);
};

}  // namespace game
