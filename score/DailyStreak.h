#pragma once
// The daily reward's rule, free of any scene: on the first start of a calendar day the player gets
// the amount of the streak's day (DAILY_REWARD_COIN_1 ... _5 for the 1st ... 5th consecutive day,
// the 5th amount for every later day); a missed day starts the streak again. A today one day
// before the last rewarded date (a time zone crossed westwards) grants nothing and changes
// nothing; a last date more than a day ahead of today was stored by a clock that was wrong, and
// would block the reward for ever: today is paid as day 1. Dates are "YYYY-MM-DD"; a stored date
// may also be the whole number YYYYMMDD (a date kept as a number).
#include <optional>
#include <string>

namespace game {

class DailyStreak {
public:
    static constexpr int STREAK_DAYS = 5;  // days with an amount of their own

    struct Claim {
        bool granted = false;
        int amount = 0;
        int streak = 0;  // the streak's day after the claim (what is stored)
        // The last date was more than a day ahead of today, and the streak starts again.
        bool lastDateAhead = false;
    };

    // Days since 1970-01-01 of a valid "YYYY-MM-DD"; nullopt for anything else.
    static std::optional<long> DayNumber(const std::string& date);
    // DayNumber of a stored date, which may also be written YYYYMMDD.
    static std::optional<long> StoredDayNumber(const std::string& date);
    // The amount of a streak's day, 1 being the first.
    static int AmountForDay(int streakDay);
    // The claim of `today` after a last reward on `lastDate` (may be empty or unreadable: then
    // the streak starts) on day `streak` of its streak. An unreadable `today` grants nothing.
    static Claim Evaluate(const std::string& lastDate, int streak, const std::string& today);
};

}  // namespace game
