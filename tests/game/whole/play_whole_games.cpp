// Whole classic games played with the pointer, as a player would, from the first drop to the
// game-over screen and a replay. Every drop is checked against a model of the board worked out here
// (what it fills, what it clears, what it scores), and from time to time the application is sent to
// the background and the game is resumed in a fresh program from what was stored.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/game/fixtures/rules_fixture.h"
#include "screens/GameOver.h"
#include "shapes/ShapeBlock.h"

namespace rules_test {
namespace {

using Board = std::array<std::array<bool, 9>, 9>;

struct Move {
    int container;
    int row, column;  // cell under the shape's first block
};

Board Snapshot(PlayScreen& s) {
    Board b{};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) b[r][c] = s.Cell(r, c)->isFilled;
    return b;
}

std::vector<std::pair<int, int>> CellsOf(const ShapeInfo* shape, int row, int column) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& b : shape->ShapeBlocks)
        cells.emplace_back(row + b.rowID + shape->startOffsetX, column + b.columnID - shape->startOffsetY);
    return cells;
}

bool Fits(const Board& board, const std::vector<std::pair<int, int>>& cells) {
    for (auto [r, c] : cells)
        if (r < 0 || r > 8 || c < 0 || c > 8 || board[r][c]) return false;
    return true;
}

// The model's answer for a drop: the board afterwards and the points.
std::pair<Board, int> Apply(Board board, const std::vector<std::pair<int, int>>& cells) {
    for (auto [r, c] : cells) board[r][c] = true;
    Board cleared = board;
    int lines = 0;
    auto full = [&](auto cellAt) {
        for (int i = 0; i < 9; ++i)
            if (!board[cellAt(i).first][cellAt(i).second]) return false;
        return true;
    };
    auto clear = [&](auto cellAt) {
        for (int i = 0; i < 9; ++i) cleared[cellAt(i).first][cellAt(i).second] = false;
        ++lines;
    };
    std::vector<int> rows, columns, areas;
    for (auto [r, c] : cells) {
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
        if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
        const int area = 3 * (r / 3) + c / 3;
        if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
    }
    for (int r : rows) {
        auto at = [r](int i) { return std::pair{r, i}; };
        if (full(at)) clear(at);
    }
    for (int c : columns) {
        auto at = [c](int i) { return std::pair{i, c}; };
        if (full(at)) clear(at);
    }
    for (int a : areas) {
        auto at = [a](int i) { return std::pair{3 * (a / 3) + i / 3, 3 * (a % 3) + i % 3}; };
        if (full(at)) clear(at);
    }
    const int points = lines > 0 ? lines * 10 : static_cast<int>(cells.size());
    return {cleared, points};
}

std::vector<Move> FittingMoves(PlayScreen& s, const Board& board) {
    std::vector<Move> moves;
    for (int i = 0; i < 3; ++i)
        if (const ShapeInfo* shape = s.ShapeIn(i))
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c)
                    if (Fits(board, CellsOf(shape, r, c))) moves.push_back({i, r, c});
    return moves;
}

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
        const Board before = Snapshot(*s);
        const std::vector<Move> moves = FittingMoves(*s, before);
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
                const auto candidateCells = CellsOf(s->ShapeIn(candidate.container), candidate.row, candidate.column);
                const int points = Apply(before, candidateCells).second;
                if (points > best) {
                    best = points;
                    m = candidate;
                }
            }
        }
        const auto cells = CellsOf(s->ShapeIn(m.container), m.row, m.column);
        const auto [after, points] = Apply(before, cells);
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
