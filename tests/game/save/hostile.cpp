// Stored values that no game writes, hostile or damaged, read through the real load path: a
// preference file on disk, the device's file store and the game's own main scene. Each is kept
// within what a game can have, with one error line naming it, and everything else loads as stored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/Block.h"
#include "content/scenes/MainSceneBuilder.h"
#include "engine/core/Debug.h"
#include "engine/services/PreferenceFile.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "score/CurrencyManager.h"
#include "score/ScoreManager.h"
#include "screens/DailyRewardScreen.h"
#include "screens/SaveFailureNotice.h"
#include "screens/Toast.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"
#include "tests/game/fixtures/menu_walk.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::PreferenceFile;
using game::GameMode;

// Writes a preference file with damaged or extreme values, starts the whole program on it and
// checks what the game reads from it. Start is one such run: it writes the file, collects error
// lines, boots the game and enters the wanted mode. A Row describes the stored values and what to
// expect, and SaveHostile::Run gives each row its own folder and its own Start. That Start is gone
// before the next one begins, because runs share the static game mode. Record, Bombs, Bomb and
// WithSeed build saved games that are whole except for the part under test.
constexpr double kFirstGameStarted = 2.5;
constexpr int kIntMax = 2147483647;
// Passed to the game as the device's local date, so the daily reward rows give the same result on
// whatever day the tests run.
const char* const kToday = "2026-12-25";

// Each mode has a record of its own, for example GameProgressCLASSIC, so a row must store its
// record under the key of the mode it will start.
std::string Key(GameMode mode) { return std::string("GameProgress") + game::GameModeName(mode); }

// A record as the game writes it, one cell filled, with the given score and move count and
// `extra` elements after them.
std::string Record(GameMode mode, const std::string& extra = "", const std::string& score = "40",
                   const std::string& moves = "3") {
    // Block ids and colour types are written as two parallel lists of nine rows. Only cell (0, 0)
    // is filled, with id 5 and type 1, and -1 stands for an empty cell; the checks look at that
    // cell to see whether the board was loaded.
    std::string rows, typeRows;
    for (int r = 0; r < 9; ++r) {
        rows += r == 0 ? "<Row>5,-1,-1,-1,-1,-1,-1,-1,-1</Row>" : "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
        typeRows += r == 0 ? "<Row>1,-1,-1,-1,-1,-1,-1,-1,-1</Row>" : "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
    }
    // The three containers are stored empty, so a resumed game has to deal at once. Score and
    // moves go in as text, which lets a case write something that is no number.
    return std::string("<GameProgress><ModeName>") + game::GameModeName(mode) + "</ModeName><BlockData>" + rows +
           "</BlockData><BlockTypeData>" + typeRows + "</BlockTypeData><ShapeInfo>-1,-1,-1</ShapeInfo><Score>" +
           score + "</Score><TotalRescueDone>0</TotalRescueDone><TotalFreeRescueDone>0</TotalFreeRescueDone>"
           "<MovesCount>" + moves + "</MovesCount>" + extra + "</GameProgress>";
}

// Each element is a ready-made attribute string and is inserted without escaping.
std::string Bombs(const std::vector<std::string>& elements) {
    std::string text = "<Bombs>";
    for (const auto& e : elements) text += "<PlacedBomb " + e + " />";
    return text + "</Bombs>";
}

// The counter is text, unlike the row and column, so that a case can store one too large for an
// int.
std::string Bomb(int row, int column, const std::string& counter) {
    return "rowID=\"" + std::to_string(row) + "\" columnID=\"" + std::to_string(column) + "\" bombCounter=\"" +
           counter + "\"";
}

