// The keeper of finished games in the real main scene: each game the play rules report finished
// is added and written beside the preference file (the daily challenge's apart, with the day's
// result in the preferences); the files are read only when first needed, a damaged file is moved
// aside with what read kept, and without a preference file the history lives in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/DailyBook.h"
#include "records/GameHistory.h"
#include "records/HistoryFile.h"
#include "records/RecordText.h"
#include "save/HistoryStore.h"
#include "save/PlaySession.h"
#include "testkit/TestGame.h"

namespace {

namespace fs = std::filesystem;
using game::GameRecord;
using game::HistoryFile;
using game::HistoryStore;

// Makes a constant record from its text. The line has to be one RecordText reads, since the result
// is used at once and the message is dropped.
GameRecord Record(const char* line) {
    std::string error;
    return *game::RecordText::Read(line, error);
}

// The ticks after "+" count from the action before: two drops at +30 put the last at tick 60, the
// record's t. They lie in row 0, columns 0 and 1.
const GameRecord kClassic = Record("BPR1 CLASSIC 1 t=60 s=30 m=2 c=0 e=nofit d000-100+30 d010-100+30");
const GameRecord kTimed = Record("BPR1 TIMED 2 t=60 s=20 m=1 c=0 e=time d000-100+30");

// Returns an empty string for a file that is not there.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own folder, so the preference file and the histories beside it belong to
// that test.
class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bp_store_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // PlaySession's daily flag is static and outlives the test's game, so it is put back for the
    // next test.
    void TearDown() override {
        game::PlaySession::daily = false;
        fs::remove_all(dir_);
    }
    // Two games started with these options share the same files, which is how a restart is played
    // out.
    testkit::Options FileOptions() {
        testkit::Options o;
        o.prefsFile = (dir_ / "prefs.xml").string();
        return o;
    }
    fs::path dir_;
};

TEST_F(HistoryStoreTest, EachFinishedGameIsAddedAndWrittenBesideThePreferences) {
    {
        // The inner scope ends the first game before the second starts on the same folder.
        testkit::TestGame game(FileOptions());
        game.StepFrames(2);
        EXPECT_FALSE(fs::exists(dir_ / HistoryFile::FILE_NAME)) << "nothing is read or written before it is needed";
        // Raising the event stands in for playing a game to its end; the second argument tells
        // whether it was the daily one.
        game::PlaySession::OnGameFinished.Raise(kClassic, false);
        game::PlaySession::OnGameFinished.Raise(kTimed, false);
        // The file is compared only once the pending save is on disk.
        HistoryStore::Instance()->Flush();
        EXPECT_EQ(Slurp(dir_ / HistoryFile::FILE_NAME),
                  "BPH1\n" + game::RecordText::Write(kClassic) + "\n" + game::RecordText::Write(kTimed) + "\n");
        // The last game is held apart from the files: it is the latest finished in this run, and
        // null again after the restart below.
        EXPECT_EQ(*HistoryStore::Instance()->Last(), kTimed);
        EXPECT_FALSE(fs::exists(dir_ / HistoryFile::DAILY_FILE_NAME));
    }
    // The next start reads what the last one kept.
    testkit::TestGame game(FileOptions());
    game.StepFrames(2);
    EXPECT_EQ(HistoryStore::Instance()->Games(false).Count(), 2);
    EXPECT_EQ(HistoryStore::Instance()->Games(false).Games(game::GameMode::TIMED).front(), kTimed);
    EXPECT_EQ(HistoryStore::Instance()->Last(), nullptr) << "nothing finished in this run yet";
}

TEST_F(HistoryStoreTest, ADailyGameGoesToItsOwnFileAndTheDaysResults) {
    testkit::TestGame game(FileOptions());
    game.StepFrames(2);
    // The date must be set before the game finishes, as the result is filed under it.
    game::PlaySession::dailyDate = {2026, 12, 25};
    game::PlaySession::OnGameFinished.Raise(kClassic, true);
    GameRecord retry = kClassic;
    // The lower score separates the two stores: the daily history keeps both games, while the
    // day's result stays at 30.
    retry.score = 10;
    game::PlaySession::OnGameFinished.Raise(retry, true);
    HistoryStore::Instance()->Flush();
    EXPECT_FALSE(fs::exists(dir_ / HistoryFile::FILE_NAME)) << "CLASSIC's history keeps the five modes' own";
    // A separate HistoryFile reads the disk itself, so the count does not come from the store's
    // memory.
    EXPECT_EQ(HistoryFile(( dir_ / HistoryFile::DAILY_FILE_NAME).string()).Load().Count(), 2);
    const game::DailyBook book = game::DailyBook::Read(game.prefs().GetString(game::DailyBook::RESULTS_KEY));
    EXPECT_EQ(book.BestOn({2026, 12, 25}), 30) << "a retry keeps the day's best";
    // Two games on one date make a streak of one day.
    EXPECT_EQ(book.Streak({2026, 12, 25}), 1);
}

TEST_F(HistoryStoreTest, ADamagedFileIsMovedAsideWithWhatReadKeptAndTheGameGoesOn) {
    {
        // Written before the game starts, so the store meets the damage at its first read.
        std::ofstream out(dir_ / HistoryFile::FILE_NAME);
        out << "BPH1\n" << game::RecordText::Write(kClassic) << "\nBPR1 CLASSIC garbage\n";
    }
    testkit::TestGame game(FileOptions());
    game.StepFrames(2);
    // This call is the first to need the history, so it also moves the file aside; the folder is
    // searched only afterwards.
    EXPECT_EQ(HistoryStore::Instance()->Games(false).Count(), 1);
    int damaged = 0;
    // Adds one for each file name that begins with the history's name and ".damaged-", whatever
    // number follows.
    for (const auto& entry : fs::directory_iterator(dir_))
        damaged += entry.path().filename().string().rfind(std::string(HistoryFile::FILE_NAME) + ".damaged-", 0) == 0;
    EXPECT_EQ(damaged, 1);
    game::PlaySession::OnGameFinished.Raise(kTimed, false);
    HistoryStore::Instance()->Flush();
    // The game kept from the damaged file and the one finished since.
    EXPECT_EQ(HistoryFile((dir_ / HistoryFile::FILE_NAME).string()).Load().Count(), 2);
}

TEST(HistoryStoreMemory, WithoutAPreferenceFileTheHistoryLivesInMemoryForTheRun) {
    testkit::TestGame game;
    game.StepFrames(2);
    game::PlaySession::OnGameFinished.Raise(kClassic, false);
    EXPECT_EQ(HistoryStore::Instance()->folder(), "");
    EXPECT_EQ(HistoryStore::Instance()->Games(false).Count(), 1);
}

}  // namespace
