/*
 * Turns a mode's game records into figures, then into text. Of gathers the totals and bests in one
 * pass over the records, then derives the means, recent scores, histogram and median from them.
 * Describe formats a finished Statistics and recomputes none of it.
 */
#include "records/Statistics.h"

#include <algorithm>
#include <cstdio>

namespace game {

Statistics Statistics::Of(const std::vector<GameRecord>& records) {
    Statistics s;
    s.games = static_cast<int>(records.size());
    s.histogram.assign(HISTOGRAM_BINS, 0);
    // The divisions by games below need at least one record; an empty history leaves here with
    // zeroed bins and lastBestIndex at -1.
    if (records.empty()) return s;
    std::vector<int> scores;
    scores.reserve(records.size());
    double total = 0, clears = 0;
    for (const GameRecord& r : records) {
        scores.push_back(r.score);
        total += r.score;
        clears += r.clears;
        s.best = std::max(s.best, r.score);
        s.longestGame = std::max(s.longestGame, r.moves);
    }
    s.meanScore = total / s.games;
    s.clearsPerGame = clears / s.games;
    // With 60 games first is 10, so the scores at 10 to 59 are kept.
    const size_t first = scores.size() > CHART_GAMES ? scores.size() - CHART_GAMES : 0;
    s.lastScores.assign(scores.begin() + static_cast<long>(first), scores.end());
    s.lastBestIndex =
        static_cast<int>(std::max_element(s.lastScores.begin(), s.lastScores.end()) - s.lastScores.begin());
    // A width that puts the best score in the last bin, never 0.
    s.binWidth = s.best / HISTOGRAM_BINS + 1;
    // With a best of 437 the width is 44, so 437 lands in bin 9 and 43 in bin 0.
    for (int score : scores) ++s.histogram[std::min(score / s.binWidth, HISTOGRAM_BINS - 1)];
    // Sorting loses the playing order, so it must come after the copy into lastScores.
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    // Scores 10, 20, 30 and 40 give (20 + 30) / 2 = 25; the cast keeps the half when the sum is
    // odd.
    s.medianScore = n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + static_cast<double>(scores[n / 2])) / 2;
    return s;
}

std::string Statistics::Describe(GameMode mode, const Statistics& s) {
    std::string out = std::string(GameModeName(mode)) + "\n";
    if (s.games == 0) return out + "  no games played yet: the figures come with the first one\n";
    char line[160];
    std::snprintf(line, sizeof line, "  games %d, best %d, mean %.1f, median %.1f\n", s.games, s.best, s.meanScore,
                  s.medianScore);
    out += line;
    std::snprintf(line, sizeof line, "  clears per game %.2f, longest game %d drops\n", s.clearsPerGame, s.longestGame);
    out += line;
    out += "  last " + std::to_string(s.lastScores.size()) + " scores:";
    for (size_t i = 0; i < s.lastScores.size(); ++i)
        out += (static_cast<int>(i) == s.lastBestIndex ? " *" : " ") + std::to_string(s.lastScores[i]);
    out += "\n  histogram (bins of " + std::to_string(s.binWidth) + "):";
    for (int count : s.histogram) out += " " + std::to_string(count);
    return out + "\n";
}

}  // namespace game