// One start of the program on a preference file made by `prepare` in its own folder, with the
// game of `mode` started as a player does (the first classic game left through the pause screen).
class Start {
public:
    Start(const fs::path& folder, const PreferenceFile::Values& values, GameMode mode, const std::string& today,
          const std::function<void(const fs::path& file)>& prepare)
        : file_(folder / "prefs.xml") {
        // The mode is static and outlives a game, so it is set before the boot and reset in the
        // destructor; otherwise a run could start in the mode of the one before.
        game::GameController::gameMode = GameMode::CLASSIC;
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before prepare or the store touches it.
        std::ofstream(file_) << PreferenceFile::Serialize(values);
        // Runs after the file is written and before the game exists, so it can replace the file,
        // for example with a link.
        if (prepare) prepare(file_);
        // From before the store loads the file, which the game's log does not see yet.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors_.push_back(text);
        });
        testkit::Options options;
        options.prefsFile = file_.string();
        options.localDate = today;
        game_ = std::make_unique<testkit::TestGame>(options);
        game_->StepSeconds(kFirstGameStarted);
        // The daily reward screen isn't up in every run. Where it is, it has to be closed with its
        // button, and the second wait gives the game time to start behind it.
        if (GameObject* daily = game_->Find(game::DailyRewardScreen::SCREEN_NAME)) {
            (void)daily;
            game_->Tap("btn_daily_ok");
            game_->StepSeconds(kFirstGameStarted);
        }
        // The boot has already started a classic game, so only the other modes need the way
        // through the menus.
        if (mode != GameMode::CLASSIC) menu_walk::SwitchMode(*game_, mode);
    }
    ~Start() {
        // The game goes first, while the sink is still registered, so errors logged during its
        // shutdown are collected too. The sink must be removed before this object dies, since it
        // writes to errors_ through the captured this.
        game_.reset();
        engine::Debug::RemoveSink(sink_);
        game::GameController::gameMode = GameMode::CLASSIC;
    }

    testkit::TestGame& game() { return *game_; }
    const fs::path& file() const { return file_; }
    game::GamePlay* play() { return game::GamePlay::Existing(); }
    game::ScoreManager* score() { return game::ScoreManager::Existing(); }
    int balance() { return game::CurrencyManager::Instance()->GetCoinBalance(); }
    int bombs() {
        int n = 0;
        for (const auto& cell : play()->blockGrid) n += cell->isBomb;
        return n;
    }
    // Error lines that contain `text`.
    int Errors(const std::string& text) {
        // Counts lines, not occurrences, so a check can demand exactly one message about a value,
        // or none.
        int n = 0;
        for (const auto& line : errors_) n += line.find(text) != std::string::npos;
        return n;
    }
    std::string FolderText() {
        // Reads the files beside the preference file as well, so a check can find a copy the store
        // has set aside without knowing its name.
        std::string all;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += entry.path().filename().string() + ":\n" + text.str() + "\n";
        }
        return all;
    }

private:
    fs::path file_;
    std::vector<std::string> errors_;
    int sink_ = 0;
    std::unique_ptr<testkit::TestGame> game_;
};

// A table entry: what is stored, which mode to enter, and a check that runs once the game is up.
// An empty errorText means that Run doesn't count error lines, for rows that expect none or count
// them in their own check.
struct Row {
    std::string name;
    PreferenceFile::Values values;
    GameMode mode = GameMode::CLASSIC;
    std::string errorText;  // what the one error line about the value says
    std::function<void(Start&)> check;
    std::string today = "";
    std::function<void(const fs::path&)> prepare = nullptr;
};

class SaveHostile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Removing the folder first clears what an earlier process with the same id may
        // have left.
        root_ = fs::temp_directory_path() / ("bp_hostile_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Run(const std::vector<Row>& rows) {
        int index = 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // A folder for each row keeps links, temporary files and damaged copies from reaching
            // the next one; FolderText depends on this, as it reads whatever lies there.
            const fs::path folder = root_ / std::to_string(index++);
            fs::create_directories(folder);
            Start start(folder, row.values, row.mode, row.today, row.prepare);
            // A failed assertion leaves Run, so the remaining rows are not tried.
            ASSERT_NE(start.play(), nullptr) << "no game runs";
            row.check(start);
            // Counted after the check, so messages caused by the check's own actions are included.
            // Two lines about one value fail as surely as none.
            if (!row.errorText.empty()) {
                EXPECT_EQ(start.Errors(row.errorText), 1) << "one error line";
            }
        }
    }
    fs::path root_;
};

