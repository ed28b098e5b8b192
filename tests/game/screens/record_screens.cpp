// The screens that look back on finished games, through the real main scene: the statistics'
// figures, chart and list for a known history (and an empty one), the review opened from the
// statistics, from the game over and from a share code, stepped back and forth and played, the
// daily challenge's row of days, streak and PLAY, and what a code that does not decode says.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/GameController.h"
#include "records/RecordText.h"
#include "records/ShareCode.h"
#include "records/Statistics.h"
#include "rules/GamePlay.h"
#include "save/HistoryStore.h"
#include "save/PlaySession.h"
#include "screens/DailyScreen.h"
#include "screens/ExtentionMethods.h"
#include "screens/GameOver.h"
#include "screens/ReviewAnalysis.h"
#include "screens/ReviewScreen.h"
#include "screens/ShareInbox.h"
#include "screens/StackManager.h"
#include "screens/StatsScreen.h"
#include "testkit/CanvasBox.h"
#include "testkit/TestGame.h"
#include "tests/game/records/DesktopRecords.h"

namespace {

using engine::GameObject;
using engine::Text;
using game::GameRecord;
using game::GameMode;

constexpr double kPastTheGate = 0.3;  // past the touch gate's lock after a press
constexpr int kBuildFrames = 12;      // the deferred screens and these, a frame each
// Ends the wait in AwaitAnalysis when an analysis never completes, so the test fails instead of
// hanging.
constexpr int kAnalysisFrameCap = 100000;

// Parses the embedded text one record per line and keeps the order of the lines, which the tests
// rely on when they pick a game by index. Every non-empty line has to parse: the result is
// dereferenced at once and the error text is not looked at.
std::vector<GameRecord> DesktopRecords() {
    std::vector<GameRecord> out;
    std::istringstream lines(recordskit::DESKTOP_RECORDS);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::string error;
        out.push_back(*game::RecordText::Read(line, error));
    }
    return out;
}

// Keeps the order of DesktopRecords, so an index names a fixed game: CLASSIC 0 is the 762-point
// game of 120 drops, 1 the 320-point one, 2 the 114-point one of 30 drops. The text is parsed anew
// at each call and the copies belong to the caller, so a test may change them.
std::vector<GameRecord> OfMode(GameMode mode) {
    std::vector<GameRecord> out;
    for (const GameRecord& r : DesktopRecords())
        if (r.mode == mode) out.push_back(r);
    return out;
}

// Gives a text that no label shows when the object is missing or has no Text, so a comparison
// fails with the name in its message instead of dereferencing null. Hidden objects are read too: a
// match does not prove that the label is on screen.
std::string TextOf(testkit::TestGame& game, const std::string& name) {
    GameObject* go = game.FindIncludingInactive(name);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text() : "<no " + name + ">";
}

// The main scene with its screens built, the menu on screen; the sliced analysis unless told.
struct RecordScreens : ::testing::Test {
    // The member shares its name with the namespace. "game::" still means the namespace, since a
    // name before "::" is looked up among namespaces and types only.
    testkit::TestGame game;
    // Member initialisers run before the constructor's body, so this holds the setting from before
    // the fixture changes it.
    bool threadWas = game::ReviewAnalysis::useThread;

    // The fixed local date makes "today" 2026-12-25 in every test of this fixture; the daily
    // screen's test counts its days back from there. The thread is switched off before any review
    // can open, so that the analysis advances with the frames the test steps.
    RecordScreens() : game(testkit::Options{.prefs = {{"DailyRewardDate", "2026-12-25"}}, .localDate = "2026-12-25"}) {
        game::ReviewAnalysis::useThread = false;
        game.StepFrames(kBuildFrames);
    }
    // These are statics that outlive the game, so a value left behind would reach the next test.
    // The clipboard reader matters most: a test may set a lambda that refers to its own local
    // string, which is gone once the test body returns.
    ~RecordScreens() override {
        game::ReviewAnalysis::useThread = threadWas;
        game::ShareInbox::readClipboard = nullptr;
        game::PlaySession::daily = false;
    }

