// Every game is recorded and its record replays to the same game: every mode, with undos,
// refreshes, rescues, pauses and refills late, across a resume from the record's text, and on the
// simulator's games. BP_RECORDS_GAMES sets the games per mode (the long run: make records-soak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/sim/SimGame.h"
#include "app/sim/SimRunner.h"
#include "play/ModeRules.h"
#include "records/RecordText.h"
#include "records/Replay.h"
#include "records/ShareCode.h"
#include "tests/game/records/DesktopRecords.h"
#include "tests/game/records/RecordPlayerKit.h"

namespace {

using game::GameMode;
using game::RecordAction;

// All six modes, TUTORIAL included; the count of resumes at the end of the first test relies on
// there being six.
constexpr GameMode kModes[] = {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                               GameMode::CHALLENGE, GameMode::TUTORIAL};
constexpr int kShortGames = 40;
// Stops a game that does not end by itself; its unfinished record must replay just as well.
constexpr int kTurnCap = 600;
constexpr int kResumeBy = 30;  // turns: before the shortest games end

// Reads the number of games per mode from the environment. When it is unset, not a number, zero or
// negative, kShortGames is used, since atoi gives 0 for text without a number.
int GamesPerMode() {
    const char* env = std::getenv("BP_RECORDS_GAMES");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kShortGames;
}

// Plays each game with random turns, carries it through a save and resume, then replays its record
// twice: once from the text and once from the share code. Both replays must reach the state of the
// live game, not just its score.
TEST(RecordReplay, EveryModesGamesReplayToTheSameStateThroughTextCodeAndResume) {
    const int games = GamesPerMode();
    std::set<RecordAction::Kind> kindsSeen;
    int resumes = 0;
    for (GameMode mode : kModes) {
        const int rescues = game::ModeRules::For(mode).rescuesPerGame;
        for (int i = 0; i < games; ++i) {
            const uint32_t seed = sim::SimRunner::SeedOf(77, mode, i);
            // The player's choices come from a generator of their own, seeded apart from the game,
            // so a failure repeats from the mode and seed in its message.
            engine::Random random(seed ^ 0x5eedu);
            game::RecordedGame g(mode, seed);
            g.Start();
            // Halfway the game is saved as text and resumed, as after a restart.
            const int resumeAt = random.Range(1, kResumeBy);
            // Declared outside the turn loop because the resumed game has to outlive the turn that
            // makes it: live points into it until the checks at the end.
            std::unique_ptr<game::RecordedGame> resumed;
            game::RecordedGame* live = &g;
            // The game ends when Over says so, given the rescues its mode allows, or at the turn
            // cap.
            for (int turn = 0; turn < kTurnCap && !recordskit::Over(live->state(), rescues); ++turn) {
                recordskit::Turn(*live, random);
                // Checked after the turn is played, so the saved record includes that turn. A game
                // that ends sooner is not resumed at all.
                if (turn == resumeAt) {
                    std::string error;
                    const auto read = game::RecordText::Read(game::RecordText::Write(live->record()), error);
                    ASSERT_TRUE(read) << error;
                    resumed = game::RecordedGame::Resume(*read, error);
                    ASSERT_NE(resumed, nullptr) << error;
                    ASSERT_TRUE(recordskit::SameState(resumed->state(), live->state()))
                        << GameModeName(mode) << " " << seed;
                    EXPECT_EQ(resumed->record(), live->record());
                    // From here the turns go to the resumed game and g stands still. The final
                    // record therefore joins actions made before and after the resume.
                    live = resumed.get();
                    ++resumes;
                }
            }
            const game::GameRecord& record = live->record();
            for (const RecordAction& a : record.actions) kindsSeen.insert(a.kind);

            std::string error;
            const auto fromText = game::RecordText::Read(game::RecordText::Write(record), error);
            ASSERT_TRUE(fromText) << error;
            // The text keeps the whole record, so it can be compared directly. The share code
            // leaves out the shapes, which is why its record is judged by its replay alone.
            EXPECT_EQ(*fromText, record);
            const game::ReplayResult replay = game::Replay(*fromText);
            EXPECT_TRUE(replay.matches) << GameModeName(mode) << " seed " << seed << ": " << replay.error;
            EXPECT_TRUE(recordskit::SameState(replay.state, live->state())) << GameModeName(mode) << " seed " << seed;

            const auto fromCode = game::ShareCode::Decode(game::ShareCode::Encode(record), error);
            ASSERT_TRUE(fromCode) << error;
            const game::ReplayResult coded = game::Replay(*fromCode);
            EXPECT_TRUE(coded.matches) << GameModeName(mode) << " seed " << seed << ": " << coded.error;
            EXPECT_TRUE(recordskit::SameState(coded.state, live->state()));
        }
    }
    // Drop, refill, pause, undo, refresh and rescue. Without this count the test could pass with a
    // kind that was never played.
    EXPECT_EQ(kindsSeen.size(), 6u) << "the player should use every action kind";
    // More than half of all games must have reached their resume: with 40 games per mode, more
    // than 120 of 240.
    EXPECT_GT(resumes, games * 6 / 2);
}

TEST(RecordReplay, TheSimulatorsGamesReplayToTheirScores) {
    const int games = GamesPerMode();
    for (GameMode mode :
         {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE}) {
        // One finder and one SimGame serve all games of a mode, so a game that left something
        // behind would show up in the replay of the next.
        game::MoveFinder finder;
        finder.SetLookahead(1);
        sim::SimGame simGame(mode, finder, 3.0f);
        for (int i = 0; i < games; ++i) {
            game::GameRecord record;
            const uint32_t seed = sim::SimRunner::SeedOf(5, mode, i);
            const sim::SimGameResult result = simGame.Play(seed, 400, &record);
            // The record must agree with the simulator's own result first; a replay alone would
            // only show that the record agrees with itself.
            EXPECT_EQ(record.score, result.score);
            EXPECT_EQ(record.moves, result.moves);
            const game::ReplayResult replay = game::Replay(record);
            EXPECT_TRUE(replay.matches) << GameModeName(mode) << " seed " << seed << ": " << replay.error;
        }
    }
}

TEST(RecordReplay, ARecordThatDoesNotReplaySaysWhichActionFailed) {
    game::RecordedGame g(GameMode::CLASSIC, 3);
    g.Start();
    engine::Random random(3);
    for (int turn = 0; turn < 40; ++turn) recordskit::Turn(g, random);
    const game::GameRecord good = g.record();
    // The changes below need a record with real actions in it, a drop among them.
    ASSERT_GT(good.actions.size(), 10u);
    size_t firstDrop = 0;
    while (good.actions[firstDrop].kind != RecordAction::Kind::Drop) ++firstDrop;

    // One way to spoil a good record: the change gets the record and the index of its first drop,
    // and says is a part of the message expected from the replay.
    struct Case {
        const char* name;
        void (*change)(game::GameRecord&, size_t);
        const char* says;
    };
    // The new shape is 135, or 136 if the drop already had 135, so it always differs. The undo and
    // the refill go in front of the first action, where nothing has been played yet. The changed
    // score leaves every action valid, so the mismatch appears only at the end.
    const Case cases[] = {
        {"another shape", [](game::GameRecord& r, size_t d) { r.actions[d].shape = 135 + (r.actions[d].shape == 135); },
         "the record says"},
        {"a container the mode lacks", [](game::GameRecord& r, size_t d) { r.actions[d].container = 7; },
         "no container 7"},
        {"an undo with nothing to undo",
         [](game::GameRecord& r, size_t) { r.actions.insert(r.actions.begin(), {RecordAction::Kind::Undo}); },
         "nothing to undo"},
        {"a refill none is pending for",
         [](game::GameRecord& r, size_t) { r.actions.insert(r.actions.begin(), {RecordAction::Kind::Refill}); },
         "no refill"},
        {"a score not reached", [](game::GameRecord& r, size_t) { r.score += 1; }, ""},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so the changes do not add up.
        game::GameRecord bad = good;
        c.change(bad, firstDrop);
        const game::ReplayResult replay = game::Replay(bad);
        EXPECT_FALSE(replay.matches) << c.name;
        EXPECT_NE(replay.error.find(c.says), std::string::npos) << c.name << ": " << replay.error;
        std::string error;
        // Resume has to refuse the cases that name a message and accept one that names none: it
        // replays the actions, and a wrong final score does not stop it.
        EXPECT_EQ(game::RecordedGame::Resume(bad, error) == nullptr, std::string(c.says).size() > 0) << c.name;
    }
}

TEST(RecordReplay, RecordsWrittenByTheDesktopBuildStillReplayToTheirEnds) {
    std::string all = recordskit::DESKTOP_RECORDS;
    std::set<GameMode> modes;
    int records = 0;
    size_t pos = 0;
    while (pos < all.size()) {
        const size_t end = all.find('\n', pos);
        // On a last line without a line end, end is npos; the length is then larger than what is
        // left and substr takes the rest.
        const std::string line = all.substr(pos, end - pos);
        pos = end == std::string::npos ? all.size() : end + 1;
        if (line.empty()) continue;
        std::string error;
        const auto record = game::RecordText::Read(line, error);
        ASSERT_TRUE(record) << error;
        const game::ReplayResult replay = game::Replay(*record);
        EXPECT_TRUE(replay.matches) << line.substr(0, 60) << ": " << replay.error;
        modes.insert(record->mode);
        ++records;
    }
    // The exact counts keep the loop from passing on a list that has lost records or a whole mode.
    EXPECT_EQ(records, 16);
    EXPECT_EQ(modes.size(), 6u);
}

}  // namespace