TEST_F(SaveHostile, CoinsStayWithinTheCeilingAndNeverGoNegative) {
    using Max = game::CurrencyManager;
    Run({
        {"a balance near the top of int saturates on a reward",
         {{"coinBalance", kIntMax - 8}},
         GameMode::CLASSIC,
         "stored balance 2147483639",
         [](Start& s) {
             // 2147483647 - 8 = 2147483639 lies above the ceiling and reads as the ceiling. Adding
             // 10 to the stored number itself would overflow an int; from the ceiling it changes
             // nothing, on screen or in the store.
             EXPECT_EQ(s.balance(), Max::MAX_COIN_BALANCE);
             game::CurrencyManager::Instance()->AddCoinBalance(10);
             EXPECT_EQ(s.balance(), Max::MAX_COIN_BALANCE);
             EXPECT_EQ(s.game().prefs().GetInt("coinBalance"), Max::MAX_COIN_BALANCE);
         }},
        {"a balance just under the ceiling stops at it",
         {{"coinBalance", Max::MAX_COIN_BALANCE - 3}},
         GameMode::CLASSIC,
         "",
         [](Start& s) {
             // Starting 3 below the ceiling, a plain int sum would overflow before it could be
             // compared with the limit, so the addition has to be limited some other way.
             game::CurrencyManager::Instance()->AddCoinBalance(kIntMax);
             EXPECT_EQ(s.balance(), Max::MAX_COIN_BALANCE);
             EXPECT_EQ(s.Errors("Coins"), 0);
         }},
        {"a negative balance reads as 0",
         {{"coinBalance", -500}},
         GameMode::CLASSIC,
         "stored balance -500",
         [](Start& s) {
             EXPECT_EQ(s.balance(), 0);
             // Subtracting a price of -100 would add 100 coins, so the call must refuse it and
             // leave the balance at 0.
             EXPECT_FALSE(game::CurrencyManager::Instance()->deductBalance(-100)) << "a negative price pays out";
             EXPECT_EQ(s.balance(), 0);
         }},
    });
}

TEST_F(SaveHostile, TheSavedCountdownIsKeptWithinTheFullTime) {
    // Every row expects the same outcome, a full countdown that runs, and differs only in the
    // stored text and in the message.
    auto row = [](const std::string& name, const std::string& seconds, const std::string& error) {
        return Row{name, {{Key(GameMode::TIMED), Record(GameMode::TIMED, "<RemainingTime>" + seconds + "</RemainingTime>")}},
                   GameMode::TIMED, error, [](Start& s) {
                       game::Timer* timer = s.play()->timeSlider.get();
                       ASSERT_NE(timer, nullptr);
                       EXPECT_LE(timer->remainingSeconds(), 60.0f);
                       // The full time is 60 s; the 2 s of slack allow for game time that passes
                       // between the start of the mode and this check.
                       EXPECT_GE(timer->remainingSeconds(), 58.0f) << "the full time, counting";
                       EXPECT_LE(timer->GetRemainingTime(), 60);
                       const float before = timer->remainingSeconds();
                       s.game().StepSeconds(1.0);
                       // Near 2147483647 neighbouring floats are 128 or more apart, so taking off
                       // a second or less would leave the value as it was and the clock would
                       // stand still. Half a second is asked for instead of a whole one to leave
                       // room for rounding.
                       EXPECT_LT(timer->remainingSeconds(), before - 0.5f) << "the countdown runs";
                       ASSERT_NE(timer->txtTime.get(), nullptr);
                       EXPECT_LE(std::stoi(timer->txtTime->text()), 59);
                       EXPECT_EQ(s.score()->Score, 40) << "the rest of the record loads";
                   }};
    };
    // The first three values parse and then fail the range check, so the message gives them in
    // seconds. The last two are refused as text and appear in quotes: 4294967296 is too large for
    // an int, and -30 is negative.
    Run({
        row("a 28-hour countdown", "100000", "100000 s is outside 0 to 60 s"),
        row("a time a tenth no longer changes", "2097152", "2097152 s is outside 0 to 60 s"),
        row("a time beyond int's conversion", "2147483647", "2147483647 s is outside 0 to 60 s"),
        row("a time that does not parse", "4294967296", "remaining time \"4294967296\""),
        row("a negative time", "-30", "remaining time \"-30\""),
    });
}

