/*
 * Decides from the stored date and streak whether today earns a reward, then shows and pays it.
 * IsRewardDue and Show both ask TodaysClaim, so they follow the same rule. Show stores the new
 * date and streak, fills the labels and tiles, and opens the panel before it pays. Close, reached
 * from the OK button or the back key, runs the callback that Show was given.
 */
#include "screens/DailyRewardScreen.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "audio/AudioManager.h"
#include "frame/InputManager.h"
#include "score/CurrencyManager.h"
#include "score/DailyStreak.h"
#include "screens/ExtentionMethods.h"

namespace game {

DailyStreak::Claim DailyRewardScreen::TodaysClaim() {
    const std::string today = Application::localDate();
    if (today.empty()) return {};  // no calendar on this device: no daily reward
    return DailyStreak::Evaluate(PlayerPrefs::GetString(LAST_DATE_KEY, ""), PlayerPrefs::GetInt(STREAK_KEY, 0), today);
}

bool DailyRewardScreen::IsRewardDue() {
    const std::string today = Application::localDate();
    // Only a date that is present but unreadable is logged; an empty one means the device has no
    // calendar and passes quietly.
    if (!today.empty() && !DailyStreak::DayNumber(today))
        Debug::LogError("Daily reward: the platform's date \"" + today + "\" is not a date; no reward.");
    return TodaysClaim().granted;
}

bool DailyRewardScreen::Show(std::function<void()> onClosed) {
    const DailyStreak::Claim claim = TodaysClaim();
    if (!claim.granted) return false;
    // The old date is needed only for the log messages and must be read before today's date
    // replaces it.
    const std::string last = PlayerPrefs::GetString(LAST_DATE_KEY, "");
    if (claim.lastDateAhead)
        Debug::LogError("Daily reward: the last reward's date \"" + last + "\" is more than a day after today \"" +
                        Application::localDate() + "\", a clock that was wrong; today is day 1.");
    else if (!last.empty() && !DailyStreak::StoredDayNumber(last))
        Debug::LogError("Daily reward: the last reward's date \"" + last + "\" is not a date; today is day 1.");
    // Storing today's date is what keeps a second Show on the same day from being granted.
    PlayerPrefs::SetString(LAST_DATE_KEY, Application::localDate());
    PlayerPrefs::SetInt(STREAK_KEY, claim.streak);

    if (Text* t = txtAmount.get()) t->SetText("+" + std::to_string(claim.amount));
    if (Text* t = txtDay.get())
        t->SetText(claim.streak == 1 ? std::string("Day 1") : "Day " + std::to_string(claim.streak) + " in a row");
    // A streak longer than the row lights the last day: streak 7 gives lit 5, with days 1 to 4
    // checked. Streak 3 checks days 1 and 2, lights 3 and dims 4 and 5.
    const int lit = std::min(claim.streak, DailyStreak::STREAK_DAYS);
    for (size_t i = 0; i < dayTiles.size(); ++i) {
        const DayTile& tile = dayTiles[i];
        const int day = static_cast<int>(i) + 1;
        const bool ahead = day > lit;
        if (Image* face = tile.face.get())
            face->SetColor(day == lit ? dayColor : (ahead ? dayAheadColor : dayDoneColor));
        if (Text* caption = tile.caption.get()) caption->SetText(day == lit ? TODAY_CAPTION : DayCaption(day));
        if (GameObject* check = tile.check.get()) check->SetActive(day < lit);
        if (Image* coin = tile.coin.get()) {
            coin->SetColor(ahead ? coinAheadColor : coinColor);
            // A claimed day shows its check mark in place of the coin, so the two are never
            // switched on together.
            coin->gameObject()->SetActive(day >= lit);
        }
        for (const Ref<Text>& text : tile.texts)
            if (Text* t = text.get()) t->SetColor(ahead ? textAheadColor : textColor);
    }
    // Supposes the player comes back the next day. On streak 5 this asks for day 6, which still
    // pays the fifth amount.
    if (Text* t = txtTomorrow.get())
        t->SetText("Tomorrow: +" + std::to_string(DailyStreak::AmountForDay(claim.streak + 1)));
    onClosed_ = std::move(onClosed);
    // Paid once the panel is up, so that a balance shown behind it can wait for it to close.
    // AddCoinBalance flushes the store, with the dates written above.
    open_ = true;
    ExtentionMethods::Activate(gameObject());
    CurrencyManager::Instance()->AddCoinBalance(claim.amount);
    Debug::Log("Daily reward: day " + std::to_string(claim.streak) + ", +" + std::to_string(claim.amount) + " coins");
    return true;
}

void DailyRewardScreen::OnOkButtonPressed() {
    // A press the gate refuses does nothing, not even the click sound.
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    Close();
}

void DailyRewardScreen::OnBackPressed() { Close(); }

void DailyRewardScreen::Close() {
    open_ = false;
    ExtentionMethods::Deactivate(gameObject(), true);
    // The callback is moved out and the member cleared before the call, so a callback that opens
    // the panel again can store a new one without losing it, and a repeated Close does not run the
    // old one twice.
    if (auto done = std::move(onClosed_)) {
        onClosed_ = nullptr;
        done();
    }
}

}  // namespace game
