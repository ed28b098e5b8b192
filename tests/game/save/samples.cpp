// Saved games of every mode as today's game wrote them (tests/game/save/samples/<MODE>.xml, the
// "GameProgress<MODE>" entry of the store exactly as stored; written by real games, see
// samples_write.cpp for how and for the command that writes them afresh). Each is put into a
// fresh store and the mode is started as a player starts it; the game resumes it and shows what
// the tables below say, and saved again it writes the same record. A record kept by a player
// must load unchanged when the game changes, so these files are never rewritten to make a test
// pass.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/Timer.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "tests/game/fixtures/modes_fixture.h"

namespace modes_test {
namespace {

constexpr int kNoTime = -1;

struct Bomb {
    int row, column, counter;
};

// What the resumed game shows. The board: one entry per cell, row 0 first: '.' empty, a digit
// the colour type of a filled cell, 'B' a bomb (its counter in `bombs`).
struct Sample {
    GameMode mode;
    std::vector<std::string> board;
    std::vector<Bomb> bombs;
    std::vector<int> shapes;  // per container, -1 empty
    int score;
    int moves;
    int rescues;
    int level, exp;
    int secondsShown;  // kNoTime without a countdown
};

// The countdown starts with the record's seconds and runs for the second the mode button's
// start is waited (modes_fixture's SwitchTo): a record of 59 s shows 58 s.
const Sample kSamples[] = {
    {GameMode::CLASSIC,
     {". . . . . . 0 . .",
      ". . . . . . . . 1",
      ". . . 3 . . . 2 .",
      "3 3 . 3 . . . . .",
      ". . . . . . . . .",
      ". . . . . . . . .",
      "1 4 . . . . 1 4 4",
      ". . . . . . . . 4",
      "4 3 . 4 4 4 . 3 4"},
     {}, {111, 113, -1}, 279, 13, 1, 1, 0, kNoTime},
    {GameMode::TIMED,
     {"0 . 0 . . 4 0 . .",
      ". . 1 . . 4 4 . 1",
      ". 2 . . . . 4 2 .",
      ". . . . . . . . .",
      ". . . 4 . . . . .",
      ". . . . . . . . .",
      "1 4 . . . . 1 . 4",
      ". . 2 . . . . . 2",
      ". 3 . . . . . 3 ."},
     {}, {106, 119, -1}, 280, 13, 1, 1, 0, 58},
    {GameMode::BLAST,
     {"0 . . . . 4 0 . .",
      ". . 1 . . 4 4 . 1",
      ". 2 . . . . 4 2 .",
      ". . . 4 4 4 . . .",
      ". . . . 4 . . . .",
      ". . . 4 4 . . . .",
      "1 . . 4 4 4 1 . .",
      ". . 2 4 4 4 . . 2",
      ". 3 0 . B 4 . 3 ."},
     {{8, 4, 6}}, {106, 119, -1}, 274, 13, 1, 1, 0, kNoTime},
    {GameMode::ADVANCE,
     {"0 4 4 . . . . . .",
      ". . 1 . . 4 . . .",
      ". 2 . . . . . . .",
      ". . . . . . . . 1",
      ". . . 4 . . . . 1",
      ". . . 4 . . . . .",
      "1 . 4 4 . . 1 . .",
      ". . 2 . . . . . 2",
      ". 3 . . . . . 3 ."},
     {}, {131, 134, -1}, 279, 13, 1, 2, 279, kNoTime},
    {GameMode::CHALLENGE,
     {"0 . . . . . 0 . .",
      ". . 1 . . . B . 1",
      ". 2 . . . . 4 2 .",
      ". . . . . . 4 . .",
      ". . 4 . 4 . 4 4 4",
      ". . 4 . . . . 4 4",
      ". . . . . . . . .",
      ". 4 2 . . . . . 2",
      ". 3 . . . . . 3 ."},
     {{1, 6, 6}}, {106, 119, -1}, 285, 13, 1, 1, 0, 58},
};

// The samples folder beside this file; the compiler may have been given its path relative to
// the build folder, where the test program lies.
std::filesystem::path SamplesFolder() {
    std::filesystem::path source(__FILE__);
    if (source.is_relative()) source = std::filesystem::canonical("/proc/self/exe").parent_path() / source;
    return source.parent_path() / "samples";
}

std::string ReadSample(GameMode mode) {
    const std::filesystem::path path = SamplesFolder() / (std::string(game::GameModeName(mode)) + ".xml");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SavedSamples, EveryModesRecordResumesAsTheTableSays) {
    for (const Sample& sample : kSamples) {
        const std::string mode = game::GameModeName(sample.mode);
        SCOPED_TRACE(mode);
        const std::string record = ReadSample(sample.mode);
        ASSERT_FALSE(record.empty());
        ModeGame g(sample.mode, {{"GameProgress" + mode, record}});
        ASSERT_NE(g.play(), nullptr);

        for (int r = 0; r < 9; ++r) {
            std::istringstream row(sample.board.at(static_cast<size_t>(r)));
            for (int c = 0; c < 9; ++c) {
                std::string want;
                row >> want;
                const Block* cell = g.s().Cell(r, c);
                SCOPED_TRACE("cell " + std::to_string(r) + "," + std::to_string(c));
                if (want == ".") {
                    EXPECT_FALSE(cell->isFilled);
                    EXPECT_FALSE(cell->isBomb);
                } else if (want == "B") {
                    EXPECT_TRUE(cell->isFilled);
                    EXPECT_TRUE(cell->isBomb);
                } else {
                    EXPECT_TRUE(cell->isFilled);
                    EXPECT_FALSE(cell->isBomb);
                    EXPECT_EQ(cell->blockType, std::stoi(want));
                }
            }
        }
        ASSERT_EQ(g.Bombs().size(), sample.bombs.size());
        for (const Bomb& bomb : sample.bombs) {
            const Block* cell = g.s().Cell(bomb.row, bomb.column);
            EXPECT_EQ(cell->bombCounter, bomb.counter);
            ASSERT_NE(cell->txtCounter.get(), nullptr);
            EXPECT_EQ(cell->txtCounter->text(), std::to_string(bomb.counter));
        }

        for (size_t i = 0; i < sample.shapes.size(); ++i) {
            const ShapeInfo* shape = g.s().ShapeIn(static_cast<int>(i));
            EXPECT_EQ(shape ? shape->ShapeID : -1, sample.shapes[i]) << "container " << i;
        }
        game::ScoreManager* score = g.s().score();
        EXPECT_EQ(score->Score, sample.score);
        EXPECT_EQ(score->txtScore->text(), std::to_string(sample.score));
        EXPECT_EQ(g.play()->MoveCount, sample.moves);
        EXPECT_EQ(g.play()->TotalRescueDone, sample.rescues);
        EXPECT_EQ(score->Level, sample.level);
        EXPECT_EQ(score->exp, sample.exp);
        if (sample.mode == GameMode::ADVANCE) {
            EXPECT_EQ(score->txtLevel->text(), "Level " + std::to_string(sample.level));
        }
        const game::Timer* timer = g.play()->timeSlider.get();
        if (sample.secondsShown == kNoTime) {
            EXPECT_FALSE(game::Timer::CountsDown(sample.mode));
        } else {
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->GetRemainingTime(), sample.secondsShown);
        }
        // The game goes on from the record: nothing of it ended or was dealt anew.
        EXPECT_FALSE(g.play()->IsGameEnding());

        // Saved again, the record is the sample itself, but for the seconds the countdown ran.
        std::string again = record;
        if (sample.secondsShown != kNoTime) {
            const std::string open = "<RemainingTime>", close = "</RemainingTime>";
            const size_t from = again.find(open) + open.size();
            again.replace(from, again.find(close) - from, std::to_string(sample.secondsShown));
        }
        EXPECT_EQ(game::GameProgressManager::Existing()->RecordOfRunningGame(), again);
    }
}

}  // namespace
}  // namespace modes_test