TEST_F(SaveHostile, TheLevelAgreesWithItsExperience) {
    // The level and experience are stored side by side and can contradict each other; the
    // experience decides, and the level is derived from it.
    auto row = [](const std::string& name, const std::string& level, const std::string& exp, int wantLevel,
                  int wantExp, const std::string& error) {
        return Row{name,
                   {{Key(GameMode::ADVANCE),
                     Record(GameMode::ADVANCE, "<LevelProgress Level=\"" + level + "\" exp=\"" + exp + "\" />")}},
                   GameMode::ADVANCE, error, [=](Start& s) {
                       EXPECT_EQ(s.score()->Level, wantLevel);
                       EXPECT_EQ(s.score()->exp, wantExp);
                       const int before = s.balance();
                       // If the level still lagged behind the experience, this drop would climb
                       // through the skipped levels and pay for them. The score goes from 40 to 50
                       // while level and balance stay put.
                       s.score()->AddScore(10, {}, false);
                       EXPECT_EQ(s.score()->Level, wantLevel) << "a drop pays no skipped levels";
                       EXPECT_EQ(s.balance(), before);
                       EXPECT_EQ(s.score()->Score, 50);
                   }};
    };
    // 1000 experience belongs to level 6 and 0 to level 1, whatever level is stored. Experience
    // that is refused counts as 0, so the last row falls from level 3 to level 1.
    Run({
        row("experience no game reaches", "1", "2147483647", 1, 0, "experience \"2147483647\""),
        row("a level below its experience", "1", "1000", 6, 1000, "level \"1\" disagrees"),
        row("a level above its experience", "40", "0", 1, 0, "level \"40\" disagrees"),
        row("experience that does not parse", "3", "NaN", 1, 0, "experience \"NaN\""),
    });
}

TEST_F(SaveHostile, BombsBeyondWhatABoardHoldsAreRefused) {
    auto row = [](const std::string& name, GameMode mode, const std::vector<std::string>& bombs, int wantBombs,
                  const std::string& error, int errors) {
        // errorText stays empty because the number of messages isn't always one: the check
        // compares it with the row's own count.
        return Row{name, {{Key(mode), Record(mode, Bombs(bombs))}}, mode, "", [=](Start& s) {
                       EXPECT_EQ(s.bombs(), wantBombs);
                       EXPECT_EQ(s.Errors(error), errors);
                       EXPECT_TRUE(s.play()->GetBlockAt(0, 0)->isFilled) << "the board loads";
                       for (const auto& cell : s.play()->blockGrid)
                           if (cell->isBomb) {
                               // A bomb that was kept must have a counter within the range a
                               // running game uses, so that it can still count down.
                               EXPECT_GE(cell->bombCounter, 1);
                               EXPECT_LE(cell->bombCounter, game::BombRules::BOMB_START_COUNTER);
                           }
                   }};
    };
    std::vector<std::string> twelve;
    // Bombs 0 to 8 fill row 2 and bombs 9 to 11 take columns 0 to 2 of row 3. All twelve cells
    // differ, so only the limit on the number can refuse any of them.
    for (int i = 0; i < 12; ++i) twelve.push_back(Bomb(2 + i / 9, i % 9, "5"));
    // Of the twelve bombs nine are refused, each with its own line, which leaves three. In the
    // other rows one of two bombs is refused and the other must still load.
    Run({
        row("twelve bombs", GameMode::BLAST, twelve, game::BombRules::MAX_BOMBS, "bombs a board can hold", 9),
        row("two bombs on one cell", GameMode::CHALLENGE, {Bomb(3, 3, "4"), Bomb(3, 3, "8")}, 1,
            "already has a bomb", 1),
        row("a counter above the start value", GameMode::BLAST, {Bomb(3, 3, "2147483647"), Bomb(4, 4, "3")}, 1,
            "outside 1 to 9", 1),
        row("a counter that does not parse", GameMode::BLAST, {Bomb(3, 3, "99999999999"), Bomb(4, 4, "3")}, 1,
            "\"99999999999\", not a whole number", 1),
    });
}

