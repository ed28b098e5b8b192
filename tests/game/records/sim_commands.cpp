// The simulator's record commands: its flags, --records writing games that --replay matches,
// --history printing a history's figures, and a code or file that does not read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/SimOptions.h"
#include "app/sim/SimRecords.h"
#include "app/sim/SimRunner.h"
#include "records/GameHistory.h"
#include "records/RecordText.h"
#include "records/ShareCode.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and a small simulator run whose records it can write, change
// and read back.
class SimCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bp_simrec_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Goes through the same flags as the command line and plays the given number of games in each
    // mode. The result has one entry per mode, with CLASSIC first; the tests take the records from
    // there and write the files themselves.
    std::vector<sim::SimModeRun> Run(int games) {
        std::string error;
        auto o = sim::SimOptions::Parse({"--games", std::to_string(games), "--threads", "2", "--max-moves", "300",
                                         "--records", (dir_ / "r.txt").string()},
                                        error);
        EXPECT_TRUE(o) << error;
        // Takes no output stream, so the run shows no progress among the test's output.
        sim::SimProgress quiet(nullptr, false);
        return sim::SimRunner::Run(*o, quiet);
    }
    fs::path dir_;
};

TEST_F(SimCommands, FlagsNameTheirFiles) {
    std::string error;
    // Parsing only stores the names; none of these files has to exist.
    const auto o = sim::SimOptions::Parse({"--records", "a.txt", "--history", "h.txt", "--replay", "CODE"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->recordsPath, "a.txt");
    EXPECT_EQ(o->historyPath, "h.txt");
    EXPECT_EQ(o->replay, "CODE");
    // A flag that comes last has no value after it, and parsing must fail with a message instead
    // of taking an empty name.
    for (const char* flag : {"--records", "--history", "--replay"}) {
        EXPECT_FALSE(sim::SimOptions::Parse({flag}, error)) << flag;
        EXPECT_NE(error.find("needs a value"), std::string::npos) << error;
    }
    EXPECT_NE(sim::SimOptions::Usage().find("--replay CODE|FILE"), std::string::npos);
}

TEST_F(SimCommands, WrittenRecordsReplayAndAChangedOneDiffers) {
    // Six games in each of five modes make the 30 records counted below.
    const std::vector<sim::SimModeRun> runs = Run(6);
    const std::string path = (dir_ / "r.txt").string();
    std::ostringstream out, err;
    ASSERT_EQ(sim::SimRecords::WriteRecords(path, runs, err), 0) << err.str();
    // The return value tells the outcomes apart: 0 when every record matches, 1 when one differs,
    // 2 when the argument can be neither opened nor decoded.
    EXPECT_EQ(sim::SimRecords::Replay(path, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("30 replayed, 30 match, 0 differ, 0 did not read"), std::string::npos) << out.str();

    // A score changed by hand no longer matches; a line that does not read is counted apart.
    game::GameRecord changed = runs[0].records[0];
    // The actions stay as they were, so the replay still reaches the old score, five below the one
    // now recorded.
    changed.score += 5;
    { std::ofstream(path) << game::RecordText::Write(changed) << "\nBPR1 nonsense\n"; }
    // Fresh streams, so the first report cannot satisfy the checks on the second.
    std::ostringstream out2, err2;
    EXPECT_EQ(sim::SimRecords::Replay(path, out2, err2), 1);
    EXPECT_NE(out2.str().find("DIFFERS"), std::string::npos) << out2.str();
    // The line that does not read is left out of the replayed count: one replayed and one unread,
    // not two replayed.
    EXPECT_NE(out2.str().find("1 replayed, 0 match, 1 differ, 1 did not read"), std::string::npos) << out2.str();
    EXPECT_NE(err2.str().find("line 2"), std::string::npos) << err2.str();

    // A share code replays by itself; one that does not decode says so.
    std::ostringstream out3, err3;
    // The same argument takes a path or a code. This one is the third game of the second mode.
    EXPECT_EQ(sim::SimRecords::Replay(game::ShareCode::Encode(runs[1].records[2]), out3, err3), 0) << err3.str();
    EXPECT_NE(out3.str().find("matches"), std::string::npos) << out3.str();
    std::ostringstream out4, err4;
    // The "!" is not a character of share codes, and no file has that name.
    EXPECT_EQ(sim::SimRecords::Replay("not-a-code!", out4, err4), 2);
    EXPECT_NE(err4.str().find("neither a file nor a share code"), std::string::npos) << err4.str();
}

TEST_F(SimCommands, AHistoryPrintsEachModesFiguresAndAnEmptyModeSaysSo) {
    const std::vector<sim::SimModeRun> runs = Run(4);
    game::GameHistory history;
    // The other modes stay empty, so one printout shows both a mode with figures and a mode
    // without games.
    for (const game::GameRecord& r : runs[0].records) history.Add(r);  // CLASSIC only
    const std::string path = (dir_ / "history.txt").string();
    { std::ofstream(path) << history.Write(); }
    std::ostringstream out, err;
    EXPECT_EQ(sim::SimRecords::PrintHistory(path, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("4 games"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("CLASSIC\n  games 4, best "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("TIMED\n  no games played yet"), std::string::npos) << out.str();
    std::ostringstream out2, err2;
    // A missing file is an error here, unlike in the game, where it loads as an empty history.
    EXPECT_EQ(sim::SimRecords::PrintHistory((dir_ / "none.txt").string(), out2, err2), 2);
    EXPECT_NE(err2.str().find("cannot read"), std::string::npos);
}

}  // namespace
