// The history of finished games: its bounds per mode, its file (written whole or not at all, a
// damaged one moved aside with one log line and what read kept), and the statistics figures of
// a known history.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "records/GameHistory.h"
#include "records/HistoryFile.h"
#include "records/RecordText.h"
#include "records/Statistics.h"

namespace {

namespace fs = std::filesystem;
using game::GameHistory;
using game::GameMode;
using game::GameRecord;
using game::RecordAction;

// Builds a finished game with just the figures a test gives it. The score doubles as the seed, so
// games with different scores differ in two fields. The actions are pauses that add only length to
// the record's text, and the time stays at the record's default, so such a game is for storing and
// counting, not for replaying.
GameRecord Game(GameMode mode, int score, int moves = 10, int clears = 2, int actions = 0) {
    GameRecord r;
    r.mode = mode;
    r.seed = static_cast<uint32_t>(score);
    r.score = score;
    r.moves = moves;
    r.clears = clears;
    r.end = game::PlayEnd::NoMoveLeft;
    r.actions.assign(static_cast<size_t>(actions), RecordAction{RecordAction::Kind::Pause});
    return r;
}

// Reads in binary mode, so comparisons with written text are byte for byte. A file that is not
// there gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameHistory, KeepsTheLastGamesOfEachModeWithinItsBounds) {
    GameHistory h;
    // Scores run from 0 to MAX_GAMES + 29, which makes each score the game's place in the order of
    // adding. Dropping the 30 oldest leaves score 30 at the front.
    for (int i = 0; i < GameHistory::MAX_GAMES + 30; ++i) h.Add(Game(GameMode::CLASSIC, i));
    // A single game of another mode shows that the bounds are counted per mode: CLASSIC being full
    // must not push it out.
    h.Add(Game(GameMode::TIMED, 5));
    const std::vector<GameRecord>& classic = h.Games(GameMode::CLASSIC);
    ASSERT_EQ(classic.size(), static_cast<size_t>(GameHistory::MAX_GAMES));
    EXPECT_EQ(classic.front().score, 30);  // the oldest went first
    EXPECT_EQ(classic.back().score, GameHistory::MAX_GAMES + 29);
    EXPECT_EQ(h.Games(GameMode::TIMED).size(), 1u);
    EXPECT_TRUE(h.Games(GameMode::BLAST).empty());

    // Long games fill the byte budget before the count; the newest always stays, even alone.
    GameHistory longGames;
    const int actions = 40'000;  // " p" each: 80 000 bytes a game
    // Thirty such games come to about 2.4 million bytes of text, so fewer than 30 may stay, and
    // the one added last, with score 29, must be among them.
    for (int i = 0; i < 30; ++i) longGames.Add(Game(GameMode::BLAST, i, 10, 2, actions));
    EXPECT_LE(longGames.Bytes(GameMode::BLAST), GameHistory::MAX_BYTES);
    EXPECT_LT(longGames.Games(GameMode::BLAST).size(), 30u);
    EXPECT_EQ(longGames.Games(GameMode::BLAST).back().score, 29);
    GameRecord hugeGame = Game(GameMode::BLAST, 1);
    // Each of these drops is written as " d000-100", nine bytes, so a game of MAX_ACTIONS drops is
    // longer than the whole budget of its mode.
    hugeGame.actions.assign(GameRecord::MAX_ACTIONS, RecordAction{RecordAction::Kind::Drop, 0, 0, 0, 0, 100});
    // The rest of this test means something only if one game alone breaks the budget, so this is
    // asserted first.
    ASSERT_GT(game::RecordText::Write(hugeGame).size(), GameHistory::MAX_BYTES);
    GameHistory huge;
    huge.Add(hugeGame);
    // The new score tells the two huge games apart, so the check below can see that the second one
    // replaced the first.
    hugeGame.score = 2;
    huge.Add(hugeGame);
    ASSERT_EQ(huge.Games(GameMode::BLAST).size(), 1u);
    EXPECT_EQ(huge.Games(GameMode::BLAST).back().score, 2);

    // The history must survive its own text after the bounds have been applied: same games, same
    // order, no line counted as damaged.
    const GameHistory::ReadResult back = GameHistory::Read(h.Write());
    EXPECT_EQ(back.damagedLines, 0) << back.firstError;
    EXPECT_EQ(back.history.Games(GameMode::CLASSIC), classic);
    EXPECT_EQ(back.history.Games(GameMode::TIMED), h.Games(GameMode::TIMED));
}