TEST_F(SaveHostile, AnEntryOfTheOtherKindIsConvertedOrKept) {
    Run({
        {"a balance stored as text that is a number",
         {{"coinBalance", std::string("777")}},
         GameMode::CLASSIC,
         "read as the whole number 777",
         [](Start& s) {
             EXPECT_EQ(s.balance(), 777);
             game::CurrencyManager::Instance()->AddCoinBalance(1);
             s.game().engine().ApplicationQuit();
             // A second store reads the file from disk, so this shows what was really written and
             // not what the running game holds in memory: 777 + 1 = 778, now as a whole number.
             EXPECT_EQ(engine::FilePreferenceStore(s.file().string()).GetInt("coinBalance"), 778);
         }},
        {"a balance stored as other text",
         {{"coinBalance", std::string("lots")}},
         GameMode::CLASSIC,
         "holds the text \"lots\", not a whole number",
         [](Start& s) {
             EXPECT_EQ(s.balance(), 0);
             // Earning coins replaces the unreadable entry and the quit writes the file, which
             // would lose the old text for good unless a copy had been kept.
             game::CurrencyManager::Instance()->AddCoinBalance(5);
             s.game().engine().ApplicationQuit();
             EXPECT_NE(s.FolderText().find("value=\"lots\""), std::string::npos)
                 << "the damaged copy keeps it:\n" << s.FolderText();
         }},
        {"the tutorial's reward flag stored as text",
         {{"isTutorialRewarded", std::string("1")}, {"coinBalance", 30}},
         GameMode::CLASSIC,
         "",
         [](Start& s) {
             // The text "1" counts as a set flag, so clearing the tutorial's row again must not
             // add to the 30 coins.
             s.play()->OnTutorialRowCleared();
             EXPECT_EQ(s.balance(), 30) << "paid once already";
         }},
        {"the tutorial's reward flag stored as other text",
         {{"isTutorialRewarded", std::string("yes")}, {"coinBalance", 30}},
         GameMode::CLASSIC,
         "\"isTutorialRewarded\" holds the text \"yes\"",
         [](Start& s) {
             s.play()->OnTutorialRowCleared();
             EXPECT_EQ(s.balance(), 30) << "a flag that cannot be read counts as set";
             // The flag is treated as set without being rewritten, so the original text survives
             // in the store.
             EXPECT_EQ(s.game().prefs().GetString("isTutorialRewarded"), "yes") << "kept as stored";
         }},
        {"the daily reward's date stored as a whole number",
         {{"DailyRewardDate", 20261225}, {"DailyRewardStreak", 2}, {"coinBalance", 30}},
         GameMode::CLASSIC,
         "holds the whole number 20261225",
         [](Start& s) { EXPECT_EQ(s.balance(), 30) << "today's reward was paid already"; },
         kToday},
    });
}

TEST_F(SaveHostile, ADailyRewardDateFarAheadIsAClockThatWasWrong) {
    Run({
        {"a date in the year 9999",
         {{"DailyRewardDate", std::string("9999-12-31")}, {"DailyRewardStreak", 4}, {"coinBalance", 30}},
         GameMode::CLASSIC,
         "\"9999-12-31\" is more than a day after today",
         [](Start& s) {
             // The stored streak of 4 doesn't carry over: the reward is that of the first day, 10
             // coins, the date is set to today and the streak starts again at 1.
             EXPECT_EQ(s.balance(), 30 + 10) << "day 1's reward";
             EXPECT_EQ(s.game().prefs().GetString("DailyRewardDate"), kToday);
             EXPECT_EQ(s.game().prefs().GetInt("DailyRewardStreak"), 1);
         },
         kToday},
        {"tomorrow's date (a time zone crossed) pays nothing yet",
         {{"DailyRewardDate", std::string("2026-12-26")}, {"DailyRewardStreak", 4}, {"coinBalance", 30}},
         GameMode::CLASSIC,
         "",
         [](Start& s) {
             // One day ahead is accepted as a true date: no coins, no message, and the date is not
             // pulled back to today.
             EXPECT_EQ(s.balance(), 30);
             EXPECT_EQ(s.game().prefs().GetString("DailyRewardDate"), "2026-12-26");
             EXPECT_EQ(s.Errors("Daily reward"), 0);
         },
         kToday},
    });
}

TEST_F(SaveHostile, ACounterThatDoesNotParseMakesTheRecordBroken) {
    // A bad score or move count refuses the whole record, unlike a bad time, level, bomb or seed,
    // which is replaced or dropped while the rest loads. Cell (0, 0), filled in every Record, must
    // therefore be empty.
    auto row = [](const std::string& name, const std::string& score, const std::string& moves) {
        return Row{name, {{Key(GameMode::CLASSIC), Record(GameMode::CLASSIC, "", score, moves)}}, GameMode::CLASSIC,
                   "cannot be read", [](Start& s) {
                       EXPECT_FALSE(s.play()->GetBlockAt(0, 0)->isFilled) << "a new game";
                       EXPECT_EQ(s.score()->Score, 0);
                   }};
    };
    // Common floating-point parsers accept NaN, inf and 40.5, so these rows make sure that only
    // whole numbers pass and that 40.5 isn't cut to 40.
    Run({
        row("a score beyond int", "99999999999", "3"),
        row("a score of NaN", "NaN", "3"),
        row("a score of inf", "inf", "3"),
        row("a move count of inf", "40", "inf"),
        row("a score with a fraction", "40.5", "3"),
    });
}

