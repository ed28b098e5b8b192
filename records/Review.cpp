/*
 * Replays a record and, before each drop is applied, scores it beside the move finder's choice for
 * the same board. Step drives the player and calls Analyse while the drop is still the next
 * action; the entries gather in drops_, which Costliest sorts and Sentence puts into words. Both
 * choices are measured by the same Evaluate, so their values can be subtracted.
 */
#include "records/Review.h"

#include <algorithm>
#include <cmath>

#include "play/BoardQuality.h"
#include "play/FinderDrop.h"
#include "records/ShapeNames.h"

namespace game {
namespace {

// What dropping `shape` with its first block over (row, column) on `board` does; false when it
// cannot land there.
bool Evaluate(BoardMask::Bits board, const FinderShape& shape, int row, int column, ReviewDrop::Choice& out) {
    // Both refusals come before out is written, so a false return leaves it as it was.
    const FinderShape::Placement* p = shape.At(row, column);
    if (!p || (board & p->cells)) return false;
    const FinderDrop drop = FinderDrop::Apply(board, *p, shape.cellCount());
    out.shape = shape.id();
    out.row = row;
    out.column = column;
    out.points = drop.points;
    out.quality = BoardQuality::Of(drop.board);
    out.rows = out.columns = out.areas = 0;
    // Lines are counted on the old board plus the placed cells, not on drop.board. The placement
    // lists its rows first, then columns, then areas: with two rows and one column, indexes 0 and
    // 1 are rows, 2 is a column and the rest are areas.
    const BoardMask::Bits filled = board | p->cells;
    for (int i = 0; i < p->rowCount + p->columnCount + p->areaCount; ++i) {
        const BoardMask::Bits line = FinderShape::LineMask(p->lines[i]);
        if ((filled & line) != line) continue;
        if (i < p->rowCount) ++out.rows;
        else if (i < p->rowCount + p->columnCount) ++out.columns;
        else ++out.areas;
    }
    return true;
}

// Count(1, "area", "areas") gives "an area", 2 rows give "two rows" and 7 give "7 rows". n indexes
// the word table, so it must not be negative.
std::string Count(int n, const char* one, const char* many) {
    static const char* kWords[] = {"no", "a", "two", "three", "four", "five", "six"};
    const std::string word = n < 7 ? (n == 1 ? (one[0] == 'a' ? "an" : "a") : kWords[n]) : std::to_string(n);
    return word + " " + (n == 1 ? one : many);
}

}  // namespace

// The player is built from record_, since the parameter has been moved from by then; record_ must
// therefore stay declared before player_.
Review::Review(GameRecord record) : record_(std::move(record)), player_(std::make_unique<RecordPlayer>(record_)) {
    finder_.SetLookahead(1);
    for (const RecordAction& a : record_.actions) totalDrops_ += a.kind == RecordAction::Kind::Drop;
    // A record without actions is done at once and shows full progress.
    done_ = player_->AtEnd();
}

double Review::Progress() const {
    if (done_) return 1.0;
    return totalDrops_ == 0 ? 0.0 : static_cast<double>(drops_.size()) / totalDrops_;
}

// Only drops count towards the budget, as they are what costs a search; other actions are replayed
// on the way.
bool Review::Step(int drops) {
    int analysed = 0;
    while (!done_ && analysed < drops) {
        const RecordAction* a = player_->Peek();
        if (!a) {
            done_ = true;
            break;
        }
        std::optional<ReviewDrop> drop;
        if (a->kind == RecordAction::Kind::Drop) {
            // Brings the game to the drop's own tick first. Analyse has to run before Next, which
            // plays the drop and changes the board.
            player_->TickToNext();
            drop = Analyse();
            ++analysed;
        }
        // A drop the game refuses is not the player's: it is not listed.
        if (!player_->Next(error_)) done_ = true;
        else if (drop) drops_.push_back(*drop);
        if (player_->AtEnd()) done_ = true;
    }
    return done_;
}

std::optional<ReviewDrop> Review::Analyse() const {
    const RecordAction& a = *player_->Peek();
    const PlayGame& game = player_->game().game();
    const BoardMask::Bits board = game.state().board.filled;
    ReviewDrop drop;
    drop.number = static_cast<int>(drops_.size()) + 1;
    const std::vector<const FinderShape*> shapes = game.WaitingShapes();
    const FinderShape* played =
        a.container >= 0 && a.container < static_cast<int>(shapes.size()) ? shapes[a.container] : nullptr;
    if (!played || !Evaluate(board, *played, a.row, a.column, drop.played)) return std::nullopt;
    // Starting from the played drop means that a finder result that is missing or no better leaves
    // a cost of 0.
    drop.best = drop.played;
    const MoveFinder::Plan plan = finder_.FindBest(board, shapes);
    if (!plan.steps.empty()) {
        // s.shape is an index into the waiting shapes, while Choice::shape holds a catalogue id.
        const MoveFinder::Step& s = plan.steps.front();
        ReviewDrop::Choice best;
        if (Evaluate(board, *shapes[s.shape], s.row, s.column, best) && best.value() > drop.played.value())
            drop.best = best;
    }
    drop.cost = std::max(0.0, drop.best.value() - drop.played.value());
    return drop;
}

std::vector<ReviewDrop> Review::Costliest() const {
    // Filtered by the rounded cost that Sentence prints, so no listed drop reads as costing 0: 0.4
    // is left out, 0.5 rounds to 1 and stays.
    std::vector<ReviewDrop> costly;
    for (const ReviewDrop& d : drops_)
        if (std::lround(d.cost) > 0) costly.push_back(d);
    std::stable_sort(costly.begin(), costly.end(),
                     [](const ReviewDrop& a, const ReviewDrop& b) { return a.cost > b.cost; });
    if (costly.size() > COSTLIEST) costly.resize(COSTLIEST);
    return costly;
}

std::string Review::Sentence(const ReviewDrop& d) {
    std::string out = "drop " + std::to_string(d.number) + ": \u2212" + std::to_string(std::lround(d.cost)) + "; " +
                      ShapeNames::Of(d.best.shape) + " at row " + std::to_string(d.best.row + 1) + ", column " +
                      std::to_string(d.best.column + 1) + " would have ";
    const ReviewDrop::Choice& b = d.best;
    // Names the most concrete gain first: lines cleared, then extra points, then a more open
    // board. Three parts join as "a row, two columns and an area".
    if (b.rows + b.columns + b.areas > 0) {
        std::vector<std::string> parts;
        if (b.rows) parts.push_back(Count(b.rows, "row", "rows"));
        if (b.columns) parts.push_back(Count(b.columns, "column", "columns"));
        if (b.areas) parts.push_back(Count(b.areas, "area", "areas"));
        out += "cleared ";
        for (size_t i = 0; i < parts.size(); ++i)
            out += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
        return out;
    }
    if (b.points > d.played.points) return out + "scored " + std::to_string(b.points - d.played.points) + " more";
    // With no more points than the played drop, a best that is worth more can owe it only to board
    // quality.
    return out + "left the board more open";
}

}  // namespace game
