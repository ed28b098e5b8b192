// The game's record stored beside the saved game, formatted from the text of the save before:
// every save stores exactly what a whole rewrite of the record gives, over games with drops,
// refills, undos, refreshes, rescues and pauses, across a resume and into a new game.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "records/RecordText.h"
#include "records/RecordedGame.h"
#include "rules/RecordLineWriter.h"
#include "save/GameProgressManager.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "tests/game/records/RecordPlayerKit.h"

namespace modes_test {
namespace {

using game::GameRecord;
using game::RecordAction;
using game::RecordedGame;
using game::RecordLineWriter;
using game::RecordText;

constexpr int kTurns = 500;
constexpr int kResumeAt = 180;  // the turn the game is resumed from its record
constexpr int kRescues = 3;     // rescues a game may take before it is over

// Plays `game` turn by turn with `writer` keeping its text; every text must be the whole rewrite.
// Returns the kinds of action the game recorded.
std::set<RecordAction::Kind> PlayChecked(std::unique_ptr<RecordedGame>& game, RecordLineWriter& writer,
                                         engine::Random& random, int resumeAt) {
    for (int turn = 0; turn < kTurns && !recordskit::Over(game->state(), kRescues); ++turn) {
        if (turn == resumeAt) {
            std::string error;
            std::unique_ptr<RecordedGame> resumed = RecordedGame::Resume(game->record(), error);
            EXPECT_NE(resumed, nullptr) << error;
            if (!resumed) break;
            game = std::move(resumed);
            writer.Forget();
        }
        recordskit::Turn(*game, random);
        const GameRecord& record = game->record();
        EXPECT_EQ(writer.Text(record), RecordText::Write(record)) << "turn " << turn;
        EXPECT_EQ(writer.keptActions(), record.actions.size()) << "turn " << turn;
    }
    std::set<RecordAction::Kind> kinds;
    for (const RecordAction& a : game->record().actions) kinds.insert(a.kind);
    return kinds;
}

TEST(RecordLine, EveryTextIsTheWholeRewriteOverGamesOfEveryActionAResumeAndANewGame) {
    std::set<RecordAction::Kind> kinds;
    uint32_t seed = 11;
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        engine::Random random(seed);
        RecordLineWriter writer;
        auto played = std::make_unique<RecordedGame>(mode, seed);
        played->Start();
        EXPECT_EQ(writer.Text(played->record()), RecordText::Write(played->record())) << "no action yet";
        const std::set<RecordAction::Kind> first = PlayChecked(played, writer, random, kResumeAt);
        kinds.insert(first.begin(), first.end());
        // The next game, on the same writer once told.
        writer.Forget();
        auto next = std::make_unique<RecordedGame>(mode, ++seed);
        next->Start();
        PlayChecked(next, writer, random, -1);
    }
    for (RecordAction::Kind kind : {RecordAction::Kind::Drop, RecordAction::Kind::Refill, RecordAction::Kind::Undo,
                                    RecordAction::Kind::Refresh, RecordAction::Kind::Rescue, RecordAction::Kind::Pause})
        EXPECT_EQ(kinds.count(kind), 1u) << "no action '" << static_cast<char>(kind) << "' was played";
}

TEST(RecordLine, ARecordThatDoesNotGoOnFromTheKeptTextIsWrittenWhole) {
    auto played = std::make_unique<RecordedGame>(GameMode::CLASSIC, 5);
    played->Start();
    engine::Random random(5);
    while (played->record().actions.size() < 12) recordskit::Turn(*played, random);
    const GameRecord record = played->record();

    struct Case {
        const char* name;
        GameRecord other;
    };
    GameRecord fewer = record;
    fewer.actions.resize(6);
    GameRecord anotherSeed = record;
    anotherSeed.seed += 1;
    GameRecord anotherMode = record;
    anotherMode.mode = GameMode::TIMED;
    GameRecord anotherLast = record;
    anotherLast.actions.back().ticks += 7;
    GameRecord summaryOnly = record;  // a record at its bound adds no action, but its summary moves on
    summaryOnly.ticks += 40;
    summaryOnly.score += 20;
    for (const Case& c : {Case{"fewer actions", fewer}, Case{"another seed", anotherSeed},
                          Case{"another mode", anotherMode}, Case{"another last action", anotherLast},
                          Case{"the summary alone moved on", summaryOnly}}) {
        SCOPED_TRACE(c.name);
        RecordLineWriter writer;
        ASSERT_EQ(writer.Text(record), RecordText::Write(record));
        EXPECT_EQ(writer.Text(c.other), RecordText::Write(c.other));
        EXPECT_EQ(writer.Text(record), RecordText::Write(record)) << "and back";
    }
}

// --- on the play screen ---

// The landing that clears the least, so that the board fills up towards a rescue.
bool DropClearingLeast(ModeGame& m) {
    const game::PlayGame& core = m.play()->Core()->game();
    int best = -1, bestRow = 0, bestColumn = 0, bestClears = 1 << 20;
    const auto shapes = core.WaitingShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (!shapes[i]) continue;
        for (int r = 0; r < game::BoardMask::ROWS; ++r)
            for (int c = 0; c < game::BoardMask::COLUMNS; ++c)
                if (const auto* p = core.state().board.PlaceFor(*shapes[i], r, c)) {
                    const int clears = core.state().board.ClearsOf(*p).count();
                    if (clears < bestClears) {
                        bestClears = clears;
                        best = static_cast<int>(i);
                        bestRow = r;
                        bestColumn = c;
                    }
                }
    }
    if (best < 0) return false;
    m.s().Drop(best, bestRow, bestColumn);
    m.game().StepFrames(2);
    return true;
}

