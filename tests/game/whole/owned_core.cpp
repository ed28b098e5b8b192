// The play screen owns its game on the rules core: the scene shows the core's state after every
// drop, undo puts back the core's copy, a game resumed from its saved record goes on as the
// uninterrupted one, the daily challenge deals from its date under its own keys, and a finished
// game is handed on once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "play/PlayBoard.h"
#include "records/DailyBook.h"
#include "records/DailyDeal.h"
#include "records/RecordText.h"
#include "records/RecordedGame.h"
#include "save/GameProgressManager.h"
#include "save/PlaySession.h"
#include "tests/game/fixtures/core_mirror.h"
#include "tests/game/fixtures/modes_fixture.h"

namespace {

using namespace modes_test;
using game::BoardMask;
using game::PlayState;

// The scene as the core's state; the clock as the bar shows it.
PlayState Shown(ModeGame& m) {
    return core_mirror::SceneState(m.play()->Core()->game().rules());
}

// Compares the two states field by field, so a failure names the field that drifted, and the given
// text says after which step.
void ExpectShowsCore(ModeGame& m, const std::string& after) {
    const PlayState shown = Shown(m);
    const PlayState& core = m.play()->Core()->state();
    EXPECT_EQ(shown.board.filled, core.board.filled) << after;
    EXPECT_EQ(shown.board.bombCounter, core.board.bombCounter) << after;
    // Bit i of the filled mask stands for cell i. Block types are compared on filled cells alone,
    // so whatever type an empty cell carries cannot fail the check.
    for (int i = 0; i < BoardMask::CELLS; ++i)
        if ((core.board.filled >> i) & 1) EXPECT_EQ(shown.board.blockType[i], core.board.blockType[i]) << after << " cell " << i;
    EXPECT_EQ(shown.waiting, core.waiting) << after;
    EXPECT_EQ(shown.dealer.bag(), core.dealer.bag()) << after;
    EXPECT_EQ(shown.score, core.score) << after;
    EXPECT_EQ(shown.moves, core.moves) << after;
    EXPECT_EQ(shown.level, core.level) << after;
    EXPECT_EQ(shown.exp, core.exp) << after;
    // The clock and the bonus seconds are compared only where the mode's rules have a clock.
    if (m.play()->Core()->game().rules().clock) {
        EXPECT_EQ(shown.clockSeconds, core.clockSeconds) << after;
        EXPECT_EQ(shown.bonusGiven, core.bonusGiven) << after;
    }
}

// The landing of a waiting shape that clears the most, first container and cell first.
struct Landing {
    // A container of -1 means that no waiting shape fits anywhere.
    int container = -1, row = -1, column = -1;
};
// Tries each waiting shape on each cell of the core's board and changes nothing. The best count
// starts at -1, so a landing that clears nothing still beats having none, and the strict
// comparison keeps the first of equals. If the landings clear 0, 1 and 1, the second is returned.
Landing BestLanding(ModeGame& m) {
    const game::PlayGame& core = m.play()->Core()->game();
    Landing best;
    int bestClears = -1;
    const auto shapes = core.WaitingShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        // A container whose shape has been used has nothing to try, but its index still counts,
        // since the index is what the drop needs.
        if (!shapes[i]) continue;
        for (int r = 0; r < BoardMask::ROWS; ++r)
            for (int c = 0; c < BoardMask::COLUMNS; ++c)
                if (const auto* p = core.state().board.PlaceFor(*shapes[i], r, c)) {
                    const int clears = core.state().board.ClearsOf(*p).count();
                    if (clears > bestClears) {
                        bestClears = clears;
                        best = {static_cast<int>(i), r, c};
                    }
                }
    }
    return best;
}

// Plays up to `drops` drops as a player would, each frame's refill and save included.
int PlayDrops(ModeGame& m, int drops, bool checkEach) {
    // The result can be smaller than asked for, when the game is ending or no shape fits, so
    // callers check it against the number they need.
    int played = 0;
    for (; played < drops; ++played) {
        if (m.play()->IsGameEnding()) break;
        const Landing l = BestLanding(m);
        if (l.container < 0) break;
        m.s().Drop(l.container, l.row, l.column);
        // The drop alone is not the whole turn: these frames let the screen refill the containers
        // and save before the states are compared or the next landing is chosen.
        m.game().StepFrames(2);
        if (checkEach) ExpectShowsCore(m, "drop " + std::to_string(played));
    }
    return played;
}

