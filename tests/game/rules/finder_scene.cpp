// The move finder's rules against the play screen's: thousands of random drops, each played with
// the pointer on the game's own scene, must fill, clear and score exactly as the finder works out
// on its bit-mask copy of the board.
#include "tests/game/fixtures/rules_fixture.h"

#include <random>

#include "play/ShapeTable.h"
#include "play/FinderDrop.h"
#include "play/FinderShape.h"

namespace rules_test {
namespace {

using game::BoardMask;
using game::FinderDrop;
using game::FinderShape;
using Bits = BoardMask::Bits;

constexpr int kDrops = 2000;
constexpr int kDropsPerBoard = 6;  // drops on one random board before a fresh one is laid out
constexpr int kShapeTries = 6;
constexpr float kClearOfThreshold = 200;  // canvas units, far beyond the drag threshold

void LayOut(PlayScreen& s, Bits board) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Block* cell = s.Cell(r, c);
            if (BoardMask::Has(board, r, c) && !cell->isFilled) cell->SetBlockImage(1, (r + c) % 3);
            if (!BoardMask::Has(board, r, c) && cell->isFilled) cell->BreakBlock();
        }
}

// Boards that drops often complete something on: a few nearly full rows, columns and areas over
// some scattered cells.
Bits RandomBoard(std::mt19937& rng) {
    std::uniform_int_distribution<int> line(0, 26), percent(0, 99), hole(0, 8), holes(1, 3);
    Bits board = 0;
    const int scatter = percent(rng) % 35;
    for (int i = 0; i < BoardMask::CELLS; ++i)
        if (percent(rng) < scatter) board |= Bits{1} << i;
    const int lines = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int i = 0; i < lines; ++i) {
        const Bits mask = FinderShape::LineMask(line(rng));
        board |= mask;
        // Its cells in board order; a few of them are left open.
        std::vector<int> cells;
        for (int k = 0; k < BoardMask::CELLS; ++k)
            if (mask & (Bits{1} << k)) cells.push_back(k);
        for (int h = holes(rng); h > 0; --h) board &= ~(Bits{1} << cells[hole(rng)]);
    }
    if (percent(rng) < 50) {
        // A row and a column (and often their area) that one drop at their crossing completes.
        const int r = hole(rng), c = hole(rng);
        board |= BoardMask::Row(r) | BoardMask::Column(c);
        if (percent(rng) < 50) board |= BoardMask::Area(BoardMask::AreaOf(r, c));
        board &= ~BoardMask::Cell(r, c);
    }
    return board;
}

TEST(FinderAgainstThePlayScreen, FillsClearsAndPointsAgreeOnThousandsOfRandomDrops) {
    PlayScreen s;
    const std::vector<FinderShape>& catalogue = game::ShapeTable::FinderShapes(game::ShapeTable::Normal());
    ASSERT_GT(catalogue.size(), 30u);
    std::mt19937 rng(20261223);
    int drops = 0, clearingDrops = 0, multiClears = 0;
    Bits board = 0;
    for (int attempt = 0; drops < kDrops && attempt < kDrops * 4; ++attempt) {
        if (attempt % kDropsPerBoard == 0) {
            board = RandomBoard(rng);
            LayOut(s, board);
        }
        ASSERT_EQ(s.play()->Board().filled, board) << "after " << drops << " drops";

        // Mostly a shape and a place that clear something, often the most there is, sometimes any.
        const bool wantClear = rng() % 3 != 0, wantMost = rng() % 2 == 0;
        bool placeClears = false;
        const FinderShape* chosen = nullptr;
        const FinderShape::Placement* place = nullptr;
        for (int tries = 0; tries < kShapeTries && !(place && (!wantClear || placeClears)); ++tries) {
            const FinderShape& candidate = catalogue[std::uniform_int_distribution<size_t>(0, catalogue.size() - 1)(rng)];
            std::vector<const FinderShape::Placement*> fitting, clearing;
            int most = 0;
            for (const FinderShape::Placement& p : candidate.placements()) {
                if (board & p.cells) continue;
                const FinderDrop drop = FinderDrop::Apply(board, p, candidate.cellCount());
                if (drop.board == BoardMask::FULL) continue;  // the single blocks beside it must still fit
                fitting.push_back(&p);
                const int clears = drop.lines + drop.areas;
                if (clears == 0) continue;
                if (wantMost && clears > most) clearing.clear();
                if (!wantMost || clears >= most) clearing.push_back(&p);
                most = std::max(most, clears);
            }
            if (fitting.empty()) continue;
            const auto& pool = wantClear && !clearing.empty() ? clearing : fitting;
            chosen = &candidate;
            place = pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)];
            placeClears = !clearing.empty();
        }
        if (!place) continue;
        const FinderShape& shape = *chosen;
        const FinderShape::Placement& p = *place;
        const FinderDrop expected = FinderDrop::Apply(board, p, shape.cellCount());

        // The shape first; single blocks beside it keep the game going and the containers from
        // being dealt anew.
        s.SetShapes({shape.id(), kSingle, kSingle});
        const int score = s.score()->Score;
        const int moves = s.play()->MoveCount;
        // The drag starts well beyond the drag threshold first, so that a target close to the
        // container still moves the shape.
        const Vector2 press = s.CanvasOf(s.ShapeIn(0)->gameObject());
        s.PickUp(0);
        s.game().PointerMove(0, {press.x, press.y + kClearOfThreshold});
        s.DragOver(p.row, p.column);
        s.Release();
        s.game().StepFrames(1);  // a clearing drop refills and saves a frame later

        ASSERT_EQ(s.play()->MoveCount, moves + 1) << "shape " << shape.id() << " was not dropped at " << p.row << ","
                                                   << p.column;
        ASSERT_EQ(s.play()->Board().filled, expected.board)
            << "shape " << shape.id() << " at " << p.row << "," << p.column;
        ASSERT_EQ(s.score()->Score - score, expected.points)
            << "shape " << shape.id() << " at " << p.row << "," << p.column;
        board = expected.board;
        ++drops;
        clearingDrops += expected.lines + expected.areas > 0;
        multiClears += expected.lines + expected.areas > 1;
    }
    EXPECT_EQ(drops, kDrops);
    // The drops exercised the clears, not only the fills.
    EXPECT_GT(clearingDrops, kDrops / 3);
    EXPECT_GT(multiClears, kDrops / 40);
}

}  // namespace
}  // namespace rules_test
