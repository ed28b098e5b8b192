#pragma once
// The daily challenge's screen ("Daily"), opened from the mode panel: today's best, the last
// ROW_DAYS days' results, the streak of days played in a row, and PLAY, which starts today's
// game (a CLASSIC game dealt from the date alone; PlaySession::daily). PLAY again is a retry:
// the day keeps its best. The date is the platform's, as the daily reward reads it; without one
// there is no daily game and the screen says so.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/DailyBook.h"
#include "records/LocalDate.h"
#include "screens/RecordScreen.h"

namespace game {

class DailyScreen : public RecordScreen {
public:
    static constexpr const char* SCREEN_NAME = "Daily";
    static constexpr const char* NO_DATE_MESSAGE = "This device gives no date: no daily game";

    struct DayTile {
        Ref<Image> face;
        Ref<Text> day;    // "MO"
        Ref<Text> score;  // the day's best, "-" when not played
    };
    // --- set in the scene ---
    std::vector<DayTile> dayTiles;  // DailyBook::ROW_DAYS, oldest first
    Color playedColor, missedColor, todayColor;
    Ref<Text> txtDate, txtBest, txtStreak;
    Ref<GameObject> btnPlay;
    Ref<GameObject> panelToClose;  // the mode panel it was opened from, closed by PLAY

    // The platform's today; nullopt when it gives none (or no real date).
    static std::optional<LocalDate> Today();
    void OnEnable() override;
    void ShowBook(const DailyBook& book, const LocalDate& today);
    void OnPlayButtonPressed();

    // "MO" ... "SU"
    static const char* WeekdayOf(const LocalDate& date);
    // "3 days in a row"
    static std::string StreakText(int streak);
};

}  // namespace game