TEST_F(SaveHostile, ALoopOfLinksIsReplacedByAPlainFileWithAWord) {
    Run({
        {"the preference file links to itself",
         {},
         GameMode::CLASSIC,
         "is a loop of symbolic links",
         [](Start& s) {
             game::CurrencyManager::Instance()->AddCoinBalance(5);
             s.game().engine().ApplicationQuit();
             // symlink_status looks at the entry itself; a call that follows links would run into
             // the loop if it were still there.
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(s.file())));
             EXPECT_EQ(engine::FilePreferenceStore(s.file().string()).GetInt("coinBalance"), 5);
         },
         "",
         [](const fs::path& file) {
             // The written file has to go first, since a link can't be created over an existing
             // name. Then prefs.xml leads to prefs.xml.other and that leads back; both targets are
             // bare names, which resolve inside the row's folder.
             fs::remove(file);
             fs::create_symlink(file.filename().string() + ".other", file);
             fs::create_symlink(file.filename(), file.string() + ".other");
         }},
    });
}

TEST_F(SaveHostile, AFailedSaveIsToldOncePerRunAndPlayGoesOn) {
    Run({
        {"the disk is full",
         {{"coinBalance", 30}},
         GameMode::CLASSIC,
         "",
         [](Start& s) {
             // The store writes its temporary file first: one that leads to a full device fails
             // as a full disk does.
             const std::string tmp = s.file().string() + ".tmp";
             // A save of the start (the last mode played) may still be under way on the writer.
             dynamic_cast<engine::FilePreferenceStore&>(s.game().prefs()).Flush();
             // Writing to /dev/full fails with ENOSPC, so a store that opens its temporary file
             // through this link gets a disk-full error without a disk being filled.
             fs::create_symlink("/dev/full", tmp);
             game::CurrencyManager::Instance()->AddCoinBalance(5);
             // Flush makes sure the failed write is over, and the frame stepped after it gives the
             // game the chance to show the toast.
             dynamic_cast<engine::FilePreferenceStore&>(s.game().prefs()).Flush();
             s.game().StepFrames(1);
             GameObject* toast = s.game().Find(content::MainSceneBuilder::kSaveFailureToastName);
             ASSERT_NE(toast, nullptr) << "no toast";
             EXPECT_EQ(toast->GetComponentInChildren<engine::Text>()->text(),
                       game::SaveFailureNotice::DISK_FULL_MESSAGE);
             EXPECT_EQ(s.Errors("the player is told"), 1);
             std::vector<engine::Graphic*> graphics;
             toast->GetComponentsInChildren<engine::Graphic>(graphics, true);
             // A graphic that is a raycast target would catch touches meant for the buttons under
             // it; the tap on the pause button below tries this with a real press.
             for (engine::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget()) << "the toast takes a touch";
             s.game().Tap("btn_pause");
             s.game().StepSeconds(0.6);
             EXPECT_TRUE(s.game().Find("btn_home") != nullptr) << "the pause screen opened under the toast";

             // Waits until the toast has been shown and faded, plus a tenth of a second, so that a
             // toast found after the second failure could only be a new one.
             s.game().StepSeconds(game::Toast::SHOW_TIME + game::Toast::FADE_TIME + 0.1);
             EXPECT_EQ(s.game().Find(content::MainSceneBuilder::kSaveFailureToastName), nullptr);
             dynamic_cast<engine::FilePreferenceStore&>(s.game().prefs()).Flush();
             fs::create_symlink("/dev/full", tmp);  // the failed save removed its temporary file
             game::CurrencyManager::Instance()->AddCoinBalance(5);
             dynamic_cast<engine::FilePreferenceStore&>(s.game().prefs()).Flush();
             s.game().StepFrames(1);
             EXPECT_EQ(s.game().Find(content::MainSceneBuilder::kSaveFailureToastName), nullptr) << "once per run";
             // Both failures are logged although only the first was shown to the player.
             EXPECT_GE(s.Errors("save failed"), 2);
         }},
    });
}