TEST(OwnedCore, TheSceneShowsTheCoresGameAfterEveryDropAndItsRecordReplaysToIt) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        ModeGame m(mode, {{"coinBalance", 0}});
        const int played = PlayDrops(m, 14, true);
        // A mode may end its game before 14 drops, but fewer than 5 would leave too little play to
        // prove anything.
        EXPECT_GE(played, 5);
        // Nothing was taken over from the scene: the record alone gives the same game.
        std::string error;
        // Replays the recorded actions from the start into a separate game. A record that cannot
        // be replayed gives null and fills in the error.
        std::unique_ptr<game::RecordedGame> replayed = game::RecordedGame::Resume(m.play()->Core()->record(), error);
        ASSERT_NE(replayed, nullptr) << error;
        const PlayState& live = m.play()->Core()->state();
        EXPECT_EQ(replayed->state().board, live.board);
        EXPECT_EQ(replayed->state().waiting, live.waiting);
        EXPECT_EQ(replayed->state().dealer.bag(), live.dealer.bag());
        EXPECT_EQ(replayed->state().score, live.score);
        EXPECT_EQ(replayed->state().clockSeconds, live.clockSeconds);
    }
}

// A drop that clears a row changes the board, the containers, the score and, in a timed mode, the
// clock, so one undo has much to put back.
TEST(OwnedCore, UndoPutsBackExactlyTheCoresCopyOfTheGameBeforeTheDrop) {
    struct Case { GameMode mode; bool bomb; };
    for (const Case c : {Case{GameMode::BLAST, true}, Case{GameMode::TIMED, false}, Case{GameMode::CHALLENGE, true}}) {
        SCOPED_TRACE(game::GameModeName(c.mode));
        ModeGame m(c.mode, {{"coinBalance", 500}});
        // A clearing drop with a bomb on the board that it ticks and one in the row it clears.
        m.s().FillRow(4, {0});
        // The first bomb lies in row 4 and goes with the clear; the second, in row 7, stays and is
        // ticked. The undo has to bring back the one and restore the count of the other.
        if (c.bomb) {
            m.s().Cell(4, 5)->MakeBomb(5);
            m.s().Cell(7, 7)->MakeBomb(3);
        }
        // The single block comes first because it fits the one gap left in row 4, at column 0.
        m.s().SetShapes({kSingle, kDomino, kSquare2});
        m.play()->timeSlider->SetTime(30);
        m.game().StepFrames(1);
        // The board, the shapes and the clock were set by hand in the scene, so the core must take
        // them over first. Without this the copy below would lack them and the undo would be
        // judged against the wrong game.
        m.play()->AdoptScene();
        // A copy, not a reference, because the core's state changes with the drop.
        const PlayState before = m.play()->Core()->state();
        m.s().Drop(0, 4, 0);
        m.game().StepFrames(2);
        // Had the row not been cleared, the mask would equal the old one with row 4 full. A
        // smaller number shows that cells went, so there is a clear to undo.
        ASSERT_LT(m.play()->Core()->state().board.filled, before.board.filled | BoardMask::Row(4));
        ASSERT_TRUE(m.play()->IsUndoAvailable());
        m.game().StepSeconds(0.5);  // time spent stays spent
        // Read after the half second has run, so that the time spent is already off the clock.
        const float clockBeforeUndo = m.play()->Core()->state().clockSeconds;
        // The seconds that the clear added to the clock. If it gave 5 and the clock stood at 34.5
        // before the undo, 29.5 is expected after it, not the 30 that was set at the start.
        const float bonus = m.play()->Core()->state().bonusGiven - before.bonusGiven;
        m.game().Tap("btn_undo");
        m.game().StepFrames(1);
        const PlayState& after = m.play()->Core()->state();
        EXPECT_EQ(after.board, before.board);
        EXPECT_EQ(after.waiting, before.waiting);
        EXPECT_EQ(after.dealer.bag(), before.dealer.bag());
        EXPECT_EQ(after.score, before.score);
        // If a mode with a clock gave no bonus, the next check could not show that the bonus is
        // taken back.
        if (m.play()->Core()->game().rules().clock) EXPECT_GT(bonus, 0);
        EXPECT_NEAR(after.clockSeconds, clockBeforeUndo - bonus, 0.001f) << "the clear's seconds go, the time spent stays";
        ExpectShowsCore(m, "the undo");
    }
}

