/*
 * Reduces one mode's game results to averages, ranks and shares. A single pass gathers sums and
 * counts, then the sorted scores give the median and 90th percentile, and the counts are divided
 * by the number of games.
 */
#include "app/sim/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sim {

SimSummary SimSummary::Of(game::GameMode mode, const std::vector<SimGameResult>& games) {
    SimSummary s;
    s.mode = mode;
    s.games = static_cast<int>(games.size());
    // Without games the zero defaults stand; the divisions and score lookups below need at least
    // one.
    if (games.empty()) return s;

    std::vector<int> scores;
    long long scoreSum = 0, moves = 0, clears = 0;
    std::map<int, int> ended;
    int noFit = 0, time = 0, bomb = 0, cap = 0;
    for (const SimGameResult& g : games) {
        scores.push_back(g.score);
        scoreSum += g.score;
        moves += g.moves;
        clears += g.clears;
        noFit += g.end == SimEnd::NoFit;
        time += g.end == SimEnd::Time;
        bomb += g.end == SimEnd::Bomb;
        cap += g.end == SimEnd::MoveCap;
        // Sorting a copy brings repeats together for unique, so a shape counts once per game: 7,
        // 12, 7 adds one to 7 and one to 12.
        std::vector<int> distinct = g.endingShapes;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (int id : distinct) ++ended[id];
    }
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    s.meanScore = static_cast<double>(scoreSum) / n;
    s.medianScore = n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
    // Nearest rank.
    const size_t rank = static_cast<size_t>(std::ceil(0.9 * n));
    // For 12 games, 10.8 rounds up to rank 11, which is index 10.
    s.p90Score = scores[std::max<size_t>(rank, 1) - 1];
    s.movesPerGame = static_cast<double>(moves) / n;
    s.clearsPerMove = moves > 0 ? static_cast<double>(clears) / moves : 0;
    s.endedByNoFit = static_cast<double>(noFit) / n;
    s.endedByTime = static_cast<double>(time) / n;
    s.endedByBomb = static_cast<double>(bomb) / n;
    s.endedByCap = static_cast<double>(cap) / n;
    for (auto [id, count] : ended) s.endingShapes.emplace_back(id, static_cast<double>(count) / n);
    // Equal shares keep the map's ascending id order, so the output is repeatable.
    std::stable_sort(s.endingShapes.begin(), s.endingShapes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return s;
}

}  // namespace sim
