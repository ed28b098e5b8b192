#pragma once
// Finds the best way to place the waiting shapes: every order of the shapes and every place of
// each, worked out exactly on a bit-mask board by the play screen's fit and clear rules. A
// sequence is worth its points plus the quality of the board it leaves; shapes left unplaced
// because nothing fits any more (the game would end) cost UNPLACED_SHAPE each. The best sequence's
// first step is the best placement of one shape. Plain data in, plain data out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/BoardMask.h"
#include "rules/BoardQuality.h"
#include "rules/FinderShape.h"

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
    void Search(Bits board, unsigned remaining, int depth, double pointsSoFar, Step* path, Best& best);
    double LastShapeValue(Bits board, int shape, int depth, Step& step);
    // What the bombs still standing on `board` after `drops` drops cost.
    double BombCost(Bits board, int drops) const;

    BoardQuality::Weights weights_;
    int lookahead_ = kMaxShapes;
    int depthLimit_ = kMaxShapes;  // the lookahead of the running search
    int64_t leafBudget_ = 0;
    std::vector<Bomb> bombs_;
    const std::vector<const FinderShape*>* shapes_ = nullptr;
    int64_t leaves_ = 0;

    // Memo of the one-shape-left level: boards reached by different orders or places are solved once.
    struct MemoEntry {
        Bits board = 0;
        uint32_t search = 0;  // the search that wrote it; older entries count as empty
        int shape = -1;
        int depth = 0;
        double value = 0;
        Step step;
    };
    std::vector<MemoEntry> memo_;
    uint32_t memoMask_ = 0;
    uint32_t search_ = 0;
};

}  // namespace game
