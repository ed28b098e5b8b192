// The move finder on its own: what a drop does to a bit-mask board, the board-quality measure, and
// positions whose best move is known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/BoardMask.h"
#include "play/BoardQuality.h"
#include "play/FinderDrop.h"
#include "play/FinderShape.h"
#include "play/MoveFinder.h"

namespace {

using game::BoardMask;
using game::BoardQuality;
using game::FinderDrop;
using game::FinderShape;
using game::MoveFinder;
using Bits = BoardMask::Bits;

// A shape drawn as in the catalogue: 'X' a block, the first block in the first row.
FinderShape Shape(int id, const std::vector<std::string>& rows) {
    std::vector<FinderShape::Offset> offsets;
    int firstColumn = -1;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == 'X') {
                if (firstColumn < 0) firstColumn = c;
                offsets.emplace_back(r, c - firstColumn);
            }
    return FinderShape(id, offsets);
}

// A board drawn row by row: '#' filled.
Bits Board(const std::vector<std::string>& rows) {
    Bits b = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == '#') b |= BoardMask::Cell(r, c);
    return b;
}

Bits AllBut(const std::vector<std::pair<int, int>>& free) {
    Bits b = BoardMask::FULL;
    for (auto [r, c] : free) b &= ~BoardMask::Cell(r, c);
    return b;
}

const FinderShape kSingle = Shape(100, {"X"});
const FinderShape kDomino = Shape(101, {"XX"});
const FinderShape kLine3 = Shape(103, {"XXX"});
const FinderShape kLine5 = Shape(107, {"XXXXX"});
const FinderShape kSquare2 = Shape(109, {"XX", "XX"});
const FinderShape kSquare3 = Shape(110, {"XXX", "XXX", "XXX"});
const FinderShape kCorner = Shape(112, {".X", "XX"});

TEST(FinderShapeTest, PlacesFollowTheFirstBlockAndStayOnTheBoard) {
    // The corner's first block is its top right one: its other blocks lie down and to the left.
    const FinderShape::Placement* p = kCorner.At(0, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cells, BoardMask::Cell(0, 1) | BoardMask::Cell(1, 0) | BoardMask::Cell(1, 1));
    EXPECT_EQ(kCorner.At(0, 0), nullptr);  // a block would be in column -1
    EXPECT_EQ(kCorner.At(8, 5), nullptr);  // a block would be below the last row
    EXPECT_EQ(kLine5.At(3, 5), nullptr);
    EXPECT_NE(kLine5.At(3, 4), nullptr);
    EXPECT_EQ(kLine5.placements().size(), 9u * 5u);
    EXPECT_EQ(kSquare3.placements().size(), 7u * 7u);
    // Two blocks on one cell cannot be dropped anywhere.
    EXPECT_TRUE(FinderShape(1, {{0, 0}, {0, 0}}).placements().empty());
}

