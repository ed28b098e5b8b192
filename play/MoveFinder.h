#pragma once
// Finds the best way to place the waiting shapes: every order of the shapes and every place of
// each, worked out exactly on a bit-mask board by the play screen's fit and clear rules. A
// sequence is worth its points plus the quality of the board it leaves; shapes left unplaced
// because nothing fits any more (the game would end) cost UNPLACED_SHAPE each. The best sequence's
// first step is the best placement of one shape. Plain data in, plain data out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "play/BoardMask.h"
#include "play/BoardQuality.h"
#include "play/FinderShape.h"

namespace game {

class MoveFinder {
public:
    using Bits = BoardMask::Bits;
    static constexpr double UNPLACED_SHAPE = 1000.0;
    // A counter cell (BLAST, CHALLENGE) the sequence leaves standing costs BOMB_LEFT divided by its
    // counter, times 1 + BOMB_LINE_WEIGHT for each cell its fullest row, column or area still
    // lacks, so that a sequence that brings a bomb nearer to defusing is worth more than one
    // that does not (the search sees three drops, a counter runs for nine); one whose counter the
    // sequence runs out ends the game and costs UNPLACED_SHAPE.
    static constexpr double BOMB_LEFT = 30.0;
    static constexpr double BOMB_LINE_WEIGHT = 4.0;

    struct Bomb {
        int row, column, counter;
    };

    struct Step {
        int shape = -1;  // index into the waiting shapes (the container order)
        int row = 0, column = 0;  // the cell under the shape's first block
        Bits cells = 0;
        int points = 0;
        int clears = 0;  // rows, columns and areas the drop clears
    };
    struct Plan {
        std::vector<Step> steps;  // empty when no waiting shape fits anywhere
        double value = 0;
        int points = 0;
        bool placesAll = false;
    };

    explicit MoveFinder(BoardQuality::Weights weights = {}) : weights_(weights) {}

    // How many drops a sequence looks ahead: 3 (the default) searches every order of all three
    // shapes; 1 plays the best single drop, as a hasty player would (the simulator's weaker player).
    void SetLookahead(int drops) { lookahead_ = drops < 1 ? 1 : drops > kMaxShapes ? kMaxShapes : drops; }
    int lookahead() const { return lookahead_; }
    // A search whose full depth would evaluate more than about this many leaves looks one drop
    // less far ahead (an open board with three small shapes has over a million). 0: no limit.
    void SetLeafBudget(int64_t leaves) { leafBudget_ = leaves; }

    // `shapes` are the waiting shapes in container order (at most three; a null entry is an
    // empty container). Ties go to the first order, then the first place in board order.
    Plan FindBest(Bits board, const std::vector<const FinderShape*>& shapes);

    // The counter cells on the board for the next searches (none by default).
    void SetBombs(std::vector<Bomb> bombs);

    // Leaves evaluated by the last search (for the benchmark's figures).
    int64_t leaves() const { return leaves_; }

private:
    static constexpr int kMaxShapes = 3;
    struct Best {
        double value = -1e300;
        Step steps[kMaxShapes];
        int count = 0;
    };
    // The best continuation from `board` with the shapes of `remaining` (bit per shape) unplaced.
    //
    // Drops that clear nothing give the same board and points in either order, so two of them in
    // a row are searched with the lower shape index first only: after a drop of shape j that
    // cleared nothing, a shape i < j is searched only at places where it clears. The order skipped
    // has been searched before it with the same value, and ties go to the first, so every plan
    // stays what the search of both orders finds.
    void Search(Bits board, unsigned remaining, int depth, double pointsSoFar, Step* path, Best& best);
    // The best place of `shape` on `board` (only among those that clear when `clearsOnly`); `step`
    // gets shape -1 when there is none. `fits` tells whether the shape fits anywhere at all.
    double LastShapeValue(Bits board, int shape, int depth, bool clearsOnly, Step& step, bool& fits);
    // Whether the search skips the places of `shape` that clear nothing after the last step of `path`.
    static bool ClearsOnly(const Step* path, int depth, int shape) {
        return depth > 0 && path[depth - 1].clears == 0 && path[depth - 1].shape > shape;
    }
    // What the bombs still standing on `board` after `drops` drops cost.
    double BombCost(Bits board, int drops) const;

    BoardQuality::Weights weights_;
    int lookahead_ = kMaxShapes;
    int depthLimit_ = kMaxShapes;  // the lookahead of the running search
    int64_t leafBudget_ = 0;
    std::vector<Bomb> bombs_;
    const std::vector<const FinderShape*>* shapes_ = nullptr;
    int64_t leaves_ = 0;
    // The weights never reward lonely cells, edges or lack of room, and no bombs stand: a last
    // drop's places can be bounded from above (see BestPlaceWith).
    bool boundsHold_ = false;

    // Memo of the one-shape-left level: boards reached by different orders or places are solved
    // once. It is allocated zeroed on the first search, so that the system hands out its pages as
    // they are first written: a new finder's first search costs what a later one does, and a
    // finder that only ever searches crowded boards touches a few pages of it. Entries of search 0
    // are empty, which is why the search counter skips 0.
    struct MemoEntry {  // trivial: the zeroed memory is its empty state
        Bits board;
        double value;
        uint32_t search;      // the search that wrote it; older entries count as empty
        int16_t placement;    // index into the shape's placements, -1 none
        uint8_t key;          // shape, depth and clears-only, as MemoKey packs them
        uint8_t fits;
    };
    struct FreeMemo {
        void operator()(MemoEntry* memo) const { std::free(memo); }
    };
    static uint8_t MemoKey(int shape, int depth, bool clearsOnly) {
        return static_cast<uint8_t>(1 + (shape * (kMaxShapes + 1) + depth) * 2 + (clearsOnly ? 1 : 0));
    }
    std::unique_ptr<MemoEntry[], FreeMemo> memo_;
    uint32_t memoMask_ = 0;
    uint32_t search_ = 0;
};

}  // namespace game
