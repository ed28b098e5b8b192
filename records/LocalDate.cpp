/*
 * Converts dates to day counts and back by counting years from 1 March, which puts the leap day at
 * a year's end, and checks dates and their keys.
 */
#include "records/LocalDate.h"

namespace game {
namespace {
constexpr int kDaysPerEra = 146097;  // 400 Gregorian years
constexpr int kEraYears = 400;
constexpr int kUnixEpochShift = 719468;  // days from 0000-03-01 to 1970-01-01

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}
}  // namespace

// Howard Hinnant's days-from-civil: exact integer arithmetic, no time zone and no library.
int LocalDate::DayNumber() const {
    const int y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too: -1 gives -400 / 400 = -1, where plain division gives 0.
    const int era = (y >= 0 ? y : y - (kEraYears - 1)) / kEraYears;
    const int yoe = y - era * kEraYears;
    // Days since 1 March: for 1 April, (153 * 1 + 2) / 5 + 0 = 31.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * kDaysPerEra + doe - kUnixEpochShift;
}

LocalDate LocalDate::FromDayNumber(int days) {
    const int z = days + kUnixEpochShift;
    const int era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
    const int doe = z - era * kDaysPerEra;
    // Takes out the leap days first: the last day, 146096, becomes 145999, and 145999 / 365 gives
    // year 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / (kDaysPerEra - 1)) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    LocalDate d;
    d.day = doy - (153 * mp + 2) / 5 + 1;
    d.month = mp < 10 ? mp + 3 : mp - 9;
    d.year = yoe + era * kEraYears + (d.month <= 2 ? 1 : 0);
    return d;
}

bool LocalDate::Valid() const {
    constexpr int kFirstYear = 1970, kLastYear = 9999;
    // The month is tested before DaysIn uses it as an index.
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysIn(year, month);
}

std::optional<LocalDate> LocalDate::FromKey(int key) {
    const LocalDate d{key / 10000, key / 100 % 100, key % 100};
    if (!d.Valid()) return std::nullopt;
    return d;
}

}  // namespace game