TEST(FinderDropTest, ClearsAndPointsAsThePlayScreenScoresThem) {
    struct Case {
        const char* what;
        Bits board;
        const FinderShape* shape;
        int row, column;
        int lines, areas, points;
    };
    const Bits row4 = BoardMask::Row(4);
    const Case cases[] = {
        {"nothing completed scores the cells", 0, &kLine3, 0, 0, 0, 0, 3},
        {"a row and the area of the square", (row4 & ~Board({"", "", "", "", "##"})) | Board({"", "", "", "..#", "", "###"}),
         &kSquare2, 3, 0, 1, 1, 20},
        {"row and column crossing at the drop, and their area",
         AllBut({{4, 4}}) & (BoardMask::Row(4) | BoardMask::Column(4) | BoardMask::Area(4)), &kSingle, 4, 4, 2, 1,
         30},
        {"a full row elsewhere stays", BoardMask::Row(8), &kSingle, 0, 0, 0, 0, 1},
        {"an area alone", BoardMask::Area(0) & ~BoardMask::Cell(1, 1), &kSingle, 1, 1, 0, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FinderShape::Placement* p = c.shape->At(c.row, c.column);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(c.board & p->cells, Bits{0});
        const FinderDrop drop = FinderDrop::Apply(c.board, *p, c.shape->cellCount());
        EXPECT_EQ(drop.lines, c.lines);
        EXPECT_EQ(drop.areas, c.areas);
        EXPECT_EQ(drop.points, c.points);
        EXPECT_EQ(drop.board, (c.board | p->cells) & ~drop.cleared);
        EXPECT_EQ(drop.board & drop.cleared, Bits{0});
    }
    // The crossing cell is cleared once and the untouched full row stays.
    const FinderDrop crossing = FinderDrop::Apply(cases[2].board, *kSingle.At(4, 4), 1);
    EXPECT_EQ(crossing.board, Bits{0});
    EXPECT_EQ(FinderDrop::Apply(BoardMask::Row(8), *kSingle.At(0, 0), 1).board & BoardMask::Row(8), BoardMask::Row(8));
}

TEST(BoardQualityTest, PartsOfTheMeasure) {
    EXPECT_EQ(BoardQuality::LonelyCells(0), 0);
    EXPECT_EQ(BoardQuality::EdgeChanges(0), 0);
    EXPECT_EQ(BoardQuality::LonelyCells(AllBut({{4, 4}})), 1);
    EXPECT_EQ(BoardQuality::LonelyCells(AllBut({{0, 0}, {8, 8}, {4, 4}, {4, 5}})), 2);
    // One filled cell in the middle has four edges; in a corner two.
    EXPECT_EQ(BoardQuality::EdgeChanges(BoardMask::Cell(4, 4)), 4);
    EXPECT_EQ(BoardQuality::EdgeChanges(BoardMask::Cell(0, 0)), 2);
    EXPECT_EQ(BoardQuality::EdgeChanges(BoardMask::Row(8)), 9);

    EXPECT_TRUE(BoardQuality::RoomForSquare(0));
    EXPECT_TRUE(BoardQuality::RoomForSquare(AllBut({{6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 7}, {7, 8}, {8, 6}, {8, 7}, {8, 8}})));
    EXPECT_FALSE(BoardQuality::RoomForSquare(AllBut({{6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 7}, {7, 8}, {8, 6}, {8, 7}})));
    // Runs do not wrap from the end of one row into the next, nor from the last row to the first.
    EXPECT_FALSE(BoardQuality::RoomForRow(AllBut({{0, 7}, {0, 8}, {1, 0}, {1, 1}, {1, 2}})));
    EXPECT_TRUE(BoardQuality::RoomForRow(AllBut({{1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}})));
    EXPECT_FALSE(BoardQuality::RoomForColumn(AllBut({{7, 0}, {8, 0}, {0, 1}, {1, 1}, {2, 1}})));
    EXPECT_TRUE(BoardQuality::RoomForColumn(AllBut({{4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}})));

    // More open cells and fewer lonely ones are better.
    EXPECT_GT(BoardQuality::Of(0), BoardQuality::Of(BoardMask::Row(0)));
    EXPECT_GT(BoardQuality::Of(AllBut({{4, 4}, {4, 5}})), BoardQuality::Of(AllBut({{4, 4}, {6, 6}})));
}

TEST(MoveFinderTest, KnownPositionsHaveTheirKnownBestMove) {
    MoveFinder finder;
    {
        SCOPED_TRACE("the single closes a row and a column at once");
        const Bits board = (BoardMask::Row(4) | BoardMask::Column(4)) & ~BoardMask::Cell(4, 4);
        const MoveFinder::Plan plan = finder.FindBest(board, {&kSingle});
        ASSERT_EQ(plan.steps.size(), 1u);
        EXPECT_EQ(plan.steps[0].row, 4);
        EXPECT_EQ(plan.steps[0].column, 4);
        EXPECT_EQ(plan.steps[0].points, 20);
        EXPECT_TRUE(plan.placesAll);
    }
    {
        SCOPED_TRACE("the square fits only after the domino has cleared: the domino goes first");
        const Bits board = AllBut({{0, 0}, {0, 1}});
        const MoveFinder::Plan plan = finder.FindBest(board, {&kSquare2, &kDomino, nullptr});
        ASSERT_EQ(plan.steps.size(), 2u);
        EXPECT_EQ(plan.steps[0].shape, 1);
        EXPECT_EQ(plan.steps[0].row, 0);
        EXPECT_EQ(plan.steps[0].column, 0);
        EXPECT_EQ(plan.steps[0].clears, 4);  // row 0, columns 0 and 1, area 0
        // Then the square closes two rows whose first two cells the columns' clear emptied.
        EXPECT_EQ(plan.steps[1].shape, 0);
        EXPECT_EQ(plan.steps[1].column, 0);
        EXPECT_EQ(plan.steps[1].clears, 2);
        EXPECT_EQ(plan.points, 40 + 20);
        EXPECT_TRUE(plan.placesAll);
    }
    {
        SCOPED_TRACE("a line that would block the only room of the square waits for it");
        // Free: a 3 x 3 room at the bottom right and a free run of three in the top row.
        Bits board = AllBut({{6, 6}, {6, 7}, {6, 8}, {7, 6}, {7, 7}, {7, 8}, {8, 6}, {8, 7}, {8, 8},
                             {0, 0}, {0, 1}, {0, 2}});
        board &= ~(BoardMask::Row(3));  // an empty row, so that nothing else completes by accident
        const MoveFinder::Plan plan = finder.FindBest(board, {&kLine3, &kSquare3});
        ASSERT_TRUE(plan.placesAll);
        for (const MoveFinder::Step& step : plan.steps) {
            if (step.shape == 0) {
                EXPECT_NE(step.row, 6) << "the line took the square's room";
            }
        }
    }
    {
        SCOPED_TRACE("a bomb is defused sooner the fuller its row, column or area: the line goes there");
        MoveFinder bombs;
        // Without the bomb the line would join the four blocks of row 2.
        const Bits board = BoardMask::Cell(8, 8) | BoardMask::Cell(2, 0) | BoardMask::Cell(2, 1) |
                           BoardMask::Cell(2, 2) | BoardMask::Cell(2, 3);
        bombs.SetBombs({{8, 8, 6}});
        const MoveFinder::Plan plan = bombs.FindBest(board, {&kLine3});
        ASSERT_EQ(plan.steps.size(), 1u);
        const FinderShape::Placement* line = kLine3.At(plan.steps[0].row, plan.steps[0].column);
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line->cells & (BoardMask::Row(8) | BoardMask::Column(8) | BoardMask::Area(8)), Bits{0})
            << "placed at " << plan.steps[0].row << ", " << plan.steps[0].column;
    }
    {
        SCOPED_TRACE("nothing fits: no step");
        Bits checker = 0;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if ((r + c) % 2 == 0) checker |= BoardMask::Cell(r, c);
        EXPECT_TRUE(finder.FindBest(checker, {&kSquare2, &kLine5, &kSquare3}).steps.empty());
        EXPECT_TRUE(finder.FindBest(0, {nullptr, nullptr, nullptr}).steps.empty());
        SCOPED_TRACE("only the single fits: it is the one step, the plan does not place all");
        const MoveFinder::Plan partial = finder.FindBest(checker, {&kSquare2, &kSingle});
        ASSERT_EQ(partial.steps.size(), 1u);
        EXPECT_EQ(partial.steps[0].shape, 1);
        EXPECT_FALSE(partial.placesAll);
    }
}

