/*
 * Plays one game as a state machine: an operation checks whether it may run, changes the shared
 * state and appends events in the order the screen shows them. A drop that completes lines scores
 * and leaves the containers for Refill(), while one that completes none deals, checks for moves
 * and scores in the same call. Drop saves a copy of the state for Undo, and rescue, refresh and
 * restore discard it. Deals, bomb cells and the refresh container draw from the one random
 * generator, so reordering those calls changes the game a seed produces.
 */
#include "play/PlayGame.h"

#include <algorithm>
#include <climits>

#include "play/BombRules.h"
#include "play/FinderDrop.h"
#include "play/LevelRules.h"
#include "play/PlayConst.h"

namespace game {
namespace {
using Bits = BoardMask::Bits;
using Kind = PlayEvent::Kind;

PlayEvent Event(Kind kind, int value = 0) {
    PlayEvent e{kind};
    e.value = value;
    return e;
}
}  // namespace

// Keeps a reference to the rules and a pointer into the shared shape list, so the rules and their
// catalogue must outlive the game.
PlayGame::PlayGame(const ModeRules& rules, uint32_t seed)
    : rules_(rules), shapes_(&ShapeTable::FinderShapes(*rules.catalogue)), random_(seed) {
    state_.mode = rules.mode;
    state_.waiting.assign(static_cast<size_t>(rules.containers), -1);
    state_.dealer = Dealer(rules.catalogue, rules.poolCount);
    if (rules.clock) state_.clockSeconds = static_cast<float>(rules.clockSeconds);
    // Builds the id lookup that ShapeOf uses. For the normal catalogue, ids 100 to 135 give 136
    // entries with indexOf_[100] = 0. Negative ids are skipped because -1 marks an empty
    // container, and the first of two equal ids wins.
    for (size_t i = 0; i < shapes_->size(); ++i) {
        const int id = (*shapes_)[i].id();
        if (id < 0) continue;
        if (id >= static_cast<int>(indexOf_.size())) indexOf_.resize(static_cast<size_t>(id) + 1, -1);
        if (indexOf_[id] < 0) indexOf_[id] = static_cast<int>(i);
    }
}

// Ids below zero, past the table or without a catalogue entry give null, so a waiting id can be
// passed in unchecked.
const FinderShape* PlayGame::ShapeOf(int id) const {
    if (id < 0 || id >= static_cast<int>(indexOf_.size()) || indexOf_[id] < 0) return nullptr;
    return &(*shapes_)[static_cast<size_t>(indexOf_[id])];
}

// Empty containers stay in the list as null, so that position i is still container i.
std::vector<const FinderShape*> PlayGame::WaitingShapes() const {
    std::vector<const FinderShape*> shapes;
    for (int id : state_.waiting) shapes.push_back(id >= 0 ? ShapeOf(id) : nullptr);
    return shapes;
}

PlayBoard PlayGame::TutorialBoard() {
    PlayBoard board;
    // With 9 rows and columns the middle is row 4, and column 4 is skipped: one block there
    // completes the row.
    const int middle = BoardMask::ROWS / 2;
    for (int c = 0; c < BoardMask::COLUMNS; ++c) {
        if (c == BoardMask::COLUMNS / 2) continue;
        board.filled |= BoardMask::Cell(middle, c);
        // Colour types 0 and 1 alternate along the row.
        board.blockType[BoardMask::Index(middle, c)] = static_cast<int16_t>(c % 2);
    }
    // The mask closes the filled cells of the row too, leaving the centre as the one open cell.
    board.closed = BoardMask::FULL & ~BoardMask::Cell(middle, BoardMask::COLUMNS / 2);
    return board;
}

// The tutorial board has to be in place before CheckMoves, which judges the first deal against it.
PlayEvents PlayGame::Start() {
    PlayEvents events;
    if (rules_.tutorialBoard) state_.board = TutorialBoard();
    FillContainers(events);
    CheckMoves(events);
    // The first deal has built a bag; the deals after it come from another.
    state_.dealer.Rebuild(DealLevel(), random_);
    return events;
}

PlayEvents PlayGame::Drop(int container, int row, int column, bool* landed) {
    if (landed) *landed = false;
    PlayEvents events;
    // A game that is over, or whose last clear has not been refilled yet, takes no drop.
    if (state_.end == PlayEnd::TimeOver || state_.end == PlayEnd::BombWentOff || state_.refillPending) return events;
    if (container < 0 || container >= static_cast<int>(state_.waiting.size())) return events;
    // An empty container holds -1, for which ShapeOf gives null, so the drop ends here without a
    // change.
    const FinderShape* shape = ShapeOf(state_.waiting[container]);
    if (!shape) return events;
    const FinderShape::Placement* p = state_.board.PlaceFor(*shape, row, column);
    if (!p) return events;
    if (landed) *landed = true;
    constexpr size_t kUsualEvents = 8;  // filled, cleared, scored, coins, a bomb or two, the deals
    events.reserve(kUsualEvents);

    // Taken once the drop is certain and before the first change: a refused drop leaves the
    // earlier snapshot alone, and a taken one replaces it. The checks above also mean a snapshot
    // never has a refill pending.
    undo_ = state_;
    // Counted before UpdateBombs, which uses the move number to decide whether a bomb is due.
    if (state_.moves < PlayConst::MAX_MOVES) ++state_.moves;
    // FinderShapes makes one entry per definition in catalogue order, so the shape's position in
    // its list is also its position in the catalogue.
    const ShapeDef* def = &(*rules_.catalogue)[static_cast<size_t>(shape - shapes_->data())];
    PlayBoard& board = state_.board;
    // Asked before the shape is written: the cleared lines are those it completes.
    PlayBoard::Clears completed = board.ClearsOf(*p);
    board.filled |= p->cells;
    const int16_t type = static_cast<int16_t>(def ? def->blockType() : 0);
    BoardMask::ForEach(p->cells, [&](int i) { board.blockType[i] = type; });
    state_.waiting[container] = -1;
    PlayEvent filled = Event(Kind::Filled);
    filled.container = container;
    filled.cells = p->cells;
    events.push_back(filled);

    // The cells and the count are read before the lists are moved into the event.
    const Bits clearedCells = completed.cells;
    const int clears = completed.count();
    PlayEvent cleared = Event(Kind::Cleared);
    cleared.rows = std::move(completed.rows);
    cleared.columns = std::move(completed.columns);
    cleared.areas = std::move(completed.areas);

    if (clears > 0) {
        ClearCells(clearedCells, std::move(cleared), events);
        state_.clears += clears;
        // The clear alone scores here, not the cells of the shape: two completed lines give 20
        // points. A level reached now rebuilds the dealer before Refill() deals.
        AddPoints(clears * PlayConst::CLEAR_POINTS, events);
        if (rules_.coinsPerClear) {
            state_.coinsEarned += clears * PlayConst::REWARD_COIN;
            events.push_back(Event(Kind::CoinsEarned, clears * PlayConst::REWARD_COIN));
        }
        if (rules_.clock && state_.end != PlayEnd::TimeOver) {
            const int seconds = clears * rules_.secondsPerClear;
            const float before = state_.clockSeconds;
            // bonusGiven records what the clock really gained, which Undo subtracts later, while
            // the event carries the full bonus for the label.
            state_.clockSeconds = ModeRules::ClockWith(before, static_cast<float>(seconds), rules_.clockSeconds);
            state_.bonusGiven += state_.clockSeconds - before;
            events.push_back(Event(Kind::TimeAdded, seconds));
        }
        UpdateBombs(events);
        // Until Refill() runs, further drops are refused. The check for a remaining move waits for
        // it too, since it needs the new shapes.
        state_.refillPending = true;
        return events;
    }
    UpdateBombs(events);
    FillContainers(events);
    CheckMoves(events);
    // One point per cell of the shape. The containers are already filled, so a level reached here
    // comes too late for this deal.
    AddPoints(shape->cellCount(), events);
    return events;
}

// The flag goes down first, so a second call without a new clear or rescue deals nothing.
PlayEvents PlayGame::Refill() {
    PlayEvents events;
    if (!state_.refillPending) return events;
    state_.refillPending = false;
    FillContainers(events);
    CheckMoves(events);
    return events;
}

PlayEvents PlayGame::Tick(float seconds) {
    PlayEvents events;
    if (!rules_.clock || state_.end == PlayEnd::TimeOver || seconds <= 0) return events;
    state_.clockSeconds -= seconds;
    if (ModeRules::ClockRanOut(state_.clockSeconds)) {
        // A long tick can overshoot, for example 0.3 seconds left and a tick of 0.5, so the clock
        // is held at zero.
        state_.clockSeconds = std::max(state_.clockSeconds, 0.0f);
        if (state_.end == PlayEnd::None) state_.end = PlayEnd::TimeOver;
        events.push_back(Event(Kind::TimeOver));
    }
    return events;
}

void PlayGame::RescueBand(std::vector<int>& rows, std::vector<int>& columns) {
    // RESCUE_LINES lines centred on the board.
    const int firstRow = static_cast<int>(BoardMask::ROWS * 0.5f - RESCUE_LINES * 0.5f);
    const int firstColumn = static_cast<int>(BoardMask::COLUMNS * 0.5f - RESCUE_LINES * 0.5f);
    for (int i = 0; i < RESCUE_LINES; ++i) {
        rows.push_back(firstRow + i);
        columns.push_back(firstColumn + i);
    }
}

PlayEvents PlayGame::Rescue(bool* done) {
    if (done) *done = false;
    PlayEvents events;
    if (state_.rescuesUsed >= rules_.rescuesPerGame) return events;
    if (done) *done = true;
    ++state_.rescuesUsed;
    // The snapshot holds the board and the bombs from before the rescue, so going back to it would
    // undo the rescue while its use stays counted.
    undo_.reset();
    PlayEvent cleared = Event(Kind::Cleared);
    RescueBand(cleared.rows, cleared.columns);
    Bits cells = 0;
    for (int row : cleared.rows) cells |= BoardMask::Row(row);
    for (int column : cleared.columns) cells |= BoardMask::Column(column);
    ClearCells(cells, std::move(cleared), events);
    // A missing move is the one end a rescue lifts; time over and a bomb stay. Refill() then deals
    // and checks for moves again.
    if (state_.end == PlayEnd::NoMoveLeft) state_.end = PlayEnd::None;
    state_.refillPending = true;
    return events;
}

PlayEvents PlayGame::Refresh() {
    PlayEvents events;
    undo_.reset();
    std::fill(state_.waiting.begin(), state_.waiting.end(), -1);
    const int refreshID = PlayConst::REFRESH_SHAPE_ID;
    // The bag is looked at before the fill, which deals from it.
    const std::vector<int>& bag = state_.dealer.bag();
    const size_t n = std::min(bag.size(), state_.waiting.size());
    const bool dealsRefresh = std::find(bag.begin(), bag.begin() + static_cast<long>(n), refreshID) !=
                              bag.begin() + static_cast<long>(n);
    // The fill deals every container, since all are empty.
    FillContainers(events);
    const bool dealt = std::find(state_.waiting.begin(), state_.waiting.end(), refreshID) != state_.waiting.end();
    if (!dealsRefresh && !dealt && !state_.waiting.empty() && ShapeTable::Find(*rules_.catalogue, refreshID)) {
        // A catalogue without the refresh shape keeps what was dealt.
        const int index = random_.Range(0, static_cast<int>(state_.waiting.size()));
        // The container already had a Dealt event from the fill, so this second one for the same
        // container replaces the earlier shape on the screen.
        state_.waiting[index] = refreshID;
        PlayEvent e = Event(Kind::Dealt, refreshID);
        e.container = index;
        events.push_back(e);
    }
    CheckMoves(events);
    return events;
}

// A saved list of another length is fitted to this mode's containers: surplus entries are cut and
// missing ones become empty.
void PlayGame::Restore(PlayState state) {
    state.waiting.resize(static_cast<size_t>(rules_.containers), -1);
    state_ = std::move(state);
    undo_.reset();
}

// Starts from the snapshot and copies the lasting counters over it. The random generator is not
// rewound, so bombs or bags drawn afterwards can differ from the first time.
bool PlayGame::Undo() {
    if (!undo_) return false;
    PlayState restored = std::move(*undo_);
    undo_.reset();
    // The play screen takes back the board, the shapes, the bag and the score; the moves, the
    // level, the coins and the time spent stay; the seconds the drop's clears added go.
    restored.moves = state_.moves;
    restored.clears = state_.clears;
    restored.level = state_.level;
    restored.exp = state_.exp;
    restored.coinsEarned = state_.coinsEarned;
    restored.rescuesUsed = state_.rescuesUsed;
    // Seconds gained since the snapshot. With 40 on the clock, a bonus of 10 and 4 seconds played
    // since, the clock shows 46 and goes back to 36, which is 40 less the 4 spent.
    const float given = state_.bonusGiven - restored.bonusGiven;
    restored.clockSeconds = given > 0 ? std::max(state_.clockSeconds - given, 0.0f) : state_.clockSeconds;
    if (given <= 0) restored.bonusGiven = state_.bonusGiven;
    state_ = std::move(restored);
    return true;
}

void PlayGame::AddPoints(int points, PlayEvents& events) {
    if (!rules_.keepsScore || points == 0) return;
    // Compares with the room left instead of adding first, so the sum cannot overflow: at
    // 999,999,995 the room is 4, and 10 points set the score to the ceiling. The event still
    // reports 10.
    state_.score = points >= PlayConst::MAX_SCORE - state_.score ? PlayConst::MAX_SCORE
                                                                 : state_.score + std::max(points, 0);
    events.push_back(Event(Kind::Scored, points));
    if (!rules_.levels || points <= 0) return;
    // Summed as long long because exp can reach INT_MAX, where an int addition would overflow.
    state_.exp = static_cast<int>(std::min<long long>(static_cast<long long>(state_.exp) + points, INT_MAX));
    const int reached = LevelRules::LevelForExp(state_.exp);
    if (reached <= state_.level) return;
    // One gain can pass several levels and pays for each of them: from level 3 to 5 is 10 coins.
    const int gained = reached - state_.level;
    state_.level = reached;
    state_.coinsEarned += gained * PlayConst::LEVELUP_COIN;
    events.push_back(Event(Kind::LevelReached, reached));
    events.push_back(Event(Kind::CoinsEarned, gained * PlayConst::LEVELUP_COIN));
    // The new weights at once.
    state_.dealer.Rebuild(DealLevel(), random_);
}

void PlayGame::UpdateBombs(PlayEvents& events) {
    if (!rules_.bombs) return;
    PlayBoard& board = state_.board;
    for (int i = 0; i < BoardMask::CELLS; ++i) {
        if (!board.IsBomb(i)) continue;  // board order: the first to reach 0 ends the game
        --board.bombCounter[i];
        PlayEvent tick = Event(Kind::BombTicked, board.bombCounter[i]);
        tick.cell = i;
        events.push_back(tick);
        if (board.bombCounter[i] > 0) continue;
        PlayEvent off = Event(Kind::BombWentOff);
        off.cell = i;
        events.push_back(off);
        if (state_.end == PlayEnd::None) state_.end = PlayEnd::BombWentOff;
        // The remaining bombs keep their counters and no new bomb is placed on this drop.
        return;
    }
    // Placing comes after the ticking loop, so a new bomb starts with its full counter.
    if (!BombRules::PlacesBomb(state_.moves, board.BombCount(), rules_.dropsPerBomb, rules_.maxBombs)) return;
    std::vector<int> empty;
    for (int i = 0; i < BoardMask::CELLS; ++i)
        if (!((board.filled >> i) & 1)) empty.push_back(i);
    const int cell = BombRules::PickCell(empty, random_);
    if (cell < 0) return;
    board.filled |= Bits{1} << cell;
    board.blockType[cell] = BombRules::BOMB_BLOCK_TYPE;
    board.bombCounter[cell] = rules_.bombStartCounter;
    PlayEvent placed = Event(Kind::BombPlaced, rules_.bombStartCounter);
    placed.cell = cell;
    events.push_back(placed);
}

void PlayGame::FillContainers(PlayEvents& events) {
    std::vector<int>& waiting = state_.waiting;
    // The waiting shapes move towards the first containers, keeping their order.
    std::stable_partition(waiting.begin(), waiting.end(), [](int id) { return id >= 0; });
    const bool allEmpty = std::all_of(waiting.begin(), waiting.end(), [](int id) { return id < 0; });
    // Modes without keepFilledAlways deal a whole new set, and only once the last waiting shape is
    // gone.
    if (!rules_.keepFilledAlways && !allEmpty) return;
    for (size_t i = 0; i < waiting.size(); ++i) {
        if (waiting[i] >= 0) continue;
        waiting[i] = state_.dealer.Deal(DealLevel(), random_);
        // The dealer gave no shape; the container stays empty and reports nothing.
        if (waiting[i] < 0) continue;
        PlayEvent e = Event(Kind::Dealt, waiting[i]);
        e.container = static_cast<int>(i);
        events.push_back(e);
    }
}

// One shape that fits anywhere is enough. Having no waiting shape at all also counts as no move,
// and an end already set keeps its reason.
void PlayGame::CheckMoves(PlayEvents& events) {
    for (const FinderShape* shape : WaitingShapes())
        if (shape && state_.board.Fits(*shape)) return;
    if (state_.end == PlayEnd::None) state_.end = PlayEnd::NoMoveLeft;
    events.push_back(Event(Kind::NoMoveLeft));
}

// The event lists just the cells that were filled, not the whole lines. Bombs are looked up before
// the board is emptied, since afterwards there would be nothing left to report as defused.
void PlayGame::ClearCells(Bits cells, PlayEvent cleared, PlayEvents& events) {
    cleared.cells = cells & state_.board.filled;
    events.push_back(std::move(cleared));
    BoardMask::ForEach(cells & state_.board.filled, [&](int i) {
        if (!state_.board.IsBomb(i)) return;
        PlayEvent defused = Event(Kind::BombDefused);
        defused.cell = i;
        events.push_back(defused);
    });
    state_.board.Empty(cells);
}

}  // namespace game