TEST(OwnedCore, AGameResumedFromItsSavedRecordGoesOnAsTheUninterruptedOne) {
    for (GameMode mode : {GameMode::BLAST, GameMode::ADVANCE}) {
        SCOPED_TRACE(game::GameModeName(mode));
        ModeGame m(mode);
        // All six drops are required, so that the record has some play in it before the game is
        // left.
        ASSERT_GE(PlayDrops(m, 6, false), 6);
        // Copied before the screen is left, since leaving adds to the live record.
        const game::GameRecord record = m.play()->Core()->record();
        const std::string key = std::string("GameProgress") + game::GameModeName(mode);
        // The uninterrupted game: the same record replayed, generator and all.
        std::string error;
        // From here there are two games with one past: this one stays in memory, the other goes
        // through the save.
        std::unique_ptr<game::RecordedGame> uninterrupted = game::RecordedGame::Resume(record, error);
        ASSERT_NE(uninterrupted, nullptr) << error;

        m.SwitchTo(mode);  // leaves through the pause screen, which saves, and comes back
        game::GameRecord paused = record;  // the pause screen notes the pause
        // The pause is stamped with the ticks the record had already reached, so the saved text
        // must differ from the copy by this one action and no more.
        paused.actions.push_back({game::RecordAction::Kind::Pause, record.ticks});
        EXPECT_EQ(m.game().prefs().GetString(key + "Record"), game::RecordText::Write(paused));
        // Taken after the switch, because the game to compare is the one held by the screen that
        // came back.
        game::RecordedGame& resumed = *m.play()->Core();
        EXPECT_EQ(m.play()->GameSeed(), record.seed);
        EXPECT_EQ(resumed.state().dealer.bag(), uninterrupted->state().dealer.bag());
        EXPECT_EQ(resumed.state().waiting, uninterrupted->state().waiting);
        ExpectShowsCore(m, "the resume");
        for (int drop = 0; drop < 6 && !m.play()->IsGameEnding(); ++drop) {
            // The landing is chosen once, from the resumed game, and played in both; separate
            // choices could hide or invent a difference.
            const Landing l = BestLanding(m);
            ASSERT_GE(l.container, 0);
            m.s().Drop(l.container, l.row, l.column);
            m.game().StepFrames(2);
            uninterrupted->Drop(l.container, l.row, l.column);
            // The bare game has no frames to refill it, so the refill that the screen does by
            // itself is called by hand, after the drop as on the screen.
            uninterrupted->Refill();
            EXPECT_EQ(resumed.state().waiting, uninterrupted->state().waiting) << "drop " << drop;
            // Equal bags after each drop show that the random generator resumed at the same point,
            // not just that the boards agree.
            EXPECT_EQ(resumed.state().dealer.bag(), uninterrupted->state().dealer.bag()) << "drop " << drop;
            EXPECT_EQ(resumed.state().board, uninterrupted->state().board) << "drop " << drop;
        }
    }
}

TEST(OwnedCore, ARecordThatDoesNotReachTheSavedGameLeavesTheResumeToTheSavedBoard) {
    // A name for the failure trace and the text to put in place of the saved record.
    struct Case { const char* name; std::string text; };
    ModeGame m(GameMode::CLASSIC);
    ASSERT_GE(PlayDrops(m, 4, false), 4);
    const PlayState played = m.play()->Core()->state();
    game::GameRecord other = m.play()->Core()->record();
    // Half of the actions still make a readable record, but replaying them stops at an earlier
    // position than the saved board.
    other.actions.resize(other.actions.size() / 2);
    // The first text cannot be read as a record; the second can, but leads to another game. No
    // drop is made inside the loop, so both cases are held against the same state.
    for (const Case& c : {Case{"not a record", "BPR1 garbage"}, Case{"another game", game::RecordText::Write(other)}}) {
        SCOPED_TRACE(c.name);
        auto& g = m.game();
        menu_walk::HomeThroughPause(g);
        // A fatal failure in a helper returns from the helper alone, so the test has to ask for it
        // and stop here.
        ASSERT_FALSE(HasFatalFailure());
        // Written after leaving through the pause screen, whose own save would otherwise overwrite
        // it.
        g.prefs().SetString("GameProgressCLASSICRecord", c.text);
        // Remembers where the log ends now, so that only the lines of this resume are counted.
        const size_t linesBefore = g.logLines().size();
        menu_walk::StartFromModePanel(g, GameMode::CLASSIC);
        ASSERT_FALSE(HasFatalFailure());
        const auto& lines = g.logLines();
        EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(linesBefore), lines.end(),
                                [](const std::string& l) { return l.find("not used") != std::string::npos; }),
                  1)
            << "one error line";
        // The board, score and waiting shapes still come back, because they are saved apart from
        // the record.
        EXPECT_EQ(m.play()->Core()->state().board.filled, played.board.filled);
        EXPECT_EQ(m.play()->Core()->state().score, played.score);
        EXPECT_EQ(m.play()->Core()->state().waiting, played.waiting);
        // A new record goes on from the saved board.
        EXPECT_TRUE(m.play()->Core()->record().actions.empty());
    }
}

