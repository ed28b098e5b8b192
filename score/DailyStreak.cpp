/*
 * Decides whether a reward is due today and which streak day it pays. Dates become day numbers
 * first, so consecutive days differ by 1 across month ends and leap days. Nothing is stored here;
 * the caller supplies the last date and streak and gets the claim back.
 */
#include "score/DailyStreak.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "frame/Const.h"

namespace game {

namespace {

// Does not check the length, so callers test the size first.
bool Digits(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

std::optional<long> DailyStreak::DayNumber(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date, 0, 4) || !Digits(date, 5, 2) ||
        !Digits(date, 8, 2))
        return std::nullopt;
    const long y = std::stol(date.substr(0, 4));
    const int m = std::stoi(date.substr(5, 2));
    const int d = std::stoi(date.substr(8, 2));
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    if (d > kDaysIn[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0)) return std::nullopt;
    // Days from the civil date (the proleptic Gregorian calendar, March-based years).
    const long yy = m <= 2 ? y - 1 : y;
    const long era = yy / 400;
    const long yoe = yy - era * 400;
    // Counting from March puts the leap day last in the year. For 2024-03-01, era is 5, yoe 24,
    // doy 0 and doe 8766, giving 19783; 1970-01-01 gives 0.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<long> DailyStreak::StoredDayNumber(const std::string& date) {
    if (date.size() == 8 && Digits(date, 0, 8))
        return DayNumber(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2));
    return DayNumber(date);
}

int DailyStreak::AmountForDay(int streakDay) {
    static constexpr int kAmounts[STREAK_DAYS] = {Const::DAILY_REWARD_COIN_1, Const::DAILY_REWARD_COIN_2,
                                                  Const::DAILY_REWARD_COIN_3, Const::DAILY_REWARD_COIN_4,
                                                  Const::DAILY_REWARD_COIN_5};
    return kAmounts[std::clamp(streakDay, 1, STREAK_DAYS) - 1];
}

DailyStreak::Claim DailyStreak::Evaluate(const std::string& lastDate, int streak, const std::string& today) {
    const std::optional<long> now = DayNumber(today);
    if (!now) return {};
    const std::optional<long> last = StoredDayNumber(lastDate);
    // Stays 1 when the last date is unreadable or two or more days back.
    int day = 1;
    if (last) {
        if (*last > *now + 1) return {true, AmountForDay(day), day, true};
        if (*now <= *last) return {};  // already rewarded today, or a day ahead
        // The clamp reads a negative streak as 0 and keeps the + 1 from overflowing. Past
        // STREAK_DAYS the day goes on counting while the amount stays at the last one.
        if (*now == *last + 1) day = std::clamp(streak, 0, INT_MAX - 1) + 1;
    }
    return {true, AmountForDay(day), day};
}

}  // namespace game
