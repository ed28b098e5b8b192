#pragma once
// The daily reward panel of the main menu ("DailyReward"). On the first start of a new calendar day
// it pays the streak's amount (through AddCoinBalance, as it opens) and tells the player; its OK
// button or the back key closes it. The dates live in the preference store.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"
#include "score/DailyStreak.h"

namespace game {

class DailyRewardScreen : public Component {
public:
    static constexpr const char* SCREEN_NAME = "DailyReward";
    static constexpr const char* LAST_DATE_KEY = "DailyRewardDate";
    static constexpr const char* STREAK_KEY = "DailyRewardStreak";
    // Today's tile reads "TODAY" where the others read their day: the line under the title says
    // which day of the streak it is.
    static constexpr const char* TODAY_CAPTION = "TODAY";
    static std::string DayCaption(int day) { return "DAY " + std::to_string(day); }

    // --- set in the scene ---
    Ref<Text> txtAmount;  // "+20"
    Ref<Text> txtDay;     // "Day 2 in a row"
    Ref<Text> txtTomorrow;  // "Tomorrow: +30"
    // One tile per streak day (DailyStreak::STREAK_DAYS): the days already claimed show their
    // check mark, today is lit, the days ahead are dimmed (face, coin and texts).
    struct DayTile {
        Ref<Image> face;
        Ref<Text> caption;  // among `texts` too
        Ref<GameObject> check;
        Ref<Image> coin;
        std::vector<Ref<Text>> texts;
    };
    std::vector<DayTile> dayTiles;
    Color dayColor = Color::white();
    Color dayDoneColor = Color::white();
    Color dayAheadColor = Color::white();
    Color textColor = Color::white();
    Color textAheadColor = Color::white();
    Color coinColor = Color::white();
    Color coinAheadColor = Color::white();

    // Whether today earns a reward; reads the store and the date, changes nothing. Asked before
    // the panel is built.
    static bool IsRewardDue();
    // Pays today's reward, stores the date and opens the panel; `onClosed` runs when it closes.
    // Does nothing (and returns false) when no reward is due.
    bool Show(std::function<void()> onClosed);

    // From Show until its OK button or the back key closes it (its closing animation not counted).
    bool IsOpen() const { return open_; }

    void OnOkButtonPressed();
    // The back key on the panel, its gate already passed.
    void OnBackPressed();

private:
    static DailyStreak::Claim TodaysClaim();
    void Close();
    std::function<void()> onClosed_;
    bool open_ = false;
};

}  // namespace game
