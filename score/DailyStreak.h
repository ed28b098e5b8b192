#pragma once
// The daily reward's rule, free of any scene: on the first start of a calendar day the player gets
// the amount of the streak's day (DAILY_REWARD_COIN_1 ... _5 for the 1st ... 5th consecutive day,
// the 5th amount for every later day); a missed day starts the streak again. A date earlier than
// the last rewarded one (a clock set backwards) grants nothing and changes nothing, so the streak
// goes on once the clock is right again. Dates are "YYYY-MM-DD".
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
    };

    // Days since 1970-01-01 of a valid "YYYY-MM-DD"; nullopt for anything else.
    static std::optional<long> DayNumber(const std::string& date);
    // The amount of a streak's day, 1 being the first.
    static int AmountForDay(int streakDay);
    // The claim of `today` after a last reward on `lastDate` (may be empty or unreadable: then
    // the streak starts) on day `streak` of its streak. An unreadable `today` grants nothing.
    static Claim Evaluate(const std::string& lastDate, int streak, const std::string& today);
};

}  // namespace game
