/*
 * Keeps the best score per day and the run of consecutive days played, and turns both into one
 * line of text and back. Days are held as day numbers, so neighbouring days differ by one, and are
 * written as date keys. Results are kept newest first, which lets the oldest be cut from the end.
 * Reading is all or nothing: text that breaks the format gives an empty book.
 */
#include "records/DailyBook.h"

#include <algorithm>
#include <cstdlib>

#include "play/PlayConst.h"

namespace game {
namespace {

// A whole number of at most `max` filling `text` exactly.
bool ReadInt(const std::string& text, int max, int& out) {
    // Ten digits at most keep the sum far inside long long, and the comparison with max comes
    // before the narrowing to int. Signs and spaces are refused, leading zeros pass.
    if (text.empty() || text.size() > 10) return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v > max) return false;
    out = static_cast<int>(v);
    return true;
}

// Empty parts are kept, so "a;;b" gives three parts and an empty text gives one empty part. Read
// relies on this when it counts parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

constexpr int kMaxKey = 99991231;

}  // namespace

// The text has three parts: the version, "streak=", the count, "@" and a day key, and then the
// days as key=best separated by commas.
DailyBook DailyBook::Read(const std::string& text) {
    DailyBook book;
    const std::vector<std::string> parts = Split(text, ';');
    if (parts.size() != 3 || parts[0] != std::to_string(VERSION)) return {};
    const std::string streakPrefix = "streak=";
    if (parts[1].rfind(streakPrefix, 0) != 0) return {};
    const std::vector<std::string> streak = Split(parts[1].substr(streakPrefix.size()), '@');
    int key = 0;
    if (streak.size() != 2 || !ReadInt(streak[0], PlayConst::MAX_MOVES, book.streak_) ||
        !ReadInt(streak[1], kMaxKey, key))
        return {};
    // Without a streak the day key has no meaning, and Write puts 0 there, so it is not turned
    // into a date.
    if (book.streak_ > 0) {
        const std::optional<LocalDate> day = LocalDate::FromKey(key);
        if (!day) return {};
        book.streakDay_ = day->DayNumber();
    }
    // No days yet. Split would return one empty entry here, which the loop would reject along with
    // the streak.
    if (parts[2].empty()) return book;
    for (const std::string& entry : Split(parts[2], ',')) {
        const std::vector<std::string> pair = Split(entry, '=');
        int best = 0;
        if (pair.size() != 2 || !ReadInt(pair[0], kMaxKey, key) || !ReadInt(pair[1], PlayConst::MAX_SCORE, best))
            return {};
        const std::optional<LocalDate> day = LocalDate::FromKey(key);
        if (!day) return {};
        book.days_.emplace_back(day->DayNumber(), best);
        if (static_cast<int>(book.days_.size()) > KEPT_DAYS) return {};
    }
    // The order in the text is not relied on; the list is put newest first, as AddResult keeps it.
    std::sort(book.days_.begin(), book.days_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    return book;
}

std::string DailyBook::Write() const {
    std::string out = std::to_string(VERSION) + ";streak=" + std::to_string(streak_) + "@" +
                      std::to_string(streak_ > 0 ? LocalDate::FromDayNumber(streakDay_).Key() : 0) + ";";
    for (size_t i = 0; i < days_.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(LocalDate::FromDayNumber(days_[i].first).Key()) + "=" + std::to_string(days_[i].second);
    }
    return out;
}

// A repeated day keeps its better score. A new day is sorted in before the cut, so the oldest day
// goes, which can be the one just added.
void DailyBook::AddResult(const LocalDate& date, int score) {
    const int day = date.DayNumber();
    score = std::clamp(score, 0, PlayConst::MAX_SCORE);
    auto it = std::find_if(days_.begin(), days_.end(), [&](const auto& d) { return d.first == day; });
    if (it != days_.end()) {
        it->second = std::max(it->second, score);
    } else {
        days_.emplace_back(day, score);
        std::sort(days_.begin(), days_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (static_cast<int>(days_.size()) > KEPT_DAYS) days_.resize(KEPT_DAYS);
    }
    // A clock set back plays an older day: its best counts, the streak stays as it is.
    if (streak_ > 0 && day <= streakDay_) return;
    // With a streak of 3 ending on day 100, day 101 makes it 4 and day 103 starts again at 1. A
    // second result on day 100 has already returned above, so a day counts once.
    streak_ = streak_ > 0 && streakDay_ == day - 1 ? streak_ + 1 : 1;
    streakDay_ = day;
}

// Gives -1 for a day without a result, because 0 is a possible score.
int DailyBook::BestOn(const LocalDate& date) const {
    const int day = date.DayNumber();
    for (const auto& [d, best] : days_)
        if (d == day) return best;
    return -1;
}

// Yesterday's streak still shows, as today can yet extend it: one ending on day 100 is shown on
// day 101 and reads 0 on day 102. The stored count is left alone until the next result.
int DailyBook::Streak(const LocalDate& today) const {
    const int day = today.DayNumber();
    return streak_ > 0 && (streakDay_ == day || streakDay_ == day - 1) ? streak_ : 0;
}

// Runs from the oldest day to today, with an entry for days not played as well. For those the -1
// from BestOn becomes played = false and a best of 0.
std::vector<DailyBook::DayResult> DailyBook::LastDays(const LocalDate& today) const {
    std::vector<DayResult> row;
    const int last = today.DayNumber();
    for (int d = last - (ROW_DAYS - 1); d <= last; ++d) {
        DayResult r{LocalDate::FromDayNumber(d)};
        const int best = BestOn(r.date);
        r.played = best >= 0;
        r.best = std::max(best, 0);
        row.push_back(r);
    }
    return row;
}

}  // namespace game