// Saves as the game does and checks the stored record against the whole rewrite.
void ExpectStoredIsWholeRewrite(ModeGame& m, const std::string& after) {
    ASSERT_TRUE(m.play()->RecordReplays()) << after;
    game::GameProgressManager::Instance()->SaveGame();
    EXPECT_EQ(m.game().prefs().GetString("GameProgressCLASSICRecord"), RecordText::Write(m.play()->Core()->record()))
        << after;
}

TEST(RecordLine, TheStoredRecordIsTheWholeRewriteAtEverySaveOfAGamePlayedOnTheScreen) {
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", 5000}});
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(DropClearingLeast(m));
        ExpectStoredIsWholeRewrite(m, "drop " + std::to_string(i));
    }
    m.game().Tap("btn_undo");
    m.game().StepSeconds(0.5);
    ExpectStoredIsWholeRewrite(m, "the undo");
    m.game().Tap("btn_refresh");
    m.game().StepSeconds(0.5);
    ExpectStoredIsWholeRewrite(m, "the refresh");
    m.game().Tap("btn_pause");
    m.game().StepSeconds(0.6);
    m.game().Tap("btn_close");
    m.game().StepSeconds(0.6);
    ExpectStoredIsWholeRewrite(m, "the pause");

    m.SwitchTo(GameMode::CLASSIC);  // saved on the way home, resumed from the mode panel
    ExpectStoredIsWholeRewrite(m, "the resume");
    bool rescued = false;
    for (int drop = 0; drop < 200 && !rescued; ++drop) {
        ASSERT_TRUE(DropClearingLeast(m));
        ExpectStoredIsWholeRewrite(m, "resumed, drop " + std::to_string(drop));
        if (m.play()->isRescuePanelShown) {
            m.game().StepSeconds(0.5);
            m.game().Tap("btn_rescue_continue");
            m.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.5);
            rescued = true;
        }
    }
    ASSERT_TRUE(rescued) << "the board never filled up";
    ExpectStoredIsWholeRewrite(m, "the rescue");
    ASSERT_TRUE(DropClearingLeast(m));
    ExpectStoredIsWholeRewrite(m, "the drop after the rescue");
    std::set<RecordAction::Kind> kinds;
    for (const RecordAction& a : m.play()->Core()->record().actions) kinds.insert(a.kind);
    for (RecordAction::Kind kind : {RecordAction::Kind::Undo, RecordAction::Kind::Refresh, RecordAction::Kind::Rescue,
                                    RecordAction::Kind::Pause})
        EXPECT_EQ(kinds.count(kind), 1u) << "the screen's game has no action '" << static_cast<char>(kind) << "'";

    m.game().Tap("btn_pause");
    m.game().StepSeconds(0.6);
    m.game().Tap("btn_restart");
    m.game().StepSeconds(1.5);
    ASSERT_NE(m.play(), nullptr);
    ASSERT_TRUE(m.play()->Core()->record().actions.empty()) << "a new game";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(DropClearingLeast(m));
        ExpectStoredIsWholeRewrite(m, "new game, drop " + std::to_string(i));
    }
}

}  // namespace
}  // namespace modes_test
