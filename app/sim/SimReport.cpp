/*
 * Turns finished simulation runs into text: an aligned table from the per-mode summaries and one
 * CSV row per game from the raw results. Both write only to the stream handed in, so the caller
 * chooses the destination. The table turns shares of 0 to 1 into percentages, while the CSV turns
 * the way each game ended into a short word.
 */
#include "app/sim/SimReport.h"

#include <cstdio>
#include <string>

namespace sim {
namespace {

// A share of 0.256 gives "25.6%". The 16 characters leave ample room for "100.0%".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

}  // namespace

const char* SimReport::EndName(SimEnd end) {
    switch (end) {
        case SimEnd::NoFit: return "nofit";
        case SimEnd::Time: return "time";
        case SimEnd::Bomb: return "bomb";
        case SimEnd::MoveCap: return "cap";
        case SimEnd::None: break;
    }
    return "none";
}

void SimReport::WriteTable(std::ostream& out, const std::vector<SimSummary>& summaries) {
    char line[256];
    // Header and row formats use the same widths in the same order; change them together or the
    // columns drift apart.
    std::snprintf(line, sizeof line, "%-10s %6s %9s %8s %7s %11s %12s %7s %7s %7s %7s\n", "mode", "games", "mean",
                  "median", "p90", "moves/game", "clears/move", "no fit", "time", "bomb", "capped");
    out << line;
    for (const SimSummary& s : summaries) {
        std::snprintf(line, sizeof line, "%-10s %6d %9.1f %8.1f %7d %11.1f %12.3f %7s %7s %7s %7s\n",
                      game::GameModeName(s.mode), s.games, s.meanScore, s.medianScore, s.p90Score, s.movesPerGame,
                      s.clearsPerMove, Percent(s.endedByNoFit).c_str(), Percent(s.endedByTime).c_str(),
                      Percent(s.endedByBomb).c_str(), Percent(s.endedByCap).c_str());
        out << line;
    }
    out << "\nShapes waiting when no move was left (share of games):\n";
    for (const SimSummary& s : summaries) {
        std::snprintf(line, sizeof line, "%-10s", game::GameModeName(s.mode));
        out << line;
        // The summary sorts these shapes by share, highest first, so taking the leading entries
        // names the most frequent ones.
        const int shown = std::min<int>(ENDING_SHAPES_SHOWN, static_cast<int>(s.endingShapes.size()));
        if (shown == 0) out << " none";
        for (int i = 0; i < shown; ++i)
            out << (i ? ", " : " ") << s.endingShapes[i].first << " " << Percent(s.endingShapes[i].second);
        out << "\n";
    }
}

void SimReport::WriteCsv(std::ostream& out, const std::vector<SimModeRun>& runs) {
    out << "mode,game,seed,score,moves,clears,end,ending_shapes\n";
    for (const SimModeRun& run : runs)
        for (size_t i = 0; i < run.games.size(); ++i) {
            const SimGameResult& g = run.games[i];
            // A game without a stored seed is written with seed 0 instead of reading past the end.
            out << game::GameModeName(run.mode) << ',' << i << ',' << (i < run.seeds.size() ? run.seeds[i] : 0) << ','
                << g.score << ',' << g.moves << ',' << g.clears << ',' << EndName(g.end) << ',';
            for (size_t k = 0; k < g.endingShapes.size(); ++k) out << (k ? " " : "") << g.endingShapes[k];
            out << '\n';
        }
}

}  // namespace sim
