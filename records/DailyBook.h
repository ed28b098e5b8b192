#pragma once
// The daily challenge's results as plain data: the best score of each day played (the last
// KEPT_DAYS of them), and the streak of days played in a row. It lives in the preferences as one
// string under RESULTS_KEY, apart from the five modes' keys:
//   "1;streak=3@20261225;20261225=340,20261224=120"
// (version; the streak and the day it last grew; day=best, newest first). Text that does not read
// gives an empty book, never an error the player sees.
#include <string>
#include <utility>
#include <vector>

#include "records/LocalDate.h"

namespace game {

class DailyBook {
public:
    static constexpr const char* RESULTS_KEY = "DailyResults";
    // The daily game's saved game, apart from CLASSIC's.
    static constexpr const char* SAVED_GAME_KEY = "DailySavedGame";
    static constexpr int VERSION = 1;
    static constexpr int KEPT_DAYS = 30;
    static constexpr int ROW_DAYS = 7;

    struct DayResult {
        LocalDate date;
        bool played = false;
        int best = 0;
    };

    static DailyBook Read(const std::string& text);
    std::string Write() const;

    // A finished daily game of `date` (retries keep the best); the streak grows once per day.
    void AddResult(const LocalDate& date, int score);
    // The day's best; -1 when it was not played.
    int BestOn(const LocalDate& date) const;
    // Days played in a row up to `today` or yesterday (a streak lasts until a day is missed).
    int Streak(const LocalDate& today) const;
    // The ROW_DAYS days ending with `today`, oldest first.
    std::vector<DayResult> LastDays(const LocalDate& today) const;

private:
    std::vector<std::pair<int, int>> days_;  // day number, best; newest first
    int streak_ = 0;
    int streakDay_ = 0;  // the day number the streak last grew on (valid when streak_ > 0)
};

}  // namespace game
