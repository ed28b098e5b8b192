// The soak: whole games on the game's own scene, one after another in every mode, each drop a
// real drag chosen by the move finder (or, now and then, any drop that fits, so that games end),
// with the undo, the tip, the refresh, the theme, the pause screen, leaving for the menu and
// resuming mixed in at random. After every drop the board and the score must be what the finder's model says.
//
// `make test` plays a few games; `make games-soak` plays a thousand under the sanitizers, in
// parallel runs (BP_GAMES_SOAK sets a run's number of games, BP_GAMES_SOAK_SEED its seed).
#include "tests/game/fixtures/menu_walk.h"
#include "tests/game/fixtures/rules_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "frame/GameController.h"
#include "play/BombRules.h"
#include "play/FinderDrop.h"
#include "play/MoveFinder.h"
#include "rules/Timer.h"
#include "screens/TipHint.h"

namespace rules_test {
namespace {

using game::BoardMask;
using game::FinderDrop;
using game::FinderShape;
using game::GameMode;
using game::MoveFinder;
using Bits = BoardMask::Bits;

constexpr int kShortGames = 5;  // one in each mode
constexpr uint32_t kSeed = 20261223;
constexpr int kFinderShare = 60;       // percent of drops the finder chooses; the others are any fit
constexpr int kActionShare = 12;       // percent of turns that press a button first
constexpr int kMaxMovesPerGame = 400;  // a game that goes on longer is a fault of the soak
constexpr float kClearOfThreshold = 200;
constexpr int kRichBalance = 1000000;
constexpr int kTouchWaitFrames = 120;
constexpr double kGameSettles = 1.5;  // after a mode button, before the first check

const GameMode kModes[] = {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                           GameMode::CHALLENGE};

int GamesToPlay() {
    if (const char* n = std::getenv("BP_GAMES_SOAK")) return std::max(1, std::atoi(n));
    return kShortGames;
}

// Parallel runs of the long soak each take a seed of their own.
uint32_t SoakSeed() {
    if (const char* n = std::getenv("BP_GAMES_SOAK_SEED")) return static_cast<uint32_t>(std::strtoul(n, nullptr, 10));
    return kSeed;
}

class Soak {
public:
    Soak() : s_({{"coinBalance", kRichBalance}}), rng_(SoakSeed()) {
        // The tip's own search limits, so that the tip can be checked against this finder.
        finder_.SetLeafBudget(game::TipHint::SEARCH_LEAF_BUDGET);
    }

    void Run(int games) {
        for (int g = 0; g < games; ++g) {
            SCOPED_TRACE("game " + std::to_string(g) + " in " + game::GameModeName(mode_));
            PlayOneGame();
            if (HasFatalFailure()) return;
            ++gamesPlayed_;
            // The next game in the next mode, through the menu.
            mode_ = kModes[(g + 1) % std::size(kModes)];
            s_.game().Tap("btn_home");
            s_.game().StepSeconds(1.5);
            StartFromMenu();
            if (HasFatalFailure()) return;
            model_ = 0;
            score_ = 0;
            undoable_ = false;
        }
    }

    int gamesPlayed() const { return gamesPlayed_; }
    int drops() const { return drops_; }
    int resumes() const { return resumes_; }
    int tips() const { return tips_; }

private:
    static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }

    void StartFromMenu() {
        ASSERT_NE(s_.game().Find("btn_modes"), nullptr) << "not on the main menu";
        menu_walk::StartFromModePanel(s_.game(), mode_, kGameSettles);
    }

    std::vector<FinderShape> Waiting() const { return s_.spawner()->WaitingCells(); }

    static bool AnyFits(Bits board, const std::vector<FinderShape>& shapes) {
        for (const FinderShape& shape : shapes)
            for (const FinderShape::Placement& p : shape.placements())
                if (!(board & p.cells)) return true;
        return false;
    }

    void ExpectModel(const char* after) {
        ASSERT_EQ(s_.play()->Board().filled, model_) << "board after " << after;
        ASSERT_EQ(s_.score()->Score, score_) << "score after " << after;
    }

    void PlayOneGame() {
        for (int move = 0; move < kMaxMovesPerGame; ++move) {
            ASSERT_NE(s_.play(), nullptr);
            if (TimeRanOut()) return;
            ExpectModel("the last step");
            if (HasFatalFailure()) return;
            if (static_cast<int>(rng_() % 100) < kActionShare) {
                PressSomething();
                if (HasFatalFailure() || Ended()) return;
                if (TimeRanOut()) return;
            }
            if (!AnyFits(model_, Waiting()) && !PlayOnAfterNoMove()) return;
            if (HasFatalFailure()) return;
            Drop(Waiting());
            if (HasFatalFailure()) return;
            if (!AnyFits(model_, Waiting())) {
                if (!PlayOnAfterNoMove()) return;
            } else if (s_.play()->isRescueOnScreen) {
                // A bomb went off, or the time ran out.
                if (game::Timer::CountsDown(mode_) && s_.play()->timeSlider->remainingSeconds() <= 0)
                    ++timeEnds_;
                else
                    ++bombEnds_;
                return ExpectGameOver();
            }
        }
        FAIL() << "a game lasted more than " << kMaxMovesPerGame << " moves";
    }