TEST(GameHistory, DamagedTextKeepsWhatReadsAndCountsTheRest) {
    const std::string good = game::RecordText::Write(Game(GameMode::CLASSIC, 40));
    // One text and what reading it must give: the games kept, the lines counted as damaged, and a
    // part of the first error's message.
    struct Case {
        std::string text;
        int games, damaged;
        const char* says;
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"BPH1\n", 0, 0, ""},
        {"BPH1\n" + good + "\n" + good + "\n", 2, 0, ""},
        {"BPH1\r\n" + good + "\r\n", 1, 0, ""},
        {"BPH9\n" + good + "\n", 0, 1, "does not begin"},
        {std::string("\0\1\2garbage", 10), 0, 1, "does not begin"},
        {"BPH1\n" + good + "\nBPR1 CLASSIC x\n" + good + "\n", 2, 1, "line 3"},
        {"BPH1\n" + good + "\n" + good.substr(0, good.size() / 2), 1, 1, "line 3"},
        {"BPH1\n" + good, 0, 1, "line 2: the file ends in the middle of a line"},
    };
    for (const Case& c : cases) {
        const GameHistory::ReadResult r = GameHistory::Read(c.text);
        EXPECT_EQ(r.history.Count(), c.games) << c.text.substr(0, 30);
        EXPECT_EQ(r.damagedLines, c.damaged) << c.text.substr(0, 30);
        EXPECT_NE(r.firstError.find(c.says), std::string::npos) << r.firstError;
    }
}

