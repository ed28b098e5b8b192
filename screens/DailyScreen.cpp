/*
 * Fills the daily challenge's panel whenever it is enabled and starts the day's game from its play
 * button. OnEnable reads the date and either shows the no-date message with the button hidden, or
 * hands the history to ShowBook, which writes the labels and the day tiles. OnPlayButtonPressed
 * reads the date again and passes it on through PlaySession before the play screen is activated.
 */
#include "screens/DailyScreen.h"

#include "engine/services/Application.h"
#include "audio/AudioManager.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "records/DailyDeal.h"
#include "save/HistoryStore.h"
#include "save/PlaySession.h"
#include "score/DailyStreak.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"

namespace game {

namespace {
constexpr int kDaysPerWeek = 7;
// 1970-01-01, day 0, was a Thursday.
constexpr int kDayZeroWeekday = 3;  // counting from Monday = 0
// Starts on Monday to match kDayZeroWeekday; WeekdayOf indexes it by that count.
constexpr const char* kWeekdays[kDaysPerWeek] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
}  // namespace

std::optional<LocalDate> DailyScreen::Today() {
    // An empty date and a malformed one both give no day number, so callers have a single case to
    // handle.
    const std::optional<long> day = DailyStreak::DayNumber(Application::localDate());
    if (!day) return std::nullopt;
    return LocalDate::FromDayNumber(static_cast<int>(*day));
}

const char* DailyScreen::WeekdayOf(const LocalDate& date) {
    // The % operator keeps a negative sign, so 7 is added and the remainder taken again for dates
    // before 1970: day -4 gives -1, then 6, a Sunday. Day 0 gives 3, a Thursday.
    const int n = ((date.DayNumber() + kDayZeroWeekday) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
    return kWeekdays[n];
}

std::string DailyScreen::StreakText(int streak) {
    if (streak <= 0) return "No streak yet: play today to start one";
    return std::to_string(streak) + (streak == 1 ? " day" : " days") + " in a row";
}

void DailyScreen::OnEnable() {
    const std::optional<LocalDate> today = Today();
    if (GameObject* play = btnPlay.get()) play->SetActive(today.has_value());
    if (!today) {
        if (Text* t = txtDate.get()) t->SetText(NO_DATE_MESSAGE);
        if (Text* t = txtBest.get()) t->SetText("");
        if (Text* t = txtStreak.get()) t->SetText("");
        for (DayTile& tile : dayTiles)
            if (Image* face = tile.face.get()) face->gameObject()->SetActive(false);
        return;
    }
    ShowBook(HistoryStore::Book(), *today);
}

void DailyScreen::ShowBook(const DailyBook& book, const LocalDate& today) {
    char date[16];
    // A date with a four-digit year takes 10 characters and the terminator, which fits; snprintf
    // would cut a longer one instead of writing past the buffer.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    if (Text* t = txtDate.get()) t->SetText(std::string("Today, ") + date);
    const int best = book.BestOn(today);
    // A negative best means no game today, while a best of 0 is a real result and is shown.
    if (Text* t = txtBest.get()) t->SetText(best < 0 ? "Not played yet today" : "Today's best: " + std::to_string(best));
    if (Text* t = txtStreak.get()) t->SetText(StreakText(book.Streak(today)));
    const std::vector<DailyBook::DayResult> days = book.LastDays(today);
    // Walks the scene's tiles, not the results, so that tiles without a result are hidden.
    for (size_t i = 0; i < dayTiles.size(); ++i) {
        DayTile& tile = dayTiles[i];
        if (Image* face = tile.face.get()) face->gameObject()->SetActive(i < days.size());
        if (i >= days.size()) continue;
        const DailyBook::DayResult& d = days[i];
        const bool isToday = d.date == today;
        // Played comes before today: today's tile has todayColor only until the first game, then
        // playedColor like the others.
        if (Image* face = tile.face.get()) face->SetColor(d.played ? playedColor : isToday ? todayColor : missedColor);
        if (Text* t = tile.day.get()) t->SetText(WeekdayOf(d.date));
        if (Text* t = tile.score.get()) t->SetText(d.played ? std::to_string(d.best) : "-");
    }
}

void DailyScreen::OnPlayButtonPressed() {
    // Read anew on the press, so a screen left open past midnight starts the new day's game. The
    // date is tested before the gate, so a press without a date never reaches the gate.
    const std::optional<LocalDate> today = Today();
    if (!today || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // The session's date and the mode are in place before ActivateGamePlay, so the play screen can
    // read them as it starts.
    PlaySession::daily = true;
    PlaySession::dailyDate = *today;
    GameController::gameMode = DailyDeal::MODE;
    StackManager* stack = StackManager::Instance();
    stack->ActivateGamePlay();
    ExtentionMethods::Deactivate(stack->mainMenu.get(), true);
    ExtentionMethods::Deactivate(panelToClose.get(), true);
    Close();
}

}  // namespace game