TEST(MoveFinderTest, EveryStepOfThePlanFitsWhenItIsPlayed) {
    // A plan is played in order: each step lands on free cells of the board left by the one before.
    const std::vector<const FinderShape*> shapes{&kCorner, &kLine5, &kSquare3};
    Bits board = Board({"##..#..##", "#...#...#", "....#....", "#########", ".#.#.#.#.", "", "##.....##",
                        "#.......#", "###...###"});
    MoveFinder finder;
    const MoveFinder::Plan plan = finder.FindBest(board, shapes);
    ASSERT_EQ(plan.steps.size(), 3u);
    int points = 0;
    unsigned used = 0;
    for (const MoveFinder::Step& step : plan.steps) {
        const FinderShape& shape = *shapes[step.shape];
        EXPECT_EQ(used & (1u << step.shape), 0u) << "a shape placed twice";
        used |= 1u << step.shape;
        const FinderShape::Placement* p = shape.At(step.row, step.column);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(board & p->cells, Bits{0});
        const FinderDrop drop = FinderDrop::Apply(board, *p, shape.cellCount());
        EXPECT_EQ(drop.points, step.points);
        points += drop.points;
        board = drop.board;
    }
    EXPECT_EQ(points, plan.points);
}

}  // namespace

namespace {

// The finder's search written out plainly: every order of the shapes (an equal shape leads only
// once), every place, no memo and no pruning, the same tie rules. The finder must find exactly
// the plan this finds.
struct PlainSearch {
    std::vector<const FinderShape*> shapes;
    MoveFinder::Plan best;
    MoveFinder::Step path[3];