TEST(OwnedCore, TheDailyGameDealsFromItsDateUnderItsOwnKeys) {
    // The daily flag is static and would leak into later tests of the same process. A destructor
    // clears it even when a failed assertion returns early.
    struct Reset {
        ~Reset() { game::PlaySession::daily = false; }
    } reset;
    ModeGame m(GameMode::CLASSIC);
    auto& g = m.game();
    menu_walk::HomeThroughPause(g);
    ASSERT_FALSE(HasFatalFailure());
    // Read after the pause screen has saved the classic game, to prove at the end that the daily
    // game did not write over it.
    const std::string classicBefore = g.prefs().GetString("GameProgressCLASSIC");
    // The daily challenge's screen opens its game.
    g.platform().today = "2026-12-25";
    // The date is already set, since the daily game takes its seed from it. The waits give each
    // screen time to open before the next button is tapped.
    g.Tap("btn_modes");
    g.StepSeconds(0.6);
    g.Tap("btn_daily");
    g.StepSeconds(0.6);
    g.Tap("btn_daily_play");
    g.StepSeconds(1.0);
    ASSERT_TRUE(game::PlaySession::daily);
    ASSERT_EQ(game::PlaySession::dailyDate, (game::LocalDate{2026, 12, 25}));
    ASSERT_NE(GamePlay::Existing(), nullptr);
    const uint32_t seed = game::DailyDeal::SeedFor(game::PlaySession::dailyDate);
    EXPECT_EQ(m.play()->GameSeed(), seed);
    EXPECT_EQ(m.play()->Core()->record().seed, seed);
    EXPECT_EQ(m.play()->Core()->record().mode, GameMode::CLASSIC);
    // A separate game of the same mode and seed; starting it makes the first deal, which must
    // match what the screen shows.
    game::RecordedGame fresh(GameMode::CLASSIC, seed);
    fresh.Start();
    EXPECT_EQ(m.play()->Core()->state().waiting, fresh.state().waiting) << "the date's first deal";
    // The drops make the screen save, so there is something under the daily keys to look at.
    ASSERT_GE(PlayDrops(m, 2, false), 2);
    const std::string daily = game::DailyBook::SAVED_GAME_KEY;
    EXPECT_NE(m.game().prefs().GetString(daily), "");
    // The saved record must equal the live one, so the save has kept up with the last drop.
    EXPECT_EQ(m.game().prefs().GetString(daily + "Record"), game::RecordText::Write(m.play()->Core()->record()));
    EXPECT_EQ(m.game().prefs().GetString("GameProgressCLASSIC"), classicBefore) << "the classic game is left alone";
}