    // Raises the event that reports a finished game, so a test can build up a history from known
    // records without playing them. The flag decides whether the game goes to the daily history or
    // to its mode's.
    void Finish(const GameRecord& record, bool daily = false) { game::PlaySession::OnGameFinished.Raise(record, daily); }
    // Waits out the lock after the press, so that calls can follow one another directly; without
    // the wait the next tap could fall into the lock and be ignored.
    void Tap(const std::string& name) {
        game.Tap(name);
        game.StepSeconds(kPastTheGate);
    }
    std::string Top() { return game::StackManager::Instance()->Peek(); }
    // Finds the screen while it is still closed as well. Null means that it has not been built,
    // which the callers don't check: they count on the frames stepped in the constructor.
    game::ReviewScreen* Review() {
        GameObject* go = game.FindIncludingInactive(game::ReviewScreen::SCREEN_NAME);
        return go ? go->GetComponent<game::ReviewScreen>() : nullptr;
    }
    // Works for both kinds of analysis: stepping frames drives the sliced one and gives a worker
    // thread time to finish. The ASSERT leaves only this helper, not the test that called it, so
    // after a failure the test goes on.
    void AwaitAnalysis() {
        for (int i = 0; i < kAnalysisFrameCap && !Review()->analysed(); ++i) game.StepFrames(1);
        ASSERT_TRUE(Review()->analysed());
        game.StepFrames(1);  // the screen shows it in its next update
    }
};

