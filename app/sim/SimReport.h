#pragma once
// The simulator's outputs: the table printed per mode, and the CSV of every game.
#include <ostream>
#include <vector>

#include "app/sim/SimGame.h"
#include "app/sim/SimSummary.h"

namespace sim {

struct SimModeRun {
    game::GameMode mode;
    std::vector<SimGameResult> games;
    std::vector<uint32_t> seeds;  // the seed of each game, to replay one
    std::vector<game::GameRecord> records = {};  // every game's record, when the run keeps them
};

struct SimReport {
    // How many of the shapes that end games the table names per mode.
    static constexpr int ENDING_SHAPES_SHOWN = 5;

    static void WriteTable(std::ostream& out, const std::vector<SimSummary>& summaries);
    // Header "mode,game,seed,score,moves,clears,end,ending_shapes"; the ending shapes are the ids
    // joined by spaces.
    static void WriteCsv(std::ostream& out, const std::vector<SimModeRun>& runs);
    static const char* EndName(SimEnd end);
};

}  // namespace sim
