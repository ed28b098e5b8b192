#pragma once
// The figures of one mode's games, as plain numbers the statistics screen draws and the
// simulator prints: how many, the best, the mean and the median score, clears per game, the
// longest game, the last scores for the line chart (with the best of them marked), and a
// histogram of all the scores.
#include <string>
#include <vector>

#include "records/GameRecord.h"

namespace game {

struct Statistics {
    static constexpr int CHART_GAMES = 50;
    static constexpr int HISTOGRAM_BINS = 10;

    int games = 0;
    int best = 0;
    double meanScore = 0;
    double medianScore = 0;
    double clearsPerGame = 0;
    int longestGame = 0;  // drops
    // The scores of the last CHART_GAMES games, oldest first, and the index of the best among
    // them (the first if several; -1 when there are none).
    std::vector<int> lastScores;
    int lastBestIndex = -1;
    // HISTOGRAM_BINS bins of equal width from 0 to above the best score: bin i holds the scores
    // from i * binWidth up to (i + 1) * binWidth - 1.
    int binWidth = 1;
    std::vector<int> histogram;

    // The figures of `games` (oldest first).
    static Statistics Of(const std::vector<GameRecord>& games);
    // The figures as text, one per line, under the mode's name; an empty history says so.
    static std::string Describe(GameMode mode, const Statistics& s);
};

}  // namespace game