TEST_F(RecordScreens, StatsShowTheFiguresOfAKnownHistoryPerModeAndAnEmptyModeSaysSo) {
    for (const GameRecord& r : DesktopRecords()) Finish(r);
    Tap("btn_stats");
    ASSERT_EQ(Top(), game::StatsScreen::SCREEN_NAME);

    // CLASSIC: 762, 320 and 114 points; 48, 18 and 2 clears; 120, 56 and 30 drops.
    EXPECT_EQ(TextOf(game, "txtStatsMode"), "CLASSIC");
    EXPECT_EQ(TextOf(game, "txtStatsGames"), "3");
    EXPECT_EQ(TextOf(game, "txtStatsBest"), "762");
    // The sum is 762 + 320 + 114 = 1196, and 1196 / 3 = 398.67 is shown as the nearest whole
    // number.
    EXPECT_EQ(TextOf(game, "txtStatsMean"), "399");
    EXPECT_EQ(TextOf(game, "txtStatsMedian"), "320");
    // A mean per game, with one decimal: (48 + 18 + 2) / 3 = 22.67. The longest game below is
    // counted in drops.
    EXPECT_EQ(TextOf(game, "txtStatsClears"), "22.7");
    EXPECT_EQ(TextOf(game, "txtStatsLongest"), "120");
    EXPECT_EQ(TextOf(game, "txtChartTop"), "best 762");
    EXPECT_FALSE(game.FindIncludingInactive("txtEmpty")->activeSelf());
    // The chart's line has a stroke per game and a riser between each two; the best is marked
    // over the first game, at the chart's top.
    auto active = [&](const std::string& prefix, int count) {
        // Counts the active objects named prefix0 up to prefix(count - 1). The callers pass the
        // most the chart can hold rather than the number they expect, so a stroke or bar left on
        // by mistake raises the count.
        int n = 0;
        for (int i = 0; i < count; ++i)
            if (GameObject* go = game.FindIncludingInactive(prefix + std::to_string(i)); go && go->activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(active("Step-", game::Statistics::CHART_GAMES), 3);
    EXPECT_EQ(active("Riser-", game::Statistics::CHART_GAMES - 1), 2);
    GameObject* chart = game.FindIncludingInactive("Chart");
    GameObject* best = game.FindIncludingInactive("BestMark");
    ASSERT_TRUE(best->activeSelf());
    // Positions are relative to the chart's centre, so half its height is the upper edge. The mark
    // belongs there because the best score is also the top of the scale.
    EXPECT_FLOAT_EQ(best->localPosition().y, chart->size().y / 2);
    EXPECT_LT(best->localPosition().x, game.FindIncludingInactive("Step-1")->localPosition().x);
    // Scores in ten bins of 77 up to 770: 114 in bin 1, 320 in bin 4, 762 in bin 9.
    EXPECT_EQ(active("Bar-", game::Statistics::HISTOGRAM_BINS), 3);
    // The bin is the score divided by 77, rounded down: 114 / 77 = 1.48, 320 / 77 = 4.16, 762 / 77
    // = 9.90. With the count of three above, this also shows that no other bar is on.
    for (int bin : {1, 4, 9}) EXPECT_TRUE(game.FindIncludingInactive("Bar-" + std::to_string(bin))->activeSelf()) << bin;
    EXPECT_EQ(TextOf(game, "txtHigh"), "770");
    // The newest game first.
    EXPECT_EQ(game.FindIncludingInactive("btn_game_0")->FindChild("Caption")->GetComponent<Text>()->text(),
              "114 points, 30 drops, no move left");
    EXPECT_EQ(game.FindIncludingInactive("btn_game_2")->FindChild("Caption")->GetComponent<Text>()->text(),
              "762 points, 120 drops, unfinished");

    // Older games a page at a time: CLASSIC's three fill one page.
    EXPECT_EQ(game.Find("btn_older"), nullptr);
    EXPECT_EQ(game.Find("btn_newer"), nullptr);

    // BLAST's three games and its figures.
    Tap("btn_tab_2");
    // The tabs are numbered by mode: 1 is TIMED, 2 BLAST and 3 ADVANCE in these tests.
    EXPECT_EQ(TextOf(game, "txtStatsMode"), "BLAST");
    EXPECT_EQ(TextOf(game, "txtStatsGames"), "3");
    EXPECT_EQ(TextOf(game, "txtStatsBest"), "107");
    EXPECT_EQ(TextOf(game, "txtStatsMedian"), "99");
}

TEST_F(RecordScreens, TheListPagesThroughEveryGameOfTheModeNewestFirst) {
    // One game more than two full pages. With three rows a page that is seven games scoring 10 to
    // 70, shown as 70 60 50, then 40 30 20, then 10. The scores expected below are written out for
    // that page size, so a change of LIST_ROWS means changing them too.
    for (int i = 0; i < 2 * game::StatsScreen::LIST_ROWS + 1; ++i) {
        GameRecord r = OfMode(GameMode::CLASSIC)[2];
        r.score = 10 * (i + 1);
        Finish(r);
    }
    Tap("btn_stats");
    // Looks the row up at each call, since turning the page gives the same row another game.
    auto first = [&] { return game.Find("btn_game_0")->FindChild("Caption")->GetComponent<Text>()->text(); };
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first().rfind("70 points", 0), 0u) << first();
    EXPECT_EQ(game.Find("btn_newer"), nullptr);
    Tap("btn_older");
    EXPECT_EQ(first().rfind("40 points", 0), 0u) << first();
    Tap("btn_older");
    EXPECT_EQ(first().rfind("10 points", 0), 0u) << first();
    EXPECT_EQ(game.Find("btn_game_1"), nullptr) << "the last page holds the oldest game alone";
    EXPECT_EQ(game.Find("btn_older"), nullptr);
    Tap("btn_newer");
    EXPECT_EQ(first().rfind("40 points", 0), 0u) << first();
    // The oldest game's review is one tap away from its page.
    Tap("btn_older");
    Tap("btn_game_0");
    ASSERT_EQ(Top(), game::ReviewScreen::SCREEN_NAME);
    // Row 0 has to open the game shown on this page, not the newest one. Only the score was
    // changed in the copies, so the drops are still the 30 of the original record.
    EXPECT_EQ(TextOf(game, "txtReviewGame"), "CLASSIC - 10 points, 30 drops");
}

TEST_F(RecordScreens, AnEmptyHistorySaysSoKindlyAndListsNoGame) {
    Tap("btn_stats");
    ASSERT_EQ(Top(), game::StatsScreen::SCREEN_NAME);
    GameObject* empty = game.Find("txtEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetComponent<Text>()->text(), game::StatsScreen::EMPTY_MESSAGE);
    // Find passes over inactive objects, so null here means hidden or absent.
    EXPECT_EQ(game.Find("Figures"), nullptr);
    EXPECT_EQ(game.Find("Chart"), nullptr);
    EXPECT_EQ(game.Find("btn_game_0"), nullptr);
    // A game of another mode leaves this one empty.
    Finish(OfMode(GameMode::TIMED).front());
    // The game was finished while the screen was open; choosing a tab makes the screen show the
    // history as it is now.
    Tap("btn_tab_0");
    EXPECT_NE(game.Find("txtEmpty"), nullptr);
    Tap("btn_tab_1");
    EXPECT_EQ(game.Find("txtEmpty"), nullptr);
    EXPECT_EQ(TextOf(game, "txtStatsGames"), "1");
    // The back key closes the screen.
    game.PressBack();
    game.StepSeconds(1);
    EXPECT_EQ(game.Find(game::StatsScreen::SCREEN_NAME), nullptr);
}

TEST_F(RecordScreens, AListedGameOpensItsReviewWhichStepsBackAndForthAndPlays) {
    const GameRecord record = OfMode(GameMode::CLASSIC)[2];  // a random player's: 114 points in 30 drops
    Finish(record);
    Tap("btn_stats");
    Tap("btn_game_0");
    ASSERT_EQ(Top(), game::ReviewScreen::SCREEN_NAME);
    game::ReviewScreen* review = Review();
    EXPECT_EQ(TextOf(game, "txtReviewGame"), "CLASSIC - 114 points, 30 drops");
    // Checked before the analysis is awaited: the heading and the number of steps come from the
    // record and must not depend on it.
    EXPECT_EQ(review->steps(), 30);
    EXPECT_EQ(TextOf(game, "txtStep"), "Drop 1 of 30");
    AwaitAnalysis();
    EXPECT_EQ(review->review()->drops().size(), 30u);

    // Each step shows the board before that drop: its filled cells, the played drop's cells.
    Tap("btn_review_next");
    Tap("btn_review_next");
    // Steps count from 0 and the text from 1, so step 2 is "Drop 3" and belongs to drops()[2].
    EXPECT_EQ(review->step(), 2);
    EXPECT_EQ(TextOf(game, "txtStep"), "Drop 3 of 30");
    const game::ReviewDrop& drop = review->review()->drops()[2];
    // The expected text is built with the screen's own function, so this checks which drop is
    // shown and not how it is worded.
    EXPECT_EQ(TextOf(game, "txtPlayed"),
              game::ReviewScreen::ChoiceText("Played", drop.played.points, drop.played.quality));
    Tap("btn_review_back");
    EXPECT_EQ(review->step(), 1);
    Tap("btn_review_back");
    // From step 1 the first of these two presses reaches 0 and the second has to stay there.
    Tap("btn_review_back");
    EXPECT_EQ(review->step(), 0) << "never before the first drop";
    int played = 0;
    for (int i = 0; i < 81; ++i)
        played += game.FindIncludingInactive("Cell-" + std::to_string(i))->GetComponent<engine::Image>()->color() ==
                  review->playedColor;
    EXPECT_GT(played, 0) << "the first drop's cells are marked";

    // The slider's far end is the game's end; PLAY from there starts over and steps by itself.
    review->SeekFraction(1);
    // Step 30 is one past the last drop, whose step is 29: a game of 30 drops has 31 positions,
    // the last being the finished board.
    EXPECT_EQ(review->step(), 30);
    EXPECT_EQ(TextOf(game, "txtStep"), "The end: 114 points");
    Tap("btn_review_play");
    EXPECT_TRUE(review->playing());
    // Read after the tap instead of taken as 0, because Tap has already let some playing time
    // pass.
    const int from = review->step();
    game.StepSeconds(3 * game::ReviewScreen::PLAY_STEP_TIME);
    // Three step times have passed but only two steps are required, which leaves room for where
    // the frames fall.
    EXPECT_GE(review->step(), from + 2);
    Tap("btn_review_play");
    EXPECT_FALSE(review->playing());

    // The costliest drops are listed, costliest first; each row jumps to its drop.
    const std::vector<game::ReviewDrop> costly = review->review()->Costliest();
    ASSERT_FALSE(costly.empty());
    EXPECT_EQ(TextOf(game, "txtHead"), game::ReviewScreen::SplitSentence(game::Review::Sentence(costly[0])).first);
    Tap("btn_cost_0");
    // A drop's number counts from 1, its step from 0.
    EXPECT_EQ(review->step(), costly[0].number - 1);

    // Closing goes back to the statistics.
    game.PressBack();
    game.StepSeconds(1);
    EXPECT_EQ(Top(), game::StatsScreen::SCREEN_NAME);
}

TEST_F(RecordScreens, TheAnalysisOnAWorkerThreadFindsWhatTheSlicedOneFinds) {
    const GameRecord record = OfMode(GameMode::ADVANCE)[1];  // 120 drops
    // The reference result: the same record analysed to its end right here, without a screen. Step
    // returns true once nothing is left to do.
    game::Review alone(record);
    while (!alone.Step(1000)) {
    }
    // Has to be set before the review opens, as opening it starts the analysis. The fixture puts
    // the old value back.
    game::ReviewAnalysis::useThread = true;
    Finish(record);
    Tap("btn_stats");
    Tap("btn_tab_3");
    Tap("btn_game_0");
    // A fast worker may be done before the tap's wait is over, so either the progress display or a
    // finished analysis is right.
    EXPECT_TRUE(game.Find("Progress") != nullptr || Review()->analysed());
    AwaitAnalysis();
    EXPECT_EQ(game.Find("Progress"), nullptr);
    // An ASSERT, because the loop below indexes both lists with the same number.
    ASSERT_EQ(Review()->review()->drops().size(), alone.drops().size());
    for (size_t i = 0; i < alone.drops().size(); ++i) EXPECT_EQ(Review()->review()->drops()[i].cost, alone.drops()[i].cost);
    // Closed in the middle of another analysis: the worker stops with the screen.
    Finish(OfMode(GameMode::CLASSIC)[0]);
    // A game of 120 drops, and no frame is stepped between showing and hiding it, so the screen is
    // closed before it gets a chance to take over a result.
    Review()->Show(OfMode(GameMode::CLASSIC)[0]);
    Review()->gameObject()->SetActive(false);
    EXPECT_FALSE(Review()->analysed());
}

TEST_F(RecordScreens, TheGameOverOpensTheReviewOfTheGameJustFinishedAndCopiesItsCode) {
    game.StepSeconds(2.5);  // the first game has started by itself
    ASSERT_NE(game::GamePlay::Existing(), nullptr);
    const GameRecord record = OfMode(GameMode::CLASSIC)[2];
    // The record is reported before the game over is opened, so it is the last finished game when
    // the screen asks for a review or a code.
    Finish(record);
    game::ExtentionMethods::Activate(game::StackManager::Instance()->gameOverScreen.get());
    game.StepSeconds(4);  // past the count-up
    Tap("btn_share_code");
    EXPECT_EQ(game.platform().clipboard, game::ShareCode::Encode(record));
    GameObject* toast = game.FindIncludingInactive(game::StackManager::GAMEOVER_SCREEN_NAME)->FindChild("Toast");
    EXPECT_EQ(toast->FindChild("txtMessage")->GetComponent<Text>()->text(), game::GameOver::CODE_COPIED_MESSAGE);
    Tap("btn_review");
    ASSERT_EQ(Top(), game::ReviewScreen::SCREEN_NAME);
    EXPECT_EQ(Review()->steps(), record.moves);
    game.PressBack();
    game.StepSeconds(1);
    EXPECT_EQ(Top(), game::StackManager::GAMEOVER_SCREEN_NAME);
}

TEST_F(RecordScreens, ACodeOnTheClipboardOpensItsReviewAndABadOneSaysWhy) {
    const GameRecord record = OfMode(GameMode::TIMED)[0];
    std::string clipboard;
    // Captures by reference, so each later change to the string is what the next paste reads.
    game::ShareInbox::readClipboard = [&] { return clipboard; };
    Tap("btn_stats");
    GameObject* toast = game.FindIncludingInactive("StatsToast");
    struct Case {
        std::string clipboard, message;
    };
    // Each case stops at a different point: nothing to read, a character outside the code's
    // alphabet (the space comes before the "!", so it is the one named), and a real code cut to 12
    // characters, which passes the character check but not the check sum.
    const Case bad[] = {
        {"", game::ShareInbox::EMPTY_CLIPBOARD_MESSAGE},
        {"not a code!", "Not a game code: it holds a character no code has (' ')"},
        {game::ShareCode::Encode(record).substr(0, 12), "Not a game code: it is damaged (its check sum differs): copy it again"},
    };
    for (const Case& c : bad) {
        clipboard = c.clipboard;
        Tap("btn_paste_code");
        EXPECT_EQ(Top(), game::StatsScreen::SCREEN_NAME) << c.clipboard;
        EXPECT_TRUE(toast->activeSelf());
        // The toast may still be up from the case before, so it is the message that shows this
        // paste was answered.
        EXPECT_EQ(toast->FindChild("txtMessage")->GetComponent<Text>()->text(), c.message) << c.clipboard;
    }
    // A code as a chat brings it: with a line break, and as a link.
    clipboard = " https://example.org/#replay=" + game::ShareCode::Encode(record) + "\n";
    // The spaces, the line break and the address before the code all have to be dropped before it
    // can decode.
    Tap("btn_paste_code");
    ASSERT_EQ(Top(), game::ReviewScreen::SCREEN_NAME);
    EXPECT_EQ(TextOf(game, "txtReviewGame"), "TIMED - 257 points, 44 drops");
}

TEST_F(RecordScreens, TheDailyScreenShowsTheLastSevenDaysTheStreakAndPlayStartsTheDailyGame) {
    // Written before the screen opens. The streak of 3 ends on the 24th, yesterday for this game,
    // so it still stands although today has not been played.
    game.prefs().SetString(game::DailyBook::RESULTS_KEY, "1;streak=3@20261224;20261224=340,20261223=120,20261222=50,20261219=77");
    game.Tap("btn_modes");
    game.StepSeconds(kPastTheGate);
    Tap("btn_daily");
    ASSERT_EQ(Top(), game::DailyScreen::SCREEN_NAME);
    EXPECT_EQ(TextOf(game, "txtDate"), "Today, 2026-12-25");
    EXPECT_EQ(TextOf(game, "txtDailyBest"), "Not played yet today");
    EXPECT_EQ(TextOf(game, "txtStreak"), "3 days in a row");
    // 19 to 25 December 2026, Saturday to Friday.
    const char* days[] = {"SA", "SU", "MO", "TU", "WE", "TH", "FR"};
    // Oldest day first: the 19th has a score, the 20th and 21st have none, and the last tile is
    // today, still unplayed.
    const char* scores[] = {"77", "-", "-", "50", "120", "340", "-"};
    for (int d = 0; d < 7; ++d) {
        GameObject* tile = game.Find("Day-" + std::to_string(d));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->FindChild("txtWeekday")->GetComponent<Text>()->text(), days[d]) << d;
        EXPECT_EQ(tile->FindChild("txtDayScore")->GetComponent<Text>()->text(), scores[d]) << d;
    }

    Tap("btn_daily_play");
    game.StepFrames(2);
    // PLAY raises the flag and notes the date, which tie the coming result to this day; the game
    // itself runs as CLASSIC.
    EXPECT_TRUE(game::PlaySession::daily);
    EXPECT_EQ(game::PlaySession::dailyDate, (game::LocalDate{2026, 12, 25}));
    EXPECT_EQ(game::GameController::gameMode, GameMode::CLASSIC);
    EXPECT_NE(game::GamePlay::Existing(), nullptr);
    EXPECT_EQ(game.Find(game::DailyScreen::SCREEN_NAME), nullptr);
    EXPECT_EQ(game.Find("ModePanel"), nullptr);

    // The daily game ends: the day's best, the streak grown, the daily history; not CLASSIC's.
    GameRecord daily = OfMode(GameMode::CLASSIC)[1];
    Finish(daily, true);
    const game::DailyBook book = game::HistoryStore::Book();
    EXPECT_EQ(book.BestOn({2026, 12, 25}), 320);
    // Yesterday's streak of 3 and today's game make 4.
    EXPECT_EQ(book.Streak({2026, 12, 25}), 4);
    EXPECT_EQ(game::HistoryStore::Instance()->Games(true).Count(), 1);
    EXPECT_EQ(game::HistoryStore::Instance()->Games(false).Count(), 0);
}

TEST_F(RecordScreens, OpeningAModeClearsTheDailyFlag) {
    // Set by hand, as a daily game would leave it. A mode chosen from the panel must not start
    // with it still on.
    game::PlaySession::daily = true;
    game.Tap("btn_modes");
    game.StepSeconds(kPastTheGate);
    Tap("btn_timed");
    EXPECT_FALSE(game::PlaySession::daily);
    EXPECT_EQ(game::GameController::gameMode, GameMode::TIMED);
}

// Each screen lies on the canvas with thumb-sized controls that overlap nothing, on the 16:9 and
// the 20:9 phone (720 x 1600 pixels at 2 pixels per CSS pixel: 360 x 800).
TEST(RecordScreensLayout, EveryScreenFitsWithThumbSizedControlsOnBothShapes) {
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{720, 1600}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        testkit::TestGame game({.screenWidth = width, .screenHeight = height});
        game.StepFrames(kBuildFrames);
        // Fills the history first, so that the statistics are measured with their chart and list
        // showing and not with the empty message.
        for (const GameRecord& r : DesktopRecords()) game::PlaySession::OnGameFinished.Raise(r, false);
        for (GameObject* screen : {game.FindIncludingInactive(game::StatsScreen::SCREEN_NAME),
                                   game.FindIncludingInactive(game::ReviewScreen::SCREEN_NAME),
                                   game.FindIncludingInactive(game::DailyScreen::SCREEN_NAME)}) {
            SCOPED_TRACE(screen->name());
            if (screen->name() == game::ReviewScreen::SCREEN_NAME) {
                // The review needs a game to show, so it is opened through Show, and the analysis
                // is awaited so that its results take part in the layout.
                screen->GetComponent<game::ReviewScreen>()->Show(OfMode(GameMode::CLASSIC)[2]);
                while (!screen->GetComponent<game::ReviewScreen>()->analysed()) game.StepFrames(1);
            } else {
                game::ExtentionMethods::Activate(screen);
            }
            game.StepSeconds(1);
            const engine::Vector2 canvas = engine::Canvas::main()->canvasSize();
            std::vector<GameObject*> controls, labels;
            // Walks the tree below a screen and sorts what it finds into controls and labels. An
            // inactive object ends its branch, as nothing under it is drawn. It is a std::function
            // because the lambda has to call itself.
            std::function<void(GameObject*)> walk = [&](GameObject* go) {
                if (!go->activeSelf()) return;
                if (go->GetComponent<engine::Graphic>()) {
                    const testkit::Box b = testkit::CanvasBox(*go);
                    // The canvas has its origin in the centre, so its edges lie at plus and minus
                    // half its size; half a unit is allowed for rounding.
                    EXPECT_TRUE(b.left >= -canvas.x / 2 - 0.5f && b.right <= canvas.x / 2 + 0.5f &&
                                b.bottom >= -canvas.y / 2 - 0.5f && b.top <= canvas.y / 2 + 0.5f)
                        << go->name() << " leaves the canvas";
                }
                // A text directly on a button is left out, since it is meant to lie over that
                // button.
                if (go->GetComponent<engine::Button>()) controls.push_back(go);
                else if (go->GetComponent<Text>() && !go->parent()->GetComponent<engine::Button>()) labels.push_back(go);
                for (GameObject* child : go->children()) walk(child);
            };
            walk(screen);
            for (GameObject* c : controls) {
                const testkit::Box b = testkit::CanvasBox(*c);
                // The shorter side counts, so a wide but flat button fails.
                EXPECT_GE(std::min(b.right - b.left, b.top - b.bottom), 96 - 0.01f) << c->name();
            }
            for (size_t i = 0; i < controls.size(); ++i) {
                // Starting at i + 1 compares each pair once and no control with itself. Labels are
                // compared with controls but not with one another.
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(testkit::CanvasBox(*controls[i]).Overlaps(testkit::CanvasBox(*controls[j])))
                        << controls[i]->name() << " overlaps " << controls[j]->name();
                for (GameObject* label : labels)
                    EXPECT_FALSE(testkit::CanvasBox(*label).Overlaps(testkit::CanvasBox(*controls[i])))
                        << label->name() << " overlaps " << controls[i]->name();
            }
            // Closed again before the next screen is opened and measured.
            game::ExtentionMethods::Deactivate(screen, false);
        }
    }
}

