#pragma once
// A calendar date as the player's clock shows it (the caller reads it through the daily
// reward's date seam), with a day number that counts whole days so that "the next day" and
// "seven days ago" are plain arithmetic on every platform.
#include <optional>

namespace game {

struct LocalDate {
    int year = 1970, month = 1, day = 1;

    // Days since 1970-01-01 in the proleptic Gregorian calendar.
    int DayNumber() const;
    static LocalDate FromDayNumber(int days);
    // yyyymmdd, the form the daily keys store.
    int Key() const { return year * 10000 + month * 100 + day; }
    // The date of a yyyymmdd key; nullopt when it is no real date.
    static std::optional<LocalDate> FromKey(int key);
    bool Valid() const;

    bool operator==(const LocalDate&) const = default;
};

}  // namespace game
