// Where coins come from: every cleared row, column and area, and the daily reward with its streak;
// and how the balance label shows a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "content/components/CoinBalanceLabel.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "score/DailyStreak.h"
#include "screens/DailyRewardScreen.h"

namespace modes_test {
namespace {

using game::Const;
using game::DailyStreak;

// Each case starts from a stored balance of 7 and checks four places that must agree: the balance
// itself, the stored coinBalance, the flying coin and the label. The label is the one that lags:
// it is read again after the coin's flight, while the balance and the stored value must be right
// straight after the drop.
TEST(Coins, EveryClearedLineAndAreaPaysACoinAndTheLabelCountsUpWithAFlyingCoin) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> filled;
        int row, column, coins;
        GameMode mode = GameMode::CLASSIC;  // the mode of the drop
    };
    // Row 0 is filled from column 1 to 8 and rows 1 and 2 from column 0 to 2, so the single hole
    // at (0, 0) belongs to both the top row and the top left area. One drop there completes two
    // things at once: 2 coins, and 7 becomes 9.
    std::vector<std::pair<int, int>> rowAndArea;
    for (int c = 1; c < 9; ++c) rowAndArea.push_back({0, c});
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rowAndArea.push_back({r, c});
    // One filled cell at (0, 1) and a drop at (5, 5) complete nothing, so the balance stays at 7
    // and no coin flies.
    std::vector<std::pair<int, int>> nothing{{0, 1}};
    for (const Case& c : {Case{"a row and its area", rowAndArea, 0, 0, 2}, Case{"no clear", nothing, 5, 5, 0},
                          Case{"the tutorial pays its own reward only", rowAndArea, 0, 0, 0, GameMode::TUTORIAL}}) {
        SCOPED_TRACE(c.name);
        // The tutorial's own reward already received, so only the clear's coins could show.
        ModeGame m(GameMode::CLASSIC, {{"coinBalance", 7}, {GamePlay::TUTORIAL_REWARD_KEY, 1}});
        // The game has already been started in CLASSIC and the mode changes just before the drop.
        // The tutorial case therefore runs on the same board as the first case, and the mode alone
        // turns its 2 coins into 0.
        game::GameController::gameMode = c.mode;
        Text* label = m.game().Find("txtCoins")->GetComponent<Text>();
        EXPECT_EQ(label->text(), "7");
        m.s().Fill(c.filled);
        // Two singles are still waiting after the drop and fit easily, so the end of the game
        // cannot interfere with what is measured here.
        m.s().SetShapes({kSingle, kSingle, kSingle});
        m.s().Drop(0, c.row, c.column);
        EXPECT_EQ(m.balance(), 7 + c.coins);
        // The default of -1 is no possible result here, so a key that was never written cannot
        // pass for a balance.
        EXPECT_EQ(m.game().prefs().GetInt("coinBalance", -1), 7 + c.coins);
        EXPECT_EQ(m.game().Find("FlyingCoin") != nullptr, c.coins > 0);
        // The extra 0.1 seconds takes the clock just past the flight, by when the coin object must
        // be gone and the label must show the new balance. In the cases without coins the label
        // has to read 7 still.
        m.game().StepSeconds(content::CoinBalanceLabel::COIN_FLY_TIME + 0.1);
        EXPECT_EQ(label->text(), std::to_string(7 + c.coins));
        EXPECT_EQ(m.game().Find("FlyingCoin"), nullptr);
    }
}

TEST(DailyStreak, AmountsFollowTheStreakAndABackwardClockChangesNothing) {
    // In a refused step the amount must be 0, but its streak is not compared; the 0 in that column
    // just fills the row.
    struct Step { const char* today; bool granted; int amount, streak; };
    // From no reward at all: five days in a row, a sixth, the same day again, a missed day, the
    // clock a day back (a time zone crossed), and the day after the last reward once it is right.
    const std::vector<Step> steps{
        {"2026-12-01", true, 10, 1},  {"2026-12-02", true, 20, 2},  {"2026-12-03", true, 30, 3},
        {"2026-12-04", true, 40, 4},  {"2026-12-05", true, 100, 5}, {"2026-12-06", true, 100, 6},
        {"2026-12-06", false, 0, 0},  {"2026-12-08", true, 10, 1},  {"2026-12-07", false, 0, 0},
        {"2026-12-09", true, 20, 2},  {"2026-12-31", true, 10, 1},  {"2027-01-01", true, 20, 2},
        {"garbage", false, 0, 0},     {"2027-02-30", false, 0, 0},
    };
    std::string last;
    int streak = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.today);
        // Evaluate gets the last date, the streak and today as arguments, so the loop plays the
        // part of the store and carries the state from one step to the next.
        const DailyStreak::Claim claim = DailyStreak::Evaluate(last, streak, s.today);
        EXPECT_EQ(claim.granted, s.granted);
        EXPECT_EQ(claim.amount, s.amount);
        // A refusal must leave the last date and the streak as they were. That is why 2026-12-09
        // still pays 20 after the refused 2026-12-07: the last reward is that of 2026-12-08, one
        // day earlier. Had the refused date been taken over, the 9th would look like a missed day
        // and pay 10.
        if (!claim.granted) continue;
        EXPECT_EQ(claim.streak, s.streak);
        last = s.today;
        streak = claim.streak;
    }
    // The stored streak of 4 must not survive a last date that cannot be read, otherwise this day
    // would count as the fifth.
    EXPECT_EQ(DailyStreak::Evaluate("not a date", 4, "2026-03-01").streak, 1) << "an unreadable last date restarts";
    // From 28 February to 1 March 2024 there is the 29th in between, hence 2 days; in an ordinary
    // year the difference would be 1.
    EXPECT_EQ(*DailyStreak::DayNumber("2024-03-01") - *DailyStreak::DayNumber("2024-02-28"), 2) << "leap year";
}