TEST(RecordScreensNoDate, WithoutADateTheDailyScreenSaysSoAndOffersNoPlay) {
    // Made without the fixture, which would set a local date.
    testkit::TestGame game;
    game.StepFrames(kBuildFrames);
    game.Tap("btn_modes");
    game.StepSeconds(kPastTheGate);
    game.Tap("btn_daily");
    game.StepSeconds(kPastTheGate);
    ASSERT_NE(game.Find(game::DailyScreen::SCREEN_NAME), nullptr);
    EXPECT_EQ(game.Find("txtDate")->GetComponent<Text>()->text(), game::DailyScreen::NO_DATE_MESSAGE);
    EXPECT_EQ(game.Find("btn_daily_play"), nullptr);
}

TEST(RecordScreensStartCode, ALinksCodeOpensItsReviewAtStartAndABadOneTheStatisticsWithWhy) {
    const GameRecord record = OfMode(GameMode::BLAST)[0];
    {
        // Set before the game is made, because the code is taken up during the start.
        game::ShareInbox::startCode = "https://example.org/#replay=" + game::ShareCode::Encode(record);
        testkit::TestGame game;
        game.StepSeconds(3);
        EXPECT_EQ(game::StackManager::Instance()->Peek(), game::ReviewScreen::SCREEN_NAME);
        // By now, 3 seconds in, the first game would otherwise have started by itself, so its
        // absence means something.
        EXPECT_EQ(game::GamePlay::Existing(), nullptr) << "no first game under the review";
        // The code is used up once it has been opened, so it cannot open the review a second time.
        EXPECT_TRUE(game::ShareInbox::startCode.empty());
    }
    {
        // Made only of characters that a code may hold or not, this text does not decode, and the
        // start must then lead to the statistics with the reason in the toast.
        game::ShareInbox::startCode = "#replay=AAAA";
        testkit::TestGame game;
        game.StepSeconds(1);
        EXPECT_EQ(game::StackManager::Instance()->Peek(), game::StatsScreen::SCREEN_NAME);
        GameObject* toast = game.FindIncludingInactive("StatsToast");
        EXPECT_TRUE(toast->activeSelf());
        EXPECT_EQ(toast->FindChild("txtMessage")->GetComponent<Text>()->text().rfind(game::ShareInbox::BAD_CODE_PREFIX, 0), 0u);
    }
}

}  // namespace