TEST(OwnedCore, AFinishedGameIsHandedOnOnceWithItsRecord) {
    for (End end : {End::kNoMove, End::kBomb, End::kClock}) {
        // Each way of ending needs a mode whose rules know it: a bomb needs blast, the clock needs
        // timed, and running out of moves is tested in classic.
        const GameMode mode = end == End::kBomb ? GameMode::BLAST : end == End::kClock ? GameMode::TIMED : GameMode::CLASSIC;
        SCOPED_TRACE(game::GameModeName(mode));
        ModeGame m(mode);
        std::vector<game::GameRecord> finished;
        std::vector<bool> daily;
        // The handler keeps copies of the records, but it refers to local vectors, so it must be
        // unsubscribed before they go out of scope.
        const int token = game::PlaySession::OnGameFinished.Subscribe([&](const game::GameRecord& r, bool d) {
            finished.push_back(r);
            daily.push_back(d);
        });
        EndTheGame(m, end);
        m.game().StepSeconds(6);
        EXPECT_TRUE(m.GameOverShown());
        // More time after the game-over screen has appeared, so that a second report would be
        // caught as well.
        m.game().StepSeconds(2);
        game::PlaySession::OnGameFinished.Unsubscribe(token);
        // Fatal, because the checks below read the first entry.
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_FALSE(daily[0]);
        EXPECT_EQ(finished[0].score, m.s().score()->Score);
        EXPECT_NE(finished[0].end, game::PlayEnd::None);
        EXPECT_EQ(finished[0].mode, mode);
    }
}

// Reads the sample saved game of a mode from the source tree. A file that cannot be read fails the
// test and gives an empty text, which the caller checks for.
std::string SampleText(GameMode mode) {
    std::filesystem::path source(__FILE__);
    // The compiler may record a relative source path, which would depend on the working directory;
    // it is resolved from the folder of the running program instead, found through /proc.
    if (source.is_relative()) source = std::filesystem::canonical("/proc/self/exe").parent_path() / source;
    // Two steps up from the file lead from tests/game/whole to tests/game, so classic reads
    // tests/game/save/samples/CLASSIC.xml.
    const auto path = source.parent_path().parent_path() / "save" / "samples" / (std::string(game::GameModeName(mode)) + ".xml");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saved games written by real games before the play screen owned its core: resumed and
// written again from the core's state, each is the same text, byte for byte (a countdown has
// run for the start's second meanwhile).
TEST(OwnedCore, ASavedGameMappedFromTheCoreIsTheTextTheSceneWroteBefore) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE, GameMode::CHALLENGE}) {
        const std::string name = game::GameModeName(mode);
        SCOPED_TRACE(name);
        std::string sample = SampleText(mode);
        ASSERT_FALSE(sample.empty());
        // The sample is stored under the mode's key without a record beside it, so the game has to
        // be resumed from the saved board.
        ModeGame m(mode, {{"GameProgress" + name, sample}});
        ASSERT_NE(m.play(), nullptr);
        // A countdown has moved on since the resume, so the time in the expected text is replaced
        // by the one the bar has now.
        if (m.play()->Core()->game().rules().clock) {
            const std::string open = "<RemainingTime>", close = "</RemainingTime>";
            const size_t at = sample.find(open);
            ASSERT_NE(at, std::string::npos);
            const size_t end = sample.find(close, at);
            // Replaces just the digits between the tags. The opening tag has 15 characters: found
            // at 100 with the closing tag at 124, it gives 9 characters from 115. The number must
            // be spelled as the save spells it, or the texts would differ.
            sample.replace(at + open.size(), end - at - open.size(), std::to_string(m.play()->timeSlider->GetRemainingTime()));
        }
        EXPECT_EQ(game::GameProgressManager::Instance()->RecordOfRunningGame(), sample);
    }
}

// A save while a shape is held over the board (the application sent away mid-drag) keeps the
// cells under the preview empty: they are not the game's yet.
TEST(OwnedCore, ASaveDuringADragKeepsThePreviewedCellsEmpty) {
    ModeGame m(GameMode::CLASSIC);
    m.s().SetShapes({kSquare2, kSingle, kSingle});
    m.s().PickUp(0);
    m.s().DragOver(4, 4);
    // Four cells for a square of two by two. Without a preview on the board the test would pass
    // without testing anything.
    ASSERT_EQ(m.play()->highlightingBlocks.size(), 4u) << "the preview shows";
    const std::string text = game::GameProgressManager::Instance()->RecordOfRunningGame();
    const std::string emptyRow = "<Row>-1,-1,-1,-1,-1,-1,-1,-1,-1</Row>";
    size_t rows = 0;
    for (size_t at = text.find(emptyRow); at != std::string::npos; at = text.find(emptyRow, at + 1)) ++rows;
    // All 18 rows of this form must be found; a previewed cell saved as filled would spoil at
    // least one and lower the count.
    EXPECT_EQ(rows, 18u) << text;
    // Let go only after the text was taken, since the case is a save made while the shape is still
    // held.
    m.s().Release();
}

}  // namespace