    void Record(double value, int depth) {
        if (value <= best.value) return;
        best.value = value;
        best.steps.assign(path, path + depth);
    }
    void Search(Bits board, unsigned remaining, int depth, double points) {
        bool placedAny = false;
        for (int i = 0; i < 3; ++i) {
            if (!(remaining & (1u << i))) continue;
            bool twin = false;
            for (int j = 0; j < i; ++j)
                if ((remaining & (1u << j)) && shapes[j]->id() == shapes[i]->id()) twin = true;
            for (const FinderShape::Placement& p : shapes[i]->placements()) {
                if (board & p.cells) continue;
                placedAny = true;
                if (twin) break;
                const FinderDrop drop = FinderDrop::Apply(board, p, shapes[i]->cellCount());
                path[depth] = {i, p.row, p.column, p.cells, drop.points, drop.lines + drop.areas};
                const unsigned rest = remaining & ~(1u << i);
                if (rest == 0)
                    Record(points + drop.points + BoardQuality::Of(drop.board), depth + 1);
                else
                    Search(drop.board, rest, depth + 1, points + drop.points);
            }
        }
        if (!placedAny)
            Record(points + BoardQuality::Of(board) - MoveFinder::UNPLACED_SHAPE * __builtin_popcount(remaining), depth);
    }
};

TEST(MoveFinderTest, FindsWhatThePlainSearchOfEveryOrderAndPlaceFinds) {
    const std::vector<const FinderShape*> catalogue{&kSingle, &kDomino, &kLine3, &kLine5, &kSquare2, &kSquare3, &kCorner};
    uint64_t seed = 20261225u;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(seed >> 33);
    };
    MoveFinder finder;  // one finder for all: its memo must never leak one search into the next
    for (int position = 0; position < 80; ++position) {
        // From crowded boards to open ones, some with rows and columns a drop from clearing.
        const unsigned fill = position % 5 == 4 ? 12 : 25 + next() % 55;
        Bits board = 0;
        for (int cell = 0; cell < BoardMask::CELLS; ++cell)
            if (next() % 100 < fill) board |= Bits{1} << cell;
        if (position % 3 == 0) {
            const int row = next() % 9, column = next() % 9;
            board |= BoardMask::Row(row) & ~BoardMask::Cell(row, next() % 9);
            board |= BoardMask::Column(column) & ~BoardMask::Cell(next() % 9, column);
        }
        std::vector<const FinderShape*> shapes;
        for (int i = 0; i < 3; ++i) shapes.push_back(catalogue[next() % catalogue.size()]);
        if (position % 7 == 0) shapes[2] = shapes[0];
        SCOPED_TRACE("position " + std::to_string(position));

        PlainSearch plain{shapes, {}, {}};
        plain.best.value = -1e300;
        plain.Search(board, 7u, 0, 0);
        const MoveFinder::Plan plan = finder.FindBest(board, shapes);
        EXPECT_EQ(plan.value, plain.best.value);
        ASSERT_EQ(plan.steps.size(), plain.best.steps.size());
        for (size_t s = 0; s < plan.steps.size(); ++s) {
            EXPECT_EQ(plan.steps[s].shape, plain.best.steps[s].shape) << "step " << s;
            EXPECT_EQ(plan.steps[s].row, plain.best.steps[s].row) << "step " << s;
            EXPECT_EQ(plan.steps[s].column, plain.best.steps[s].column) << "step " << s;
        }
    }
}

}  // namespace