    bool Ended() { return std::exchange(ended_, false); }

    // The countdown of a timed game has ended it.
    bool TimeRanOut() {
        if (!s_.play()->isRescueOnScreen) return false;
        EXPECT_TRUE(game::Timer::CountsDown(mode_)) << "the game ended between moves";
        ++timeEnds_;
        ExpectGameOver();
        return true;
    }

    // No waiting shape fits: the rescue offer when coins allow (taken or declined at random),
    // else the end. True when the game goes on.
    bool PlayOnAfterNoMove() {
        s_.game().StepFrames(1);
        if (s_.play()->isRescuePanelShown) {
            if (rng_() % 2) {
                s_.game().Tap("btn_rescue_continue");
                s_.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.3);
                for (int i = BoardMask::ROWS / 2 - 1; i <= BoardMask::ROWS / 2 + 1; ++i)
                    model_ &= ~(BoardMask::Row(i) | BoardMask::Column(i));
                ++rescues_;
                undoable_ = false;  // the rescue drops the undo snapshot: the undo button does nothing
                ExpectModel("a rescue");
                if (HasFatalFailure()) return false;
                return AnyFits(model_, Waiting()) || PlayOnAfterNoMove();
            }
            s_.game().Tap("btn_rescue_decline");
        }
        ExpectGameOver();
        return false;
    }

    // A level-up pause locks touch for a moment; the next drag waits for it.
    void WaitForTouch() {
        for (int i = 0; i < kTouchWaitFrames && !game::InputManager::isTouchAvailable; ++i) s_.game().StepFrames(1);
    }

    // The board after a drop is the model's, except for a bomb its mode may just have placed.
    void Reconcile(Bits predicted) {
        const Bits actual = s_.play()->Board().filled;
        ASSERT_EQ(predicted & ~actual, Bits{0}) << "cells the model has filled are empty";
        const Bits extra = actual & ~predicted;
        if (extra) {
            ASSERT_EQ(BoardMask::Count(extra), 1) << "more than one new cell";
            ASSERT_TRUE(game::BombRules::HasBombs(mode_)) << "a new filled cell in a mode without bombs";
            for (int r = 0; r < BoardMask::ROWS; ++r)
                for (int c = 0; c < BoardMask::COLUMNS; ++c)
                    if (BoardMask::Has(extra, r, c)) {
                        ASSERT_TRUE(s_.Cell(r, c)->isBomb) << "the new cell is no bomb";
                    }
            ASSERT_EQ(s_.play()->MoveCount % game::BombRules::DROPS_PER_BOMB, 0);
            ++bombs_;
        }
        model_ = actual;
    }

    void ExpectGameOver() {
        s_.game().StepSeconds(2.5);
        ASSERT_TRUE(s_.gameOverScreen()->activeSelf()) << "no move left but no game over";
        EXPECT_FALSE(s_.game().prefs().HasKey(std::string("GameProgress") + game::GameModeName(mode_)));
        s_.game().StepSeconds(4);  // the best-score panel and the count-up
    }

    void Drop(const std::vector<FinderShape>& shapes) {
        std::vector<const FinderShape*> waiting;
        for (const FinderShape& shape : shapes) waiting.push_back(&shape);
        int container = -1;
        const FinderShape::Placement* place = nullptr;
        if (static_cast<int>(rng_() % 100) < kFinderShare) {
            finder_.SetBombs(s_.play()->Board().Bombs());
            const MoveFinder::Plan plan = finder_.FindBest(model_, waiting);
            ASSERT_FALSE(plan.steps.empty());
            container = plan.steps.front().shape;
            place = shapes[container].At(plan.steps.front().row, plan.steps.front().column);
        } else {
            std::vector<std::pair<int, const FinderShape::Placement*>> fitting;
            for (size_t i = 0; i < shapes.size(); ++i)
                for (const FinderShape::Placement& p : shapes[i].placements())
                    if (!(model_ & p.cells)) fitting.emplace_back(static_cast<int>(i), &p);
            const auto& pick = fitting[std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(rng_)];
            container = pick.first;
            place = pick.second;
        }
        ASSERT_NE(place, nullptr);
        const FinderDrop expected = FinderDrop::Apply(model_, *place, shapes[container].cellCount());
        const int moves = s_.play()->MoveCount;
        beforeDrop_ = model_;
        scoreBeforeDrop_ = score_;

        const Vector2 press = s_.CanvasOf(s_.ShapeIn(container)->gameObject());
        s_.PickUp(container);
        s_.game().PointerMove(0, {press.x, press.y + kClearOfThreshold});
        s_.DragOver(place->row, place->column);
        s_.Release();
        s_.game().StepSeconds(0.4);  // refill, slide-ins and packing settle

        // The time may run out while the shape is held: the shape goes back and the game ends.
        if (s_.play()->MoveCount == moves && s_.play()->isRescueOnScreen && game::Timer::CountsDown(mode_)) return;
        ASSERT_EQ(s_.play()->MoveCount, moves + 1) << "the drop was not taken";
        Reconcile(expected.board);
        score_ += expected.points;
        ++drops_;
        undoable_ = true;
        ExpectModel("a drop");
        if (!s_.play()->isRescueOnScreen) WaitForTouch();
    }

