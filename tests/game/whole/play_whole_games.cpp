// Whole classic games played with the pointer, as a player would, from the first drop to the
// game-over screen and a replay. Every drop is checked against the rules core (PlayGame) playing on
// from the scene's state (what it fills, what it clears, what it scores), and from time to time the
// application is sent to the background and the game is resumed in a fresh program from what was
// stored.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "play/ModeRules.h"
#include "play/PlayGame.h"
#include "tests/game/fixtures/core_mirror.h"
#include "tests/game/fixtures/rules_fixture.h"
#include "screens/GameOver.h"

namespace rules_test {
namespace {

using Board = std::array<std::array<bool, 9>, 9>;

struct Move {
    int container;
    int row, column;  // cell under the shape's first block
};

// The rules core's answer for the scene's game as it stands: the drops that fit, and for each
// the board and the points after it.
struct CoreModel {
    const game::ModeRules& rules = game::ModeRules::For(game::GameMode::CLASSIC);
    game::PlayGame core{rules, 1};

    void TakeScene() { core.Restore(core_mirror::SceneState(rules)); }

    std::vector<Move> FittingMoves() const {
        std::vector<Move> moves;
        const std::vector<const game::FinderShape*> shapes = core.WaitingShapes();
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i])
                for (int r = 0; r < 9; ++r)
                    for (int c = 0; c < 9; ++c)
                        if (core.state().board.PlaceFor(*shapes[i], r, c)) moves.push_back({static_cast<int>(i), r, c});
        return moves;
    }

    // The board and the points after the drop, on a copy of the game.
    std::pair<Board, int> Apply(const Move& m) const {
        game::PlayGame trial = core;
        bool landed = false;
        trial.Drop(m.container, m.row, m.column, &landed);
        EXPECT_TRUE(landed) << "the core takes no drop at " << m.row << "," << m.column;
        trial.Refill();
        Board board{};
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) board[r][c] = game::BoardMask::Has(trial.state().board.filled, r, c);
        return {board, trial.state().score - core.state().score};
    }
};

void ExpectCellsConsistent(PlayScreen& s, const Board& expected) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const Block* cell = s.Cell(r, c);
            ASSERT_EQ(cell->isFilled, expected[r][c]) << "cell " << r << "," << c;
            EXPECT_EQ(cell->blockID >= 0, cell->isFilled) << "cell " << r << "," << c;
            EXPECT_EQ(cell->blockType >= 0, cell->isFilled) << "cell " << r << "," << c;
        }
}

std::vector<int> WaitingShapes(PlayScreen& s) {
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(s.ShapeIn(i) ? s.ShapeIn(i)->ShapeID : -1);
    return ids;
}

TEST(WholeGames, PlayedToTheEndTheyScoreAsTheModelSaysAndResumeAfterEveryBackgrounding) {
    std::mt19937 pick(20261222);
    auto s = std::make_unique<PlayScreen>();
    int gamesFinished = 0;
    int dropsDone = 0, resumes = 0, clears = 0;
    for (int move = 0; move < 600 && gamesFinished < 2; ++move) {
        CoreModel model;
        model.TakeScene();
        const std::vector<Move> moves = model.FittingMoves();
        if (moves.empty()) {
            // No waiting shape fits: the game ends on its own and the record is gone.
            s->game().StepSeconds(2.5);
            ASSERT_TRUE(s->gameOverScreen()->activeSelf()) << "no move left but no game over";
            EXPECT_FALSE(s->game().prefs().HasKey("GameProgressCLASSIC"));
            const int finalScore = s->score()->Score;
            s->game().StepSeconds(4);  // a new best shows its panel first, then the count-up
            EXPECT_GE(s->game().prefs().GetInt("BestScore", 0), finalScore);
            s->game().Tap("btn_replay");
            s->game().StepSeconds(1.5);
            ASSERT_NE(s->play(), nullptr);
            EXPECT_EQ(s->score()->Score, 0);
            EXPECT_EQ(s->FilledCount(), 0);
            ++gamesFinished;
            continue;
        }
        // Mostly the drop that scores best (as a player aims for clears), sometimes any drop.
        Move m = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(pick)];
        if (std::uniform_int_distribution<int>(0, 9)(pick) < 7) {
            int best = -1;
            for (const Move& candidate : moves) {
                const int points = model.Apply(candidate).second;
                if (points > best) {
                    best = points;
                    m = candidate;
                }
            }
        }
        const auto [after, points] = model.Apply(m);
        clears += points >= 10;
        const int scoreBefore = s->score()->Score;
        const int movesBefore = s->play()->MoveCount;

        s->Drop(m.container, m.row, m.column);
        s->game().StepSeconds(0.4);  // refill, slide-ins and packing settle

        ASSERT_EQ(s->play()->MoveCount, movesBefore + 1) << "move " << move << " was not taken";
        ExpectCellsConsistent(*s, after);
        ASSERT_EQ(s->score()->Score, scoreBefore + points) << "move " << move;
        ++dropsDone;

        if (move % 7 == 3 && !s->gameOverScreen()->activeSelf() && !s->play()->isRescueOnScreen) {
            // The player leaves for another app and the system ends the program there.
            s->game().engine().ApplicationPause(true);
            auto stored = s->game().prefs().Snapshot();
            const int score = s->score()->Score;
            const std::vector<int> shapes = WaitingShapes(*s);
            s.reset();
            ++resumes;
            s = std::make_unique<PlayScreen>(stored);
            ExpectCellsConsistent(*s, after);
            EXPECT_EQ(s->score()->Score, score);
            EXPECT_EQ(s->play()->MoveCount, movesBefore + 1);
            // Resumed shapes are packed to the first containers, in their order.
            std::vector<int> kept;
            for (int id : shapes)
                if (id != -1) kept.push_back(id);
            for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(WaitingShapes(*s)[i], kept[i]);
        }
    }
    EXPECT_EQ(gamesFinished, 2);
    // The games exercised what they are meant to (with this seed: 52 drops, 8 clears, 6 resumes).
    EXPECT_GE(dropsDone, 40);
    EXPECT_GE(clears, 5);
    EXPECT_GE(resumes, 5);
}

}  // namespace
}  // namespace rules_test
