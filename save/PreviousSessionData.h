#pragma once
// A saved game as read from the preference store. Made anew by every read; the board generator
// keeps it for the life of the play screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/GameMode.h"
#include "play/PlayConst.h"
#include "save/PlacedBomb.h"

namespace game {

struct PreviousSessionData {
    GameMode currentMode = static_cast<GameMode>(0);  // 0 names no mode
    std::vector<std::string> blockGridInfo;      // "BlockData" rows, top row first, unsplit
    std::vector<std::string> blockGridTypeInfo;  // "BlockTypeData" rows
    std::string shapeInfo;                       // "ShapeInfo" text, unsplit
    int score = 0;
    int totalRescueDone = 0;
    int totalFreeRescueDone = 0;
    int coinsEarned = 0;                     // the record has no element for it
    std::vector<PlacedBomb> placedBombInfo;  // "Bombs" (BLAST, CHALLENGE); only bombs on the board
    // Seconds left on the countdown ("RemainingTime", written in TIMED and CHALLENGE only);
    // NO_REMAINING_TIME when the record has none, and the resumed game gets the full time.
    static constexpr int NO_REMAINING_TIME = -1;
    int remainingTime = NO_REMAINING_TIME;
    int movesCount = 0;
    // The highest move or rescue count a record may hold (the play rules' move counter stops
    // here); a larger one is a broken record.
    static constexpr int MAX_COUNT = PlayConst::MAX_MOVES;
    // "LevelProgress" (ADVANCE); a record without it starts at level 1 with no experience.
    int level = 1;
    int exp = 0;
    // The root's "Seed"; none in a record written before games had one (or with a broken one):
    // the resumed game draws a fresh seed.
    std::optional<uint32_t> seed;
};

}  // namespace game