    void PressSomething() {
        enum { kTip, kRefresh, kTheme, kPauseAndBack, kPauseHomeResume, kUndo, kActions };
        switch (rng_() % kActions) {
            case kTip: {
                const std::vector<FinderShape> shapes = Waiting();
                std::vector<const FinderShape*> waiting;
                for (const FinderShape& shape : shapes) waiting.push_back(&shape);
                finder_.SetBombs(s_.play()->Board().Bombs());
                const MoveFinder::Plan plan = finder_.FindBest(model_, waiting);
                s_.game().Tap("btn_tip");
                game::TipHint* tip = game::GamePlayUI::Existing()->tipHint.get();
                ASSERT_EQ(tip->isShowing(), !plan.steps.empty());
                if (!plan.steps.empty()) {
                    Bits shown = 0;
                    for (const auto& cell : tip->cells()) shown |= BoardMask::Cell(cell->rowID, cell->columnID);
                    EXPECT_EQ(shown, plan.steps.front().cells) << "the tip is not the finder's best";
                    EXPECT_EQ(tip->container(), plan.steps.front().shape);
                }
                ++tips_;
                s_.game().StepSeconds(rng_() % 2 ? 2.2 : 0.5);  // run out, or be ended by the next touch
                break;
            }
            case kUndo:
                // Takes back the last drop: the board, the score and the shapes before it.
                if (!undoable_) break;
                s_.game().Tap("btn_undo");
                s_.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
                model_ = beforeDrop_;
                score_ = scoreBeforeDrop_;
                undoable_ = false;
                ++undos_;
                ExpectModel("an undo");
                break;
            case kRefresh:
                undoable_ = false;
                s_.game().Tap("btn_refresh");
                s_.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
                s_.game().StepSeconds(0.3);
                // A refresh that deals nothing that fits ends the game (or offers the rescue).
                if (!AnyFits(model_, Waiting())) ended_ = !PlayOnAfterNoMove();
                break;
            case kTheme:
                s_.game().Tap("btn_theme");
                s_.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
                break;
            case kPauseAndBack:
                s_.game().Tap("btn_pause");
                s_.game().StepSeconds(0.5);
                s_.game().Tap("btn_close");
                s_.game().StepSeconds(0.5);
                break;
            case kPauseHomeResume: {
                // The pause screen's home writes the game; the next game of the mode resumes it.
                undoable_ = false;
                const std::vector<int> shapes = ShapeIds();
                menu_walk::HomeThroughPause(s_.game());
                if (HasFatalFailure()) return;
                StartFromMenu();
                if (HasFatalFailure()) return;
                ExpectModel("a resume");
                std::vector<int> kept;
                for (int id : shapes)
                    if (id >= 0) kept.push_back(id);
                const std::vector<int> now = ShapeIds();
                for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(now[i], kept[i]) << "container " << i;
                ++resumes_;
                if (!AnyFits(model_, Waiting())) ended_ = !PlayOnAfterNoMove();
                break;
            }
        }
    }

    std::vector<int> ShapeIds() const {
        std::vector<int> ids;
        for (size_t i = 0; i < s_.spawner()->ShapeContainers.size(); ++i)
            ids.push_back(s_.ShapeIn(static_cast<int>(i)) ? s_.ShapeIn(static_cast<int>(i))->ShapeID : -1);
        return ids;
    }

    PlayScreen s_;
    std::mt19937 rng_;
    MoveFinder finder_;
    GameMode mode_ = GameMode::CLASSIC;
    Bits model_ = 0;
    int score_ = 0;
    Bits beforeDrop_ = 0;  // for the undo
    int scoreBeforeDrop_ = 0;
    bool undoable_ = false;
    int undos_ = 0;
    bool ended_ = false;
    int gamesPlayed_ = 0, drops_ = 0, resumes_ = 0, tips_ = 0, rescues_ = 0, bombs_ = 0, bombEnds_ = 0, timeEnds_ = 0;

public:
    int rescues() const { return rescues_; }
    int bombs() const { return bombs_; }
    int bombEnds() const { return bombEnds_; }
    int timeEnds() const { return timeEnds_; }
    int undos() const { return undos_; }
};

TEST(GamesSoak, RealGamesInEveryModeFollowTheFindersModel) {
    Soak soak;
    const int games = GamesToPlay();
    soak.Run(games);
    EXPECT_EQ(soak.gamesPlayed(), games);
    EXPECT_GT(soak.drops(), games * 10);
    std::printf("games soak: %d games, %d drops, %d resumes, %d tips, %d rescues, %d bombs (%d went off), %d timed out, %d undos\n",
                soak.gamesPlayed(), soak.drops(), soak.resumes(), soak.tips(), soak.rescues(), soak.bombs(),
                soak.bombEnds(), soak.timeEnds(), soak.undos());
}

}  // namespace
}  // namespace rules_test
