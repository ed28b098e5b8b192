#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/GameMode.h"

namespace sim {

struct SimOptions {
    static constexpr int DEFAULT_GAMES = 1000;
    static constexpr float DEFAULT_SECONDS_PER_MOVE = 3.0f;

    int games = DEFAULT_GAMES;
    std::vector<game::GameMode> modes;  // every playable mode unless --mode names one
    uint32_t seed = 1;
    int threads = 1;
    std::string csvPath;
    std::string plotPath;
    std::string recordsPath;  // every game's record, one per line
    // Instead of a run: the figures of a history file, or the replay of a share code or record file.
    std::string historyPath;
    std::string replay;
    std::string sharePath;  // prints the share code of each record of this file
    float secondsPerMove = DEFAULT_SECONDS_PER_MOVE;
    int moveCap = 0;  // 0: the game's own cap
    // Drops the finder looks ahead. One by default: with all three it keeps a classic board clear
    // for many thousands of moves, so games end only at the move cap.
    static constexpr int DEFAULT_LOOKAHEAD = 1;
    int lookahead = DEFAULT_LOOKAHEAD;
    bool quiet = false;
    bool help = false;

    // The options, or nothing with `error` set to what is wrong.
    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace sim