// Gives each test its own folder, named by process and test so that parallel runs do not meet, and
// collects the error lines logged during the test while keeping them off stderr.
class HistoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("bp_history_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that stopped midway may have left a folder of the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / game::HistoryFile::FILE_NAME).string();
        engine::Debug::SetStderrEnabled(false);
        // The sink writes into this fixture, so TearDown has to remove it before the fixture goes.
        // Lines below Error level are let through uncounted.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors_.push_back(line);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveSink(sink_);
        engine::Debug::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string path_;
    // What AddSink returned; RemoveSink needs it.
    int sink_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(HistoryFileTest, SavesOnItsWriterThreadAndLoadsTheSameGames) {
    GameHistory h;
    h.Add(Game(GameMode::CLASSIC, 120));
    h.Add(Game(GameMode::ADVANCE, 300));
    // The same steps run with the writer thread and without it, and must end in the same file. The
    // history keeps growing: the second pass starts with the 130 game of the first.
    for (bool thread : {true, false}) {
        {
            game::HistoryFile file(path_, {thread});
            // A missing file is an empty history. This holds on the second pass too, because the
            // first removes its file.
            EXPECT_EQ(file.Load().Count(), 0);
            file.Save(h);
            // With the writer thread, Save may return before the file is written, so the file is
            // compared only after Flush.
            file.Flush();
            EXPECT_EQ(ReadAll(path_), h.Write());
            EXPECT_FALSE(fs::exists(path_ + ".tmp"));
            h.Add(Game(GameMode::CLASSIC, 130));
            file.Save(h);
        }  // the last save reaches the disk before the file goes
        // A new object has nothing in memory, so these games can come only from the disk.
        game::HistoryFile again(path_, {thread});
        EXPECT_EQ(again.Load().Games(GameMode::CLASSIC), h.Games(GameMode::CLASSIC));
        EXPECT_EQ(again.TakeSaveFailure(), 0);
        fs::remove(path_);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(HistoryFileTest, ADamagedFileIsMovedAsideWithOneLineAndWhatReadIsKept) {
    const std::string good = game::RecordText::Write(Game(GameMode::CLASSIC, 40));
    const std::string damaged = "BPH1\n" + good + "\nBPR1 BROKEN\n";
    { std::ofstream(path_, std::ios::binary) << damaged; }
    // Without the writer thread the file can be read straight after Save, with no Flush.
    game::HistoryFile file(path_, {false});
    GameHistory h = file.Load();
    EXPECT_EQ(h.Count(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("damaged"), std::string::npos) << errors_[0];
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(ReadAll(path_ + ".damaged-1"), damaged);
    h.Add(Game(GameMode::CLASSIC, 50));
    file.Save(h);
    // One game kept from the damaged file and one added since.
    EXPECT_EQ(GameHistory::Read(ReadAll(path_)).history.Count(), 2);
    EXPECT_EQ(ReadAll(path_ + ".damaged-1"), damaged);  // the save never overwrites it

    // A second damage goes beside the first.
    { std::ofstream(path_, std::ios::binary) << "nonsense"; }
    EXPECT_EQ(file.Load().Count(), 0);
    EXPECT_TRUE(fs::exists(path_ + ".damaged-2"));

    // A file larger than any history is moved aside unread.
    { std::ofstream(path_, std::ios::binary) << "BPH1\n"; }
    // The file grows with zero bytes behind a valid header, so the size alone, one byte over the
    // limit, has to refuse it.
    fs::resize_file(path_, GameHistory::MAX_FILE_BYTES + 1);
    EXPECT_EQ(file.Load().Count(), 0);
    EXPECT_TRUE(fs::exists(path_ + ".damaged-3"));
    EXPECT_NE(errors_.back().find("longer than any history"), std::string::npos) << errors_.back();
}

TEST_F(HistoryFileTest, AFolderThatCannotBeWrittenIsReportedNotFatal) {
    // The parent folder is never created, so the write fails on the writer thread. Flush must come
    // before TakeSaveFailure, or the failure might not be known yet.
    game::HistoryFile file((dir_ / "missing" / "history.txt").string(), {true});
    GameHistory h;
    h.Add(Game(GameMode::CLASSIC, 1));
    file.Save(h);
    file.Flush();
    EXPECT_NE(file.TakeSaveFailure(), 0);
    EXPECT_EQ(file.TakeSaveFailure(), 0);  // taken once
    EXPECT_EQ(errors_.size(), 1u);
}

TEST(Statistics, TheFiguresOfAKnownHistory) {
    std::vector<GameRecord> games;
    // The scores add up to 800 and the clears to 42. Sorted, the scores are 10, 40, 60, 90, 100,
    // 250, 250, with 90 in the middle.
    const int scores[] = {100, 40, 250, 60, 10, 250, 90};
    const int moves[] = {20, 8, 51, 12, 3, 49, 18};
    const int clears[] = {6, 1, 15, 2, 0, 14, 4};
    for (int i = 0; i < 7; ++i) games.push_back(Game(GameMode::BLAST, scores[i], moves[i], clears[i]));
    const game::Statistics s = game::Statistics::Of(games);
    EXPECT_EQ(s.games, 7);
    EXPECT_EQ(s.best, 250);
    EXPECT_DOUBLE_EQ(s.meanScore, 800.0 / 7);
    EXPECT_DOUBLE_EQ(s.medianScore, 90);
    EXPECT_DOUBLE_EQ(s.clearsPerGame, 42.0 / 7);
    EXPECT_EQ(s.longestGame, 51);
    EXPECT_EQ(s.lastScores, (std::vector<int>{100, 40, 250, 60, 10, 250, 90}));
    EXPECT_EQ(s.lastBestIndex, 2);  // the first of two bests
    // The width must give the best score itself a bin: with 25, 250 / 25 = 10 would fall past the
    // last index, 9, while 250 / 26 gives 9.
    EXPECT_EQ(s.binWidth, 26);      // 10 bins from 0 to 259
    EXPECT_EQ(s.histogram, (std::vector<int>{1, 1, 1, 2, 0, 0, 0, 0, 0, 2}));  // 90 and 100 share a bin

    // An even count takes the middle two; the chart holds the last 50, oldest first.
    std::vector<GameRecord> many;
    for (int i = 1; i <= 60; ++i) many.push_back(Game(GameMode::CLASSIC, i * 10));
    const game::Statistics m = game::Statistics::Of(many);
    // The middle two of 10 to 600 in steps of ten are 300 and 310.
    EXPECT_DOUBLE_EQ(m.medianScore, 305);
    ASSERT_EQ(m.lastScores.size(), 50u);
    EXPECT_EQ(m.lastScores.front(), 110);
    // The index counts within the last 50 scores, not within all 60 games.
    EXPECT_EQ(m.lastBestIndex, 49);
    EXPECT_EQ(m.histogram[9], 6);  // 541..600 with bins of 61

    // With no games there is nothing to divide by and no best to point at: the index is -1 and the
    // histogram still has all its bins, each zero.
    const game::Statistics none = game::Statistics::Of({});
    EXPECT_EQ(none.games, 0);
    EXPECT_EQ(none.lastBestIndex, -1);
    EXPECT_EQ(none.histogram, std::vector<int>(game::Statistics::HISTOGRAM_BINS, 0));
    EXPECT_NE(game::Statistics::Describe(GameMode::TIMED, none).find("no games played yet"), std::string::npos);
    // The star comes from lastBestIndex, so just the first of the two 250s carries it; 800 / 7 is
    // shown rounded as 114.3.
    const std::string text = game::Statistics::Describe(GameMode::BLAST, s);
    EXPECT_NE(text.find("games 7, best 250, mean 114.3, median 90.0"), std::string::npos) << text;
    EXPECT_NE(text.find("last 7 scores: 100 40 *250 60 10 250 90"), std::string::npos) << text;
}

}  // namespace
