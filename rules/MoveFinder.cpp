/*
 * Searches depth-first through the orders and places of the waiting shapes for the sequence of
 * drops worth most. FindBest sets up the search, and Search recurses, playing each drop on a copy
 * of the bitmask board and recording the best sequence met. The last drop goes through
 * LastShapeValue, which keeps its answers in a memo table shared by all orders. A sequence is
 * worth its points plus the quality of the board it leaves, less the charges for bombs and
 * unplaced shapes. The search state lives in members, so one finder runs one search at a time.
 */
#include "rules/MoveFinder.h"

#include <algorithm>

#include "rules/FinderDrop.h"

namespace game {
namespace {

// The table has 2^16 = 65536 slots. The size must be a power of two because FindBest uses size
// minus one as the index mask.
constexpr uint32_t kMemoBits = 16;

// Mixes both 64-bit halves of the board with the shape key. The upper 32 bits of the result are
// returned, and the caller masks them down to a slot. Different keys can share a slot, so a hit
// must be confirmed against the stored fields.
uint32_t Hash(BoardMask::Bits board, int shape) {
    uint64_t h = static_cast<uint64_t>(board) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(board >> 64) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(shape + 1) * 0x165667B19E3779F9ull;
    return static_cast<uint32_t>(h >> 32);
}

// The last drop of a sequence: the place of `shape` on `board` worth most (the first of equals),
// or null when it fits nowhere. Almost all of a search's time goes here.
template <class Count>
inline const FinderShape::Placement* BestPlaceWith(BoardMask::Bits board, const FinderShape& shape,
                                                   const BoardQuality::Weights& weights, double& bestValue,
                                                   int64_t& leaves, Count count) {
    // bestValue is both input and output: a place has to beat the value passed in, and when none
    // does it is left unchanged and null is returned. Callers start it below any real value.
    const FinderShape::Placement* best = nullptr;
    const int cellCount = shape.cellCount();
    for (const FinderShape::Placement& p : shape.placements()) {
        if (board & p.cells) continue;
        ++leaves;
        const FinderDrop drop = FinderDrop::Apply(board, p, cellCount);
        const double value = drop.points + BoardQuality::OfWith(drop.board, weights, count);
        if (value > bestValue) {
            bestValue = value;
            best = &p;
        }
    }
    return best;
}

const FinderShape::Placement* BestPlacePortable(BoardMask::Bits board, const FinderShape& shape,
                                                const BoardQuality::Weights& weights, double& bestValue,
                                                int64_t& leaves) {
    return BestPlaceWith(board, shape, weights, bestValue, leaves, [](uint64_t x) { return BoardMask::Count64(x); });
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__POPCNT__)
// The build targets processors without a cell-count instruction; nearly every one that runs the
// game has it, and the counts are a good part of each leaf, so this copy uses it when it is there.
__attribute__((target("popcnt"))) const FinderShape::Placement* BestPlacePopcnt(
    BoardMask::Bits board, const FinderShape& shape, const BoardQuality::Weights& weights, double& bestValue,
    int64_t& leaves) {
    return BestPlaceWith(board, shape, weights, bestValue, leaves,
                         [](uint64_t x) __attribute__((always_inline)) { return __builtin_popcountll(x); });
}

const FinderShape::Placement* BestPlace(BoardMask::Bits board, const FinderShape& shape,
                                        const BoardQuality::Weights& weights, double& bestValue, int64_t& leaves) {
    // The processor is asked once, on the first call, since this runs for a great many leaves.
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    return hasPopcnt ? BestPlacePopcnt(board, shape, weights, bestValue, leaves)
                     : BestPlacePortable(board, shape, weights, bestValue, leaves);
}
#else
const FinderShape::Placement* BestPlace(BoardMask::Bits board, const FinderShape& shape,
                                        const BoardQuality::Weights& weights, double& bestValue, int64_t& leaves) {
    return BestPlacePortable(board, shape, weights, bestValue, leaves);
}
#endif

}  // namespace

// Keeps only a pointer to the caller's list, so the shapes must stay alive until the call returns.
// Null shapes, shapes without cells and those past kMaxShapes are ignored; if none is left, the
// default plan is returned.
MoveFinder::Plan MoveFinder::FindBest(Bits board, const std::vector<const FinderShape*>& shapes) {
    shapes_ = &shapes;
    leaves_ = 0;
    if (memo_.empty()) {
        memo_.resize(size_t{1} << kMemoBits);
        memoMask_ = (1u << kMemoBits) - 1;
    }
    // Each search has its own number, which makes the memo entries of earlier searches stale
    // without clearing the table. When the counter wraps to 0, the entries are reset, as an old
    // one could otherwise carry a number that comes into use again.
    if (++search_ == 0) {
        for (MemoEntry& e : memo_) e.search = 0;
        search_ = 1;
    }

    // Bit i stands for shapes[i], so shapes 0 and 2 alone give binary 101.
    unsigned remaining = 0;
    const int count = static_cast<int>(shapes.size()) < kMaxShapes ? static_cast<int>(shapes.size()) : kMaxShapes;
    for (int i = 0; i < count; ++i)
        if (shapes[i] && shapes[i]->cellCount() > 0) remaining |= 1u << i;

    Plan plan;
    if (remaining == 0) return plan;
    depthLimit_ = lookahead_;
    // Only a full hand searched to full depth is estimated. If one shape has no place on this
    // board the product is 0, and the full depth is kept.
    if (leafBudget_ > 0 && depthLimit_ == kMaxShapes && __builtin_popcount(remaining) == kMaxShapes) {
        // Roughly what the full depth costs: the orders that differ in their first two shapes
        // (the memo shares the rest) times the places of each shape on this board.
        double estimate = kMaxShapes;
        for (int i = 0; i < kMaxShapes; ++i) {
            int places = 0;
            for (const FinderShape::Placement& p : shapes[i]->placements()) places += !(board & p.cells);
            estimate *= places;
        }
        if (estimate > static_cast<double>(leafBudget_)) depthLimit_ = kMaxShapes - 1;
    }
    Best best;
    Step path[kMaxShapes];
    Search(board, remaining, 0, 0, path, best);
    plan.value = best.value;
    for (int i = 0; i < best.count; ++i) {
        plan.steps.push_back(best.steps[i]);
        // points sums the drops alone, while value also holds the board quality and the charges.
        plan.points += best.steps[i].points;
    }
    // A sequence ended by the depth limit has fewer steps than there are shapes, so this is false
    // for it too.
    plan.placesAll = best.count == __builtin_popcount(remaining);
    return plan;
}

// depth is the number of drops already made, held in path[0] to path[depth - 1], and pointsSoFar
// is their sum. A sequence replaces best only when it is worth strictly more, so the first of
// equals stays.
void MoveFinder::Search(Bits board, unsigned remaining, int depth, double pointsSoFar, Step* path, Best& best) {
    const std::vector<const FinderShape*>& shapes = *shapes_;
    // With a limit of 2 and three shapes, every first drop is followed by the best single second
    // drop, and the third shape is not weighed at all.
    if (depth + 1 >= depthLimit_ && __builtin_popcount(remaining) > 1) {
        // The horizon: the best single drop of any remaining shape ends the sequence.
        bool placedAny = false;
        for (int i = 0; i < kMaxShapes; ++i) {
            if (!(remaining & (1u << i))) continue;
            Step step;
            const double value = LastShapeValue(board, i, depth, step);
            if (step.shape < 0) continue;
            placedAny = true;
            if (pointsSoFar + value > best.value) {
                best.value = pointsSoFar + value;
                for (int k = 0; k < depth; ++k) best.steps[k] = path[k];
                best.steps[depth] = step;
                best.count = depth + 1;
            }
        }
        // When no remaining shape fits, control falls through to the general loop. That places
        // nothing either, and the dead end is charged at the bottom.
        if (placedAny) return;
    }
    if (__builtin_popcount(remaining) == 1) {
        const int last = __builtin_ctz(remaining);
        Step step;
        const double value = LastShapeValue(board, last, depth, step);
        if (step.shape >= 0) {
            if (pointsSoFar + value > best.value) {
                best.value = pointsSoFar + value;
                for (int i = 0; i < depth; ++i) best.steps[i] = path[i];
                best.steps[depth] = step;
                best.count = depth + 1;
            }
            return;
        }
        // Nothing fits: the game would end here.
        const double end = pointsSoFar + BoardQuality::Of(board, weights_) - BombCost(board, depth) - UNPLACED_SHAPE;
        if (end > best.value) {
            best.value = end;
            for (int i = 0; i < depth; ++i) best.steps[i] = path[i];
            best.count = depth;
        }
        return;
    }

    bool placedAny = false;
    for (int i = 0; i < kMaxShapes; ++i) {
        if (!(remaining & (1u << i))) continue;
        // Two equal shapes give the same sequences: only the first of them leads.
        bool twin = false;
        // With equal ids at 0 and 2, index 2 is skipped as long as 0 remains. Once shape 0 has
        // been placed, 2 may lead.
        for (int j = 0; j < i; ++j)
            if ((remaining & (1u << j)) && shapes[j]->id() == shapes[i]->id()) twin = true;
        if (twin) continue;
        const FinderShape& shape = *shapes[i];
        for (const FinderShape::Placement& p : shape.placements()) {
            if (board & p.cells) continue;
            placedAny = true;
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            // Sibling drops overwrite this element, which is why an improvement copies the path
            // into best instead of pointing to it.
            path[depth] = {i, p.row, p.column, p.cells, drop.points, drop.lines + drop.areas};
            Search(drop.board, remaining & ~(1u << i), depth + 1, pointsSoFar + drop.points, path, best);
        }
    }
    if (!placedAny) {
        // The charge is per shape, so being stuck with two shapes costs twice UNPLACED_SHAPE.
        const double end = pointsSoFar + BoardQuality::Of(board, weights_) - BombCost(board, depth) -
                           UNPLACED_SHAPE * __builtin_popcount(remaining);
        if (end > best.value) {
            best.value = end;
            for (int i = 0; i < depth; ++i) best.steps[i] = path[i];
            best.count = depth;
        }
    }
}

// The list stays in force for later searches until it is replaced. Any bomb in it makes
// LastShapeValue take the slower loop that weighs bombs.
void MoveFinder::SetBombs(std::vector<Bomb> bombs) { bombs_ = std::move(bombs); }

// drops is the number of drops made since the searched board, and the counters are those at the
// start of the search, so neither is ticked down on the way.
double MoveFinder::BombCost(Bits board, int drops) const {
    double cost = 0;
    for (const Bomb& b : bombs_) {
        // A bomb whose cell is still filled counts as standing (a cleared one that a later drop
        // covered again is rare enough to be taken for standing too).
        if (!BoardMask::Has(board, b.row, b.column)) continue;
        // A counter of 2 has run out after two drops; it then costs as much as a shape left
        // unplaced.
        if (b.counter <= drops) {
            cost += UNPLACED_SHAPE;
            continue;
        }
        // Nearer to defused the fuller its fullest row, column or area is.
        const int fullest = std::max({BoardMask::Count(board & BoardMask::Row(b.row)),
                                      BoardMask::Count(board & BoardMask::Column(b.column)),
                                      BoardMask::Count(board & BoardMask::Area(BoardMask::AreaOf(b.row, b.column)))});
        // The counter is above drops here, so it is at least 1 and the division is sound. With 9
        // columns and a fullest line of 7 cells, the factor is 1 + 2 * BOMB_LINE_WEIGHT; a bomb in
        // a nearly full line costs less.
        cost += BOMB_LEFT / b.counter * (1.0 + BOMB_LINE_WEIGHT * (BoardMask::COLUMNS - fullest));
    }
    return cost;
}

// The value leaves out the points of the earlier drops, so that two orders reaching the same board
// at the same depth can share one entry. When the shape fits nowhere, step.shape is -1 and the
// value is meaningless, so callers must test the step first.
double MoveFinder::LastShapeValue(Bits board, int index, int depth, Step& step) {
    MemoEntry& entry = memo_[Hash(board, index * (kMaxShapes + 1) + depth) & memoMask_];
    // All four fields are compared because slots are shared. The depth belongs to the key since
    // BombCost depends on how many drops have been made.
    if (entry.search == search_ && entry.shape == index && entry.depth == depth && entry.board == board) {
        step = entry.step;
        return entry.value;
    }
    const FinderShape& shape = *(*shapes_)[index];
    double bestValue = -1e300;
    step.shape = -1;
    if (bombs_.empty()) {
        // BestPlace returns only the place, so the winning drop is played once more to fill in the
        // points and clears of the step.
        const FinderShape::Placement* p = BestPlace(board, shape, weights_, bestValue, leaves_);
        if (p) {
            const FinderDrop drop = FinderDrop::Apply(board, *p, shape.cellCount());
            step = {index, p->row, p->column, p->cells, drop.points, drop.lines + drop.areas};
        }
    } else {
        for (const FinderShape::Placement& p : shape.placements()) {
            if (board & p.cells) continue;
            ++leaves_;
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            // This drop counts as made, hence depth + 1 for the bombs.
            const double value = drop.points + BoardQuality::Of(drop.board, weights_) - BombCost(drop.board, depth + 1);
            if (value > bestValue) {
                bestValue = value;
                step = {index, p.row, p.column, p.cells, drop.points, drop.lines + drop.areas};
            }
        }
    }
    // A result of no fit is stored as well, which saves trying every place again. Whatever the
    // slot held before is overwritten, at worst costing a repeated calculation.
    entry.board = board;
    entry.search = search_;
    entry.shape = index;
    entry.depth = depth;
    entry.value = bestValue;
    entry.step = step;
    return bestValue;
}

}  // namespace game