// One start of the program on `today` with what the last one stored.
struct Start {
    // The store is filled before the game exists, so the start already sees the last date, streak
    // and coins. The 2.5 seconds then let the start run until either the panel or the first game
    // is there, and the tests can check at once.
    Start(std::map<std::string, IPreferenceStore::Value> prefs, const std::string& today)
        : game({.prefs = std::move(prefs), .localDate = today}) {
        game.StepSeconds(2.5);
    }
    // The search includes inactive objects because several tests ask for the panel just to see
    // that it is hidden; an ordinary Find might give them nothing to ask.
    GameObject* panel() { return game.FindIncludingInactive(game::DailyRewardScreen::SCREEN_NAME); }
    int balance() { return game.prefs().GetInt("coinBalance", 0); }
    testkit::TestGame game;
};

TEST(DailyReward, TheFirstStartOfADayShowsAndPaysTheStreaksAmountAndThenTheGameStarts) {
    struct Day { const char* today; int paid; const char* dayText; };
    // The second 2026-12-01 is the same day again and the third comes after the 2nd, so the clock
    // is back; neither pays. The 3rd still continues the streak of the 2nd with 30, and the 5th
    // has missed a day and falls back to 10. In all 10 + 20 + 30 + 10 = 70 coins.
    const std::vector<Day> days{{"2026-12-01", 10, "Day 1"}, {"2026-12-01", 0, ""}, {"2026-12-02", 20, "Day 2 in a row"},
                                {"2026-12-01", 0, ""}, {"2026-12-03", 30, "Day 3 in a row"}, {"2026-12-05", 10, "Day 1"}};
    // What one start leaves in the store is handed to the next, while the game itself is built
    // anew for each day. The streak can therefore come from stored values alone.
    std::map<std::string, IPreferenceStore::Value> kept;
    int balance = 0;
    for (const Day& d : days) {
        SCOPED_TRACE(d.today);
        Start s(kept, d.today);
        // A paid amount of 0 marks the days on which no panel may appear; their empty dayText is
        // not read.
        if (d.paid == 0) {
            EXPECT_FALSE(s.panel()->activeSelf());
            EXPECT_NE(GamePlay::Existing(), nullptr) << "no panel: the first game starts as always";
            EXPECT_EQ(s.balance(), balance);
        } else {
            EXPECT_TRUE(s.panel()->activeSelf());
            EXPECT_EQ(GamePlay::Existing(), nullptr) << "the first game waits for the panel";
            // The coins must be there while the panel is still open, so a player who leaves
            // without pressing OK has them already.
            EXPECT_EQ(s.balance(), balance + d.paid) << "paid as the panel shows";
            EXPECT_EQ(s.game.Find("txtAmount")->GetComponent<Text>()->text(), "+" + std::to_string(d.paid));
            EXPECT_EQ(s.game.Find("txtDay")->GetComponent<Text>()->text(), d.dayText);
            s.game.Tap("btn_daily_ok");
            s.game.StepSeconds(2.5);
            EXPECT_FALSE(s.panel()->activeSelf());
            EXPECT_NE(GamePlay::Existing(), nullptr);
            balance += d.paid;
            EXPECT_EQ(s.balance(), balance) << "closing pays nothing more";
        }
        // The copy is taken while this day's game is still alive, since the game ends with the
        // loop body and its store with it.
        kept = s.game.prefs().Snapshot();
    }
}