TEST(SaveFailureNotice, EachCauseHasItsPlainText) {
    // This text is spelled out in full while the others are compared with their constants, so
    // rewording the disk-full message has to be done here as well. EIO stands for the errors that
    // have no text of their own.
    EXPECT_STREQ(game::SaveFailureNotice::MessageFor(ENOSPC), "Progress can't be saved: the disk is full");
    EXPECT_STREQ(game::SaveFailureNotice::MessageFor(EROFS), game::SaveFailureNotice::READ_ONLY_MESSAGE);
    EXPECT_STREQ(game::SaveFailureNotice::MessageFor(EACCES), game::SaveFailureNotice::NO_PERMISSION_MESSAGE);
    EXPECT_STREQ(game::SaveFailureNotice::MessageFor(EIO), game::SaveFailureNotice::OTHER_MESSAGE);
}

}  // namespace

namespace {
// Cuts the plain opening tag off the record and puts one with a Seed attribute in its place. The
// record must start with exactly that tag, as the text from Record does, because only the length
// is used and nothing is compared.
std::string WithSeed(const std::string& record, const std::string& seed) {
    const std::string root = "<GameProgress>";
    return "<GameProgress Seed=\"" + seed + "\">" + record.substr(root.size());
}
// One string in container order, with a dash for an empty container, makes two deals easy to
// compare and to print in a failure message.
std::string Dealt(Start& s) {
    std::string ids;
    for (const auto& container : game::BlockShapeSpawner::Instance()->ShapeContainers) {
        const game::ShapeInfo* shape = game::BlockShapeSpawner::ShapeIn(container.get());
        ids += (shape ? std::to_string(shape->ShapeID) : "-") + " ";
    }
    return ids;
}
}  // namespace

TEST_F(SaveHostile, TheGamesSeedIsReadBackOrAFreshOneTakesOverABrokenOne) {
    auto row = [](const std::string& name, const std::string& seed, const std::string& error, bool kept) {
        return Row{name, {{Key(GameMode::CLASSIC), WithSeed(Record(GameMode::CLASSIC), seed)}}, GameMode::CLASSIC, error,
                   [seed, kept](Start& s) {
                       EXPECT_EQ(s.score()->Score, 40) << "the rest of the record loads";
                       EXPECT_EQ(s.play()->MoveCount, 3);
                       // A fresh seed can't be known in advance, so the value is compared only
                       // where the stored one has to be kept.
                       if (kept) EXPECT_EQ(std::to_string(s.play()->GameSeed()), seed);
                       // Messages about the seed begin with "Saved seed", so a count of 0 here
                       // means that only the seed was refused and not the record.
                       EXPECT_EQ(s.Errors("Saved game"), 0) << "the record itself is whole";
                   }};
    };
    // 4294967295 is the largest value of 32 unsigned bits and must be kept; one more must be
    // refused and not wrap round to 0.
    Run({
        row("a seed", "123456", "", true),
        row("the largest seed", "4294967295", "", true),
        row("a negative seed", "-5", "Saved seed \"-5\"", false),
        row("a seed beyond 32 bits", "4294967296", "Saved seed \"4294967296\"", false),
        row("a seed that is no number", "x1", "Saved seed \"x1\"", false),
        row("an empty seed", "", "Saved seed \"\"", false),
    });
}

// The containers of the record are empty, so the resumed game deals at once from its generator:
// the same record deals the same shapes on every start, and its seed is what decides them.
TEST_F(SaveHostile, AResumedGameDealsFromItsSeed) {
    std::vector<std::string> deals;
    // Seed 77 comes twice to show that a deal repeats; 78 and 79 are there to show that it can
    // change.
    for (const std::string seed : {"77", "77", "78", "79"}) {
        // The folder is numbered by the deals so far and not named after the seed, because the two
        // runs with 77 would otherwise share one.
        const fs::path folder = root_ / ("seed" + std::to_string(deals.size()));
        fs::create_directories(folder);
        Start start(folder, {{Key(GameMode::CLASSIC), WithSeed(Record(GameMode::CLASSIC), seed)}}, GameMode::CLASSIC,
                    "", nullptr);
        ASSERT_NE(start.play(), nullptr);
        deals.push_back(Dealt(start));
    }
    EXPECT_EQ(deals[0], deals[1]) << "one record, two deals";
    // Two seeds may deal the same three shapes by chance, so it is enough that one of 78 and 79
    // differs from 77.
    EXPECT_TRUE(deals[0] != deals[2] || deals[0] != deals[3]) << "the seed decides nothing: " << deals[0];
}
