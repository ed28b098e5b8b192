#include "play/MoveFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "play/FinderDrop.h"

namespace game {
namespace {

constexpr uint32_t kMemoBits = 16;

uint32_t Hash(BoardMask::Bits board, int shape) {
    uint64_t h = static_cast<uint64_t>(board) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(board >> 64) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(shape + 1) * 0x165667B19E3779F9ull;
    return static_cast<uint32_t>(h >> 32);
}

// The empty cells of every row, column and area that lacks no more cells than `cellCount`: a
// drop clears only if it fills one of them.
template <class Count>
inline BoardMask::Bits MayClearWith(BoardMask::Bits board, int cellCount, Count count) {
    const BoardMask::Bits empty = ~board & BoardMask::FULL;
    BoardMask::Bits cells = 0;
    for (int line = 0; line < BoardMask::ROWS + BoardMask::COLUMNS + BoardMask::AREAS; ++line) {
        const BoardMask::Bits missing = FinderShape::LineMask(line) & empty;
        if (count(static_cast<uint64_t>(missing)) + count(static_cast<uint64_t>(missing >> 64)) <= cellCount)
            cells |= missing;
    }
    return cells;
}

// The last drop of a sequence: the place of `shape` on `board` worth most (the first of equals),
// or null when it fits nowhere. Almost all of a search's time goes here.
//
// With `bounded` (weights that never reward lonely cells, edges or lack of room) a place that
// clears nothing is first bounded from above: its edges follow exactly from the sides it shares
// with filled cells, the lonely cells count at most 0 and the room can only shrink. A place
// whose bound is no more than the best so far would not replace it, so it is not worked out.
template <class Count>
inline const FinderShape::Placement* BestPlaceWith(BoardMask::Bits board, const FinderShape& shape,
                                                   const BoardQuality::Weights& weights, bool bounded,
                                                   double& bestValue, int64_t& leaves, Count count) {
    using Bits = BoardMask::Bits;
    const auto count128 = [&](Bits b) { return count(static_cast<uint64_t>(b)) + count(static_cast<uint64_t>(b >> 64)); };
    const FinderShape::Placement* best = nullptr;
    const int cellCount = shape.cellCount();
    // The bound of a place is base + edgeChange * (its edges); `skipFrom` is the fewest edges
    // whose bound is no more than the best so far.
    constexpr int kNever = 1 << 30;
    double base = 0, margin = 0;
    int edges = 0, skipFrom = kNever;
    Bits mayClear = 0;  // a place that clears fills one of these cells
    const auto updateSkip = [&] {
        const auto skips = [&](int e) { return base + weights.edgeChange * e + margin <= bestValue; };
        if (weights.edgeChange == 0) {
            skipFrom = skips(0) ? 0 : kNever;
            return;
        }
        int e = static_cast<int>(std::ceil((bestValue - margin - base) / weights.edgeChange));
        e = std::clamp(e, 0, kNever);
        while (e > 0 && skips(e - 1)) --e;
        while (e < kNever && !skips(e)) ++e;
        skipFrom = e;
    };
    if (bounded) {
        const Bits empty = ~board & BoardMask::FULL;
        base = cellCount + weights.openCell * (count128(empty) - cellCount);
        if (!BoardQuality::RoomForSquare(board)) base += weights.noRoomForSquare;
        if (!BoardQuality::RoomForRow(board)) base += weights.noRoomForLine;
        if (!BoardQuality::RoomForColumn(board)) base += weights.noRoomForLine;
        // Rounding: the bound stays above the leaf's own sum, whatever the weights.
        margin = 1e-6 * (1.0 + std::abs(base) + std::abs(weights.edgeChange) * 2 * BoardMask::CELLS);
        const Bits across = (board ^ ((board & ~BoardMask::FirstColumn()) >> 1)) & ~BoardMask::LastColumn();
        const Bits along = (board ^ (board >> BoardMask::COLUMNS)) & ~BoardMask::LastRow() & BoardMask::FULL;
        edges = count128(across) + count128(along);
        mayClear = MayClearWith(board, cellCount, count);
    }
    for (const FinderShape::Placement& p : shape.placements()) {
        if (board & p.cells) continue;
        if (bounded && !(p.cells & mayClear)) {
            int filledSides = 0;
            for (int level = 0; level < p.aroundLevels; ++level) filledSides += count128(p.around[level] & board);
            if (edges + p.aroundSides - 2 * filledSides >= skipFrom) continue;
        }
        ++leaves;
        const FinderDrop drop = FinderDrop::Apply(board, p, cellCount);
        const double value = drop.points + BoardQuality::OfWith(drop.board, weights, count);
        if (value > bestValue) {
            bestValue = value;
            best = &p;
            if (bounded) updateSkip();
        }
    }
    return best;
}

const FinderShape::Placement* BestPlacePortable(BoardMask::Bits board, const FinderShape& shape,
                                                const BoardQuality::Weights& weights, bool bounded,
                                                double& bestValue, int64_t& leaves) {
    return BestPlaceWith(board, shape, weights, bounded, bestValue, leaves, [](uint64_t x) { return BoardMask::Count64(x); });
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(__POPCNT__)
// The build targets processors without a cell-count instruction; nearly every one that runs the
// game has it, and the counts are a good part of each leaf, so this copy uses it when it is there.
__attribute__((target("popcnt"))) const FinderShape::Placement* BestPlacePopcnt(
    BoardMask::Bits board, const FinderShape& shape, const BoardQuality::Weights& weights, bool bounded,
    double& bestValue, int64_t& leaves) {
    return BestPlaceWith(board, shape, weights, bounded, bestValue, leaves,
                         [](uint64_t x) __attribute__((always_inline)) { return __builtin_popcountll(x); });
}

__attribute__((target("popcnt"))) BoardMask::Bits MayClearPopcnt(BoardMask::Bits board, int cellCount) {
    return MayClearWith(board, cellCount, [](uint64_t x) __attribute__((always_inline)) { return __builtin_popcountll(x); });
}

BoardMask::Bits MayClear(BoardMask::Bits board, int cellCount) {
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    return hasPopcnt ? MayClearPopcnt(board, cellCount)
                     : MayClearWith(board, cellCount, [](uint64_t x) { return BoardMask::Count64(x); });
}

const FinderShape::Placement* BestPlace(BoardMask::Bits board, const FinderShape& shape,
                                        const BoardQuality::Weights& weights, bool bounded, double& bestValue,
                                        int64_t& leaves) {
    static const bool hasPopcnt = __builtin_cpu_supports("popcnt");
    return hasPopcnt ? BestPlacePopcnt(board, shape, weights, bounded, bestValue, leaves)
                     : BestPlacePortable(board, shape, weights, bounded, bestValue, leaves);
}
#else
BoardMask::Bits MayClear(BoardMask::Bits board, int cellCount) {
    return MayClearWith(board, cellCount, [](uint64_t x) { return BoardMask::Count64(x); });
}

const FinderShape::Placement* BestPlace(BoardMask::Bits board, const FinderShape& shape,
                                        const BoardQuality::Weights& weights, bool bounded, double& bestValue,
                                        int64_t& leaves) {
    return BestPlacePortable(board, shape, weights, bounded, bestValue, leaves);
}
#endif

}  // namespace

MoveFinder::Plan MoveFinder::FindBest(Bits board, const std::vector<const FinderShape*>& shapes) {
    shapes_ = &shapes;
    leaves_ = 0;
    if (!memo_) {
        void* memory = std::calloc(size_t{1} << kMemoBits, sizeof(MemoEntry));
        if (!memory) throw std::bad_alloc();
        memo_.reset(static_cast<MemoEntry*>(memory));
        memoMask_ = (1u << kMemoBits) - 1;
    }
    if (++search_ == 0) {
        for (uint32_t i = 0; i <= memoMask_; ++i) memo_[i].search = 0;
        search_ = 1;
    }

    unsigned remaining = 0;
    const int count = static_cast<int>(shapes.size()) < kMaxShapes ? static_cast<int>(shapes.size()) : kMaxShapes;
    for (int i = 0; i < count; ++i)
        if (shapes[i] && shapes[i]->cellCount() > 0) remaining |= 1u << i;

    Plan plan;
    if (remaining == 0) return plan;
    boundsHold_ = bombs_.empty() && weights_.lonelyCell <= 0 && weights_.edgeChange <= 0 &&
                  weights_.noRoomForSquare <= 0 && weights_.noRoomForLine <= 0;
    depthLimit_ = lookahead_;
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
        plan.points += best.steps[i].points;
    }
    plan.placesAll = best.count == __builtin_popcount(remaining);
    return plan;
}

void MoveFinder::Search(Bits board, unsigned remaining, int depth, double pointsSoFar, Step* path, Best& best) {
    const std::vector<const FinderShape*>& shapes = *shapes_;
    if (depth + 1 >= depthLimit_ && __builtin_popcount(remaining) > 1) {
        // The horizon: the best single drop of any remaining shape ends the sequence.
        bool placedAny = false;
        for (int i = 0; i < kMaxShapes; ++i) {
            if (!(remaining & (1u << i))) continue;
            Step step;
            bool fits = false;
            const double value = LastShapeValue(board, i, depth, ClearsOnly(path, depth, i), step, fits);
            placedAny = placedAny || fits;
            if (step.shape < 0) continue;
            if (pointsSoFar + value > best.value) {
                best.value = pointsSoFar + value;
                for (int k = 0; k < depth; ++k) best.steps[k] = path[k];
                best.steps[depth] = step;
                best.count = depth + 1;
            }
        }
        if (placedAny) return;
    }
    if (__builtin_popcount(remaining) == 1) {
        const int last = __builtin_ctz(remaining);
        Step step;
        bool fits = false;
        const double value = LastShapeValue(board, last, depth, ClearsOnly(path, depth, last), step, fits);
        if (step.shape >= 0 && pointsSoFar + value > best.value) {
            best.value = pointsSoFar + value;
            for (int i = 0; i < depth; ++i) best.steps[i] = path[i];
            best.steps[depth] = step;
            best.count = depth + 1;
        }
        if (fits) return;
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
        for (int j = 0; j < i; ++j)
            if ((remaining & (1u << j)) && shapes[j]->id() == shapes[i]->id()) twin = true;
        if (twin) continue;
        const FinderShape& shape = *shapes[i];
        const bool clearsOnly = ClearsOnly(path, depth, i);
        for (const FinderShape::Placement& p : shape.placements()) {
            if (board & p.cells) continue;
            placedAny = true;
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            if (clearsOnly && drop.lines + drop.areas == 0) continue;
            path[depth] = {i, p.row, p.column, p.cells, drop.points, drop.lines + drop.areas};
            Search(drop.board, remaining & ~(1u << i), depth + 1, pointsSoFar + drop.points, path, best);
        }
    }
    if (!placedAny) {
        const double end = pointsSoFar + BoardQuality::Of(board, weights_) - BombCost(board, depth) -
                           UNPLACED_SHAPE * __builtin_popcount(remaining);
        if (end > best.value) {
            best.value = end;
            for (int i = 0; i < depth; ++i) best.steps[i] = path[i];
            best.count = depth;
        }
    }
}

void MoveFinder::SetBombs(std::vector<Bomb> bombs) { bombs_ = std::move(bombs); }

double MoveFinder::BombCost(Bits board, int drops) const {
    double cost = 0;
    for (const Bomb& b : bombs_) {
        // A bomb whose cell is still filled counts as standing (a cleared one that a later drop
        // covered again is rare enough to be taken for standing too).
        if (!BoardMask::Has(board, b.row, b.column)) continue;
        if (b.counter <= drops) {
            cost += UNPLACED_SHAPE;
            continue;
        }
        // Nearer to defused the fuller its fullest row, column or area is.
        const int fullest = std::max({BoardMask::Count(board & BoardMask::Row(b.row)),
                                      BoardMask::Count(board & BoardMask::Column(b.column)),
                                      BoardMask::Count(board & BoardMask::Area(BoardMask::AreaOf(b.row, b.column)))});
        cost += BOMB_LEFT / b.counter * (1.0 + BOMB_LINE_WEIGHT * (BoardMask::COLUMNS - fullest));
    }
    return cost;
}

double MoveFinder::LastShapeValue(Bits board, int index, int depth, bool clearsOnly, Step& step, bool& fits) {
    const FinderShape& shape = *(*shapes_)[index];
    const uint8_t key = MemoKey(index, depth, clearsOnly);
    MemoEntry& entry = memo_[Hash(board, key) & memoMask_];
    const std::vector<FinderShape::Placement>& placements = shape.placements();
    if (entry.search == search_ && entry.key == key && entry.board == board) {
        fits = entry.fits != 0;
        step.shape = -1;
        if (entry.placement >= 0) {
            const FinderShape::Placement& p = placements[static_cast<size_t>(entry.placement)];
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            step = {index, p.row, p.column, p.cells, drop.points, drop.lines + drop.areas};
        }
        return entry.value;
    }
    double bestValue = -1e300;
    const FinderShape::Placement* best = nullptr;
    fits = false;
    if (clearsOnly) {
        const Bits missing = MayClear(board, shape.cellCount());
        for (const FinderShape::Placement& p : placements) {
            if (board & p.cells) continue;
            fits = true;
            if (!(p.cells & missing)) {
                if (missing == 0) break;  // nothing can clear: that it fits is all there is to know
                continue;
            }
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            if (drop.lines + drop.areas == 0) continue;
            ++leaves_;
            double value = drop.points + BoardQuality::Of(drop.board, weights_);
            if (!bombs_.empty()) value -= BombCost(drop.board, depth + 1);
            if (value > bestValue) {
                bestValue = value;
                best = &p;
            }
        }
    } else if (bombs_.empty()) {
        best = BestPlace(board, shape, weights_, boundsHold_, bestValue, leaves_);
        fits = best != nullptr;
    } else {
        for (const FinderShape::Placement& p : placements) {
            if (board & p.cells) continue;
            fits = true;
            ++leaves_;
            const FinderDrop drop = FinderDrop::Apply(board, p, shape.cellCount());
            const double value = drop.points + BoardQuality::Of(drop.board, weights_) - BombCost(drop.board, depth + 1);
            if (value > bestValue) {
                bestValue = value;
                best = &p;
            }
        }
    }
    step.shape = -1;
    if (best) {
        const FinderDrop drop = FinderDrop::Apply(board, *best, shape.cellCount());
        step = {index, best->row, best->column, best->cells, drop.points, drop.lines + drop.areas};
    }
    entry.board = board;
    entry.search = search_;
    entry.key = key;
    entry.fits = fits ? 1 : 0;
    entry.placement = static_cast<int16_t>(best ? best - placements.data() : -1);
    entry.value = bestValue;
    return bestValue;
}

}  // namespace game