// Day after day: the tiles before today checked, today's lit and reading "TODAY" (the line under
// the title says the day, so no tile repeats it), the days ahead dimmed with their coin; past the
// last tile the streak stays on it.
TEST(DailyReward, TodaysTileSaysTodayTheClaimedAreCheckedAndTheDaysAheadDimmed) {
    using game::DailyRewardScreen;
    std::map<std::string, IPreferenceStore::Value> kept;
    const std::vector<std::string> days{"2026-12-01", "2026-12-02", "2026-12-03", "2026-12-04",
                                        "2026-12-05", "2026-12-06", "2026-12-07"};
    for (size_t n = 0; n < days.size(); ++n) {
        SCOPED_TRACE(days[n]);
        Start s(kept, days[n]);
        ASSERT_TRUE(s.panel()->activeSelf());
        const auto* screen = s.panel()->GetComponent<DailyRewardScreen>();
        // The loop below indexes the tiles up to STREAK_DAYS, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(screen->dayTiles.size(), static_cast<size_t>(DailyStreak::STREAK_DAYS));
        // n counts from 0 and the streak from 1, so 2026-12-03 with n = 2 lights tile 3. The
        // minimum keeps the last tile lit once the streak is longer than the row of tiles.
        const int lit = std::min(static_cast<int>(n) + 1, DailyStreak::STREAK_DAYS);
        const std::string heading = s.game.Find("txtDay")->GetComponent<Text>()->text();
        for (int day = 1; day <= DailyStreak::STREAK_DAYS; ++day) {
            SCOPED_TRACE(day);
            const DailyRewardScreen::DayTile& tile = screen->dayTiles[static_cast<size_t>(day) - 1];
            const std::string caption = tile.caption->text();
            EXPECT_EQ(caption, day == lit ? std::string(DailyRewardScreen::TODAY_CAPTION) : DailyRewardScreen::DayCaption(day));
            // The heading is compared in capitals, so "Day 3 in a row" is searched as "DAY 3 IN A
            // ROW" and a caption in capitals cannot slip past because of its case. The cast to
            // unsigned char is needed because toupper is undefined for negative char values.
            std::string upperHeading = heading;
            for (char& c : upperHeading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(upperHeading.find(caption), std::string::npos) << "the tile repeats \"" << heading << "\"";
            // Check and coin exclude each other. With tile 3 lit, tiles 1 and 2 show the check,
            // and tile 3 and those after it show the coin.
            EXPECT_EQ(tile.check->activeSelf(), day < lit);
            EXPECT_EQ(tile.coin->gameObject()->activeSelf(), day >= lit);
            const Color face = tile.face->color();
            EXPECT_EQ(face, day == lit ? screen->dayColor : (day > lit ? screen->dayAheadColor : screen->dayDoneColor));
            // The text is dimmed for the days ahead alone; claimed tiles keep the same text colour
            // as today's and differ by their face.
            EXPECT_EQ(tile.caption->color(), day > lit ? screen->textAheadColor : screen->textColor);
        }
        // Today is day n + 1, so tomorrow is n + 2: on the first day the line quotes the amount
        // for day 2. The number is not capped here, so AmountForDay must also answer for days past
        // the last tile.
        EXPECT_EQ(s.game.Find("txtTomorrow")->GetComponent<Text>()->text(),
                  "Tomorrow: +" + std::to_string(DailyStreak::AmountForDay(static_cast<int>(n) + 2)));
        s.game.Tap("btn_daily_ok");
        s.game.StepSeconds(2.5);
        kept = s.game.prefs().Snapshot();
    }
}

// An empty store makes 2026-06-10 a first claim, so the panel is certain to open before the back
// key is tried.
TEST(DailyReward, TheBackKeyClosesThePanelAndAnUnknownDateShowsNone) {
    {
        Start s({}, "2026-06-10");
        ASSERT_TRUE(s.panel()->activeSelf());
        s.game.PressBack();
        s.game.StepSeconds(2.5);
        EXPECT_FALSE(s.panel()->activeSelf());
        EXPECT_NE(GamePlay::Existing(), nullptr);
    }
    // Neither text is a date. The start must go straight to the first game, pay nothing and store
    // no last date, so that the next start with a readable date is not measured against an
    // unreadable one.
    for (const char* today : {"", "yesterday"}) {
        SCOPED_TRACE(today);
        Start s({}, today);
        EXPECT_FALSE(s.panel()->activeSelf());
        EXPECT_EQ(s.balance(), 0);
        EXPECT_FALSE(s.game.prefs().HasKey(game::DailyRewardScreen::LAST_DATE_KEY));
        EXPECT_NE(GamePlay::Existing(), nullptr);
    }
}

}  // namespace
}  // namespace modes_test
