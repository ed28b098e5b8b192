// The rules core on its own: fit, clears and points, bombs, levels, the clock, dealing, rescue,
// refresh and undo, each driven through PlayGame's operations on boards set up by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "play/BoardMask.h"
#include "play/Dealer.h"
#include "play/FinderDrop.h"
#include "play/ModeRules.h"
#include "play/PlayConst.h"
#include "play/PlayGame.h"
#include "play/ShapeTable.h"

namespace {

using game::BoardMask;
using game::GameMode;
using game::ModeRules;
using game::PlayEnd;
using game::PlayEvent;
using game::PlayEvents;
using game::PlayGame;
using game::PlayState;
using Bits = BoardMask::Bits;
using Kind = PlayEvent::Kind;

Bits Row(int r) { return BoardMask::Row(r); }
Bits Col(int c) { return BoardMask::Column(c); }
Bits Cell(int r, int c) { return BoardMask::Cell(r, c); }

std::vector<Kind> Kinds(const PlayEvents& events) {
    std::vector<Kind> kinds;
    for (const PlayEvent& e : events) kinds.push_back(e.kind);
    return kinds;
}
// Returns a pointer into `events`, or null if there is no such event. It is valid only as long as
// that list lives, so a result that is read later needs the list kept in a variable.
const PlayEvent* First(const PlayEvents& events, Kind kind) {
    for (const PlayEvent& e : events)
        if (e.kind == kind) return &e;
    return nullptr;
}
int CountOf(const PlayEvents& events, Kind kind) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const PlayEvent& e) { return e.kind == kind; }));
}

// A started game of `mode` whose board and waiting shapes are then set by hand.
struct Game {
    // Start deals the first shapes from the seed, so a test that needs certain shapes has to
    // replace them with Set afterwards.
    explicit Game(GameMode mode, uint32_t seed = 1) : play(ModeRules::For(mode), seed) { play.Start(); }
    Game(const ModeRules& rules, uint32_t seed) : play(rules, seed) { play.Start(); }
    // Replaces the board, the waiting shapes and the end of the game; the score, moves, clock and
    // bag stay as they were. Resetting the board also wipes the bomb counters, so bombs are added
    // with Edit after Set. In `waiting`, -1 stands for an empty container.
    void Set(Bits filled, std::vector<int> waiting) {
        PlayState s = play.state();
        s.board = {};
        s.board.filled = filled;
        BoardMask::ForEach(filled, [&](int i) { s.board.blockType[i] = 0; });
        s.waiting = std::move(waiting);
        s.end = PlayEnd::None;
        play.Restore(s);
    }
    // Changes a copy of the state and hands it back through Restore, since the game gives out its
    // state for reading. `f` takes the state by reference; by value, its changes would be lost.
    void Edit(auto f) {
        PlayState s = play.state();
        f(s);
        play.Restore(s);
    }
    PlayGame play;
};

// Drops on a board set up by hand: what lands, what clears, the points.
TEST(PlayDrop, FitClearsAndPointsFollowThePlayScreensRules) {
    struct Case {
        const char* what;
        Bits board;
        int shape, row, column;
        bool lands;
        std::vector<int> rows, columns, areas;
        int points;
        Bits after;
    };
    // One cell short of complete, so that the single block, shape 100, finishes the row or the
    // area.
    const Bits row0Open = Row(0) & ~Cell(0, 8);
    const Bits area0Open = BoardMask::Area(0) & ~Cell(2, 2);
    // A drop that clears nothing scores a point per block, 9 for the large square. One that clears
    // scores 10 for each row, column and area and nothing for its blocks: the same square gets 10
    // when it fills an area, and a cell closing a row, a column and an area gets 30. Cells are
    // numbered row by row, so shifting by COLUMNS + 1 moves a pattern one row down and one column
    // right.
    const Case cases[] = {
        {"empty board, nothing clears: a point per block", 0, 110, 1, 1, true, {}, {}, {}, 9,
         BoardMask::Area(0) << (BoardMask::COLUMNS + 1)},
        {"the large square fills an area by itself", 0, 110, 0, 0, true, {}, {}, {0}, 10, 0},
        {"off the board", 0, 107, 0, 5, false, {}, {}, {}, 0, 0},
        {"onto a filled cell", Cell(1, 1), 109, 0, 0, false, {}, {}, {}, 0, Cell(1, 1)},
        {"a row", row0Open, 100, 0, 8, true, {0}, {}, {}, 10, 0},
        {"an area", area0Open, 100, 2, 2, true, {}, {}, {0}, 10, 0},
        {"row, column and area at once", (Row(4) | Col(4) | BoardMask::Area(4)) & ~Cell(4, 4), 100, 4, 4, true,
         {4}, {4}, {4}, 30, 0},
        {"two rows by one vertical domino", (Row(7) | Row(8)) & ~Cell(7, 0) & ~Cell(8, 0), 102, 7, 0, true,
         {7, 8}, {}, {}, 20, 0},
        {"the first block is the anchor: shape 112's sits right of the corner", 0, 112, 0, 1, true, {}, {}, {}, 3,
         Cell(0, 1) | Cell(1, 0) | Cell(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g(GameMode::CLASSIC);
        // The two extra shapes keep the drop from emptying the containers, so no new set is dealt
        // into the case.
        g.Set(c.board, {c.shape, 101, 101});
        bool landed = false;
        const PlayEvents events = g.play.Drop(0, c.row, c.column, &landed);
        EXPECT_EQ(landed, c.lands);
        // A refused drop reports nothing and leaves its shape in the container, so the player can
        // try again.
        if (!c.lands) {
            EXPECT_TRUE(events.empty());
            EXPECT_EQ(g.play.state().waiting[0], c.shape);
            continue;
        }
        g.play.Refill();
        EXPECT_EQ(g.play.state().board.filled, c.after);
        EXPECT_EQ(g.play.state().score, c.points);
        const PlayEvent* cleared = First(events, Kind::Cleared);
        // A drop that completes nothing sends no Cleared event at all, rather than one with empty
        // lists.
        if (c.rows.empty() && c.columns.empty() && c.areas.empty()) {
            EXPECT_EQ(cleared, nullptr);
        } else {
            ASSERT_NE(cleared, nullptr);
            EXPECT_EQ(cleared->rows, c.rows);
            EXPECT_EQ(cleared->columns, c.columns);
            EXPECT_EQ(cleared->areas, c.areas);
        }
    }
}

// The preview's question (what would this drop clear) asks without changing the board, names the
// lines the drop itself then clears, and agrees with the finder's drop on crowded boards.
TEST(PlayDrop, WhatADropWouldClearIsWhatItClears) {
    const std::vector<game::FinderShape>& shapes = game::ShapeTable::FinderShapes(game::ShapeTable::Normal());
    uint64_t x = 20261225u;
    // A small generator with a fixed start, so the boards are the same in every run. The loop
    // below uses its high bits, because the low bits of such a generator repeat after few steps.
    auto next = [&x] { return x = x * 6364136223846793005ull + 1442695040888963407ull; };
    int clearing = 0;
    for (int round = 0; round < 40; ++round) {
        game::PlayBoard board;
        // About two thirds full, so that many drops complete something.
        for (int i = 0; i < BoardMask::CELLS; ++i)
            if ((next() >> 33) % 3 != 0) board.filled |= Bits{1} << i;
        // Kept to show, after each question, that ClearsOf left the board as it was.
        const game::PlayBoard before = board;
        for (const game::FinderShape& shape : shapes)
            for (const game::FinderShape::Placement& p : shape.placements()) {
                if (!board.PlaceFor(shape, p.row, p.column)) continue;
                const game::PlayBoard::Clears clears = board.ClearsOf(p);
                ASSERT_EQ(board, before);
                // The finder works out the same drop by its own code on bare bits. It counts rows
                // and columns together as lines, with areas apart, which is why the two sizes are
                // added below.
                const game::FinderDrop drop = game::FinderDrop::Apply(board.filled, p, shape.cellCount());
                ASSERT_EQ(clears.cells, drop.cleared) << "shape " << shape.id() << " at " << p.row << "," << p.column;
                ASSERT_EQ(static_cast<int>(clears.rows.size() + clears.columns.size()), drop.lines);
                ASSERT_EQ(static_cast<int>(clears.areas.size()), drop.areas);
                clearing += clears.count() > 0;
            }
    }
    // Guards the loop itself: if hardly any drop cleared something, the comparisons above would
    // agree on empty results and prove little.
    EXPECT_GT(clearing, 100) << "the boards must give the question drops that clear";

    // And on the game: the lines named before the drop are the drop's Cleared event.
    Game g(GameMode::CLASSIC);
    g.Set((Row(4) | Col(4) | BoardMask::Area(4)) & ~Cell(4, 4), {100, 101, 101});
    // Asked before the drop, while the cell is still open. The single block at (4, 4) closes row
    // 4, column 4 and area 4 together, so each list has an entry to compare.
    const game::PlayBoard::Clears asked = g.play.state().board.ClearsOf(*g.play.ShapeOf(100)->At(4, 4));
    const PlayEvents events = g.play.Drop(0, 4, 4);
    const PlayEvent* cleared = First(events, Kind::Cleared);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->cells, asked.cells);
    EXPECT_EQ(cleared->rows, asked.rows);
    EXPECT_EQ(cleared->columns, asked.columns);
    EXPECT_EQ(cleared->areas, asked.areas);
}

TEST(PlayDrop, AClearingDropScoresFirstAndRefillsWhenAskedOneThatClearsNothingRefillsFirst) {
    Game g(GameMode::CLASSIC);
    // The dropped shape is the last one waiting, so a new set of three is due. As the drop clears
    // a row, the dealing is left to Refill, and until that call the game refuses further drops.
    g.Set(Row(0) & ~Cell(0, 8), {100, -1, -1});
    const PlayEvents clearing = g.play.Drop(0, 0, 8);
    EXPECT_EQ(Kinds(clearing), (std::vector<Kind>{Kind::Filled, Kind::Cleared, Kind::Scored, Kind::CoinsEarned}));
    EXPECT_TRUE(g.play.state().refillPending);
    EXPECT_TRUE(g.play.Drop(0, 5, 5).empty()) << "no drop before the refill";
    const PlayEvents refill = g.play.Refill();
    EXPECT_EQ(CountOf(refill, Kind::Dealt), 3);
    EXPECT_FALSE(g.play.state().refillPending);
    EXPECT_EQ(g.play.state().coinsEarned, game::PlayConst::REWARD_COIN);

    g.Set(0, {100, -1, -1});
    const PlayEvents quiet = g.play.Drop(0, 0, 0);
    // With nothing cleared the three shapes are dealt inside Drop itself, ahead of the score, and
    // no coins are paid.
    EXPECT_EQ(Kinds(quiet), (std::vector<Kind>{Kind::Filled, Kind::Dealt, Kind::Dealt, Kind::Dealt, Kind::Scored}));
}

TEST(PlayDrop, NoMoveLeftWhenNoWaitingShapeFitsAfterTheRefill) {
    Game g(GameMode::CLASSIC);
    // Lonely empty cells on every other row and column: only the single block fits, and it is the
    // one dropped; what waits after it fits nowhere.
    Bits board = BoardMask::FULL;
    for (int r = 0; r < 9; r += 2)
        for (int c = 0; c < 9; c += 2) board &= ~Cell(r, c);
    g.Set(board, {100, 110, 110});
    const PlayEvents events = g.play.Drop(0, 0, 0);
    // Row 0, column 0 and area 0 keep other open cells, so nothing clears. The check for a move
    // thus runs within the drop, and NoMoveLeft comes before the score instead of last.
    EXPECT_EQ(events.back().kind, Kind::Scored);
    EXPECT_NE(First(events, Kind::NoMoveLeft), nullptr);
    EXPECT_EQ(g.play.state().end, PlayEnd::NoMoveLeft);
}

TEST(PlayBombs, DefuseTickPlaceAndGoOff) {
    Game g(GameMode::BLAST, 3);
    // A bomb at (0, 8) about to be defused by its row, another at (8, 8) that ticks.
    g.Set((Row(0) & ~Cell(0, 0)) | Cell(8, 8), {100, 100, 100});
    // With three moves made, this drop is the fourth, so no bomb is placed yet. The bomb in row 0
    // goes with its row before the ticking, and the other one goes from 2 to 1.
    g.Edit([](PlayState& s) {
        s.board.bombCounter[BoardMask::Index(0, 8)] = 4;
        s.board.bombCounter[BoardMask::Index(8, 8)] = 2;
        s.moves = 3;
    });
    PlayEvents events = g.play.Drop(0, 0, 0);
    EXPECT_EQ(Kinds(events), (std::vector<Kind>{Kind::Filled, Kind::Cleared, Kind::BombDefused, Kind::Scored,
                                                Kind::CoinsEarned, Kind::BombTicked}));
    EXPECT_EQ(First(events, Kind::BombDefused)->cell, BoardMask::Index(0, 8));
    EXPECT_EQ(g.play.state().board.bombCounter[BoardMask::Index(8, 8)], 1);
    g.play.Refill();

    // The fifth drop places a bomb showing the start counter, on an empty cell; it does not tick yet.
    g.Edit([](PlayState& s) { s.waiting = {100, 100, 100}; s.board.bombCounter[BoardMask::Index(8, 8)] = 5; });
    events = g.play.Drop(0, 4, 4);
    // A copy, because `events` is reused for the next drop while the place of the new bomb is
    // still needed.
    const PlayEvents placing = events;
    const PlayEvent* placed = First(events, Kind::BombPlaced);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->value, game::BombRules::BOMB_START_COUNTER);
    EXPECT_NE(placed->cell, BoardMask::Index(4, 4));
    EXPECT_EQ(CountOf(events, Kind::BombTicked), 1) << "only the old bomb ticks";
    // The new bomb takes up its cell as a block does, so the cell counts as filled for later drops
    // and clears.
    EXPECT_TRUE(BoardMask::Has(g.play.state().board.filled, placed->cell / 9, placed->cell % 9));

    // A counter reaching 0 ends the game; no further drop lands.
    g.Edit([](PlayState& s) { s.board.bombCounter[BoardMask::Index(8, 8)] = 1; });
    // Column 0 of row 6 is the target unless the new bomb happens to sit there, in which case row
    // 7 is used. On an occupied cell the drop would be refused and no bomb would tick.
    const int dropCell = First(placing, Kind::BombPlaced)->cell == BoardMask::Index(6, 0) ? 7 : 6;
    events = g.play.Drop(1, dropCell, 0);
    EXPECT_NE(First(events, Kind::BombWentOff), nullptr);
    EXPECT_EQ(g.play.state().end, PlayEnd::BombWentOff);
    // Starts as true so that the false below must have been written by the refused drop.
    bool landed = true;
    g.play.Drop(0, 2, 2, &landed);
    EXPECT_FALSE(landed);

    // At most MAX_BOMBS at once.
    Game full(GameMode::BLAST, 3);
    full.Set(Cell(8, 0) | Cell(8, 1) | Cell(8, 2), {100, 100, 100});
    full.Edit([](PlayState& s) {
        // Three bombs already stand and, with four moves made, the next drop is the fifth, the one
        // that would otherwise place a bomb.
        for (int c = 0; c < 3; ++c) s.board.bombCounter[BoardMask::Index(8, c)] = 9;
        s.moves = 4;
    });
    EXPECT_EQ(First(full.play.Drop(0, 0, 0), Kind::BombPlaced), nullptr);
}

TEST(PlayLevels, ExperienceReachesLevelsThatPayCoinsAndWeighTheBag) {
    Game g(GameMode::ADVANCE);
    g.Set(Row(0) & ~Cell(0, 8), {100, -1, -1});
    // Starts 10 short of the first level, which is what one cleared row brings, so this single
    // drop reaches level 2.
    g.Edit([](PlayState& s) { s.exp = game::PlayConst::LEVELUP_EXP_FIRST - 10; });
    const PlayEvents events = g.play.Drop(0, 0, 8);
    const PlayEvent* level = First(events, Kind::LevelReached);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->value, 2);
    EXPECT_EQ(g.play.state().level, 2);
    // The cleared row and the new level each pay, so the two amounts add up.
    EXPECT_EQ(g.play.state().coinsEarned, game::PlayConst::REWARD_COIN + game::PlayConst::LEVELUP_COIN);
    // The bag is rebuilt at once with level 2's weights: a large shape one copy more.
    const std::vector<int>& bag = g.play.state().dealer.bag();
    // The drop cleared a row, so its refill is still waiting and nothing has been dealt from the
    // new bag; the counts are those of a whole bag.
    EXPECT_EQ(std::count(bag.begin(), bag.end(), 110), 2);
    EXPECT_EQ(std::count(bag.begin(), bag.end(), 101), 3);

    Game classic(GameMode::CLASSIC);
    classic.Set(0, {110, -1, -1});
    // However much experience a classic game holds, it stays at level 1, since levels belong to
    // the mode's rules.
    classic.Edit([](PlayState& s) { s.exp = 1000; });
    EXPECT_EQ(First(classic.play.Drop(0, 0, 0), Kind::LevelReached), nullptr);
    EXPECT_EQ(classic.play.state().level, 1);
}

TEST(PlayClock, TicksAddsTimePerClearEndsAndUndoTakesBackOnlyTheBonus) {
    Game g(GameMode::TIMED);
    EXPECT_FLOAT_EQ(g.play.state().clockSeconds, ModeRules::CLOCK_SECONDS);
    EXPECT_TRUE(g.play.Tick(20).empty());
    // The open corner closes row 0 and column 8 together, which gives two bonuses of 5 s. The
    // clock goes from 60 to 40 with the tick above and then to 50.
    g.Set((Row(0) | Col(8)) & ~Cell(0, 8), {100, -1, -1});
    const PlayEvents events = g.play.Drop(0, 0, 8);
    ASSERT_NE(First(events, Kind::TimeAdded), nullptr);
    EXPECT_EQ(First(events, Kind::TimeAdded)->value, 2 * ModeRules::SECONDS_PER_CLEAR);
    EXPECT_FLOAT_EQ(g.play.state().clockSeconds, 50);
    g.play.Refill();
    // The clock falls from 50 to 46 before the undo, which takes off the bonus of 10 and leaves
    // 36. Putting back the clock from before the drop would give 40 and hand the player four free
    // seconds.
    g.play.Tick(4);
    ASSERT_TRUE(g.play.Undo());
    EXPECT_FLOAT_EQ(g.play.state().clockSeconds, 36) << "the bonus goes, the four seconds spent stay spent";

    // The bonus never passes the full time.
    Game near(GameMode::TIMED);
    near.Set(Row(0) & ~Cell(0, 8), {100, -1, -1});
    // Leaves 58 s, so a bonus of 5 would make 63 and is cut off at 60.
    near.play.Tick(2);
    near.play.Drop(0, 0, 8);
    EXPECT_FLOAT_EQ(near.play.state().clockSeconds, ModeRules::CLOCK_SECONDS);

    // Time over once, in tenths as the countdown ticks.
    Game out(GameMode::TIMED);
    int overs = 0;
    // Runs half a second past the full time. The extra ticks make up for rounding in the sum of
    // tenths and show that a finished clock does not report its end again.
    for (int i = 0; i < ModeRules::CLOCK_SECONDS * 10 + 5; ++i) overs += CountOf(out.play.Tick(ModeRules::TICK_TIME), Kind::TimeOver);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(out.play.state().end, PlayEnd::TimeOver);

    Game classic(GameMode::CLASSIC);
    // A mode without a clock ignores ticks, so the caller can send them in any mode.
    EXPECT_TRUE(classic.play.Tick(100).empty());
    EXPECT_EQ(classic.play.state().end, PlayEnd::None);
}

TEST(PlayDealing, TheBagIsWeightsTimesPoolRebuiltWhenEmpty) {
    for (int pool : {1, 2}) {
        SCOPED_TRACE(pool);
        engine::Random random(5);
        game::Dealer dealer(&game::ShapeTable::Normal(), pool);
        dealer.Rebuild(1, random);
        std::map<int, int> counts;
        for (int id : dealer.bag()) ++counts[id];
        // Each shape is in the bag as many times as its weight times the pool; a shape with no
        // copies reads as 0 from the map.
        for (const game::ShapeDef& def : game::ShapeTable::Normal()) EXPECT_EQ(counts[def.id], def.spawnProbability * pool) << def.id;
        const size_t size = dealer.bag().size();
        // Each deal takes one entry out, so as many deals as there are entries leave the bag empty
        // but not yet rebuilt. The rebuild waits for the next deal.
        for (size_t i = 0; i < size; ++i) dealer.Deal(1, random);
        EXPECT_TRUE(dealer.bag().empty());
        EXPECT_GE(dealer.Deal(1, random), 0);
        EXPECT_EQ(dealer.bag().size(), size - 1) << "an empty bag is rebuilt, then dealt from";
    }
    game::Dealer none(nullptr, 1);
    engine::Random random(1);
    // Without a shape table even a rebuilt bag stays empty, and Deal answers -1, the same value
    // that marks an empty container.
    EXPECT_EQ(none.Deal(1, random), -1);
}

TEST(PlayDealing, WaitingShapesPackForwardAndRefillByTheModesRule) {
    struct Case {
        bool keepFilledAlways;
        std::vector<int> before;  // after the drop of container 0
        std::vector<bool> dealt;  // containers dealt by the refill
        std::vector<int> keptAt;  // expected ids at the front, in order
    };
    // The shapes left after the drop move to the front first, and the refill follows. By default
    // new shapes come only when no shape is left, so 101 and 102 stay with an empty third
    // container. With keepFilledAlways the empty ones are filled after each drop: 102 moves from
    // the third container to the first, and the other two are dealt.
    const Case cases[] = {
        {false, {100, 101, 102}, {false, false, false}, {101, 102}},
        {false, {100, -1, -1}, {true, true, true}, {}},
        {true, {100, -1, 102}, {false, true, true}, {102}},
    };
    for (const Case& c : cases) {
        ModeRules rules = ModeRules::For(GameMode::CLASSIC);
        rules.keepFilledAlways = c.keepFilledAlways;
        Game g(rules, 9);
        // On an empty board the drop clears nothing, so its refill happens within Drop and the
        // Dealt events are in the list it returns.
        g.Set(0, c.before);
        const PlayEvents events = g.play.Drop(0, 4, 4);
        const std::vector<int>& waiting = g.play.state().waiting;
        for (size_t i = 0; i < c.keptAt.size(); ++i) EXPECT_EQ(waiting[i], c.keptAt[i]);
        for (int i = 0; i < 3; ++i) {
            const bool dealtHere = std::any_of(events.begin(), events.end(),
                                               [&](const PlayEvent& e) { return e.kind == Kind::Dealt && e.container == i; });
            EXPECT_EQ(dealtHere, c.dealt[i]) << i;
        }
        // When nothing was dealt, the container freed by the move to the front must be marked
        // empty, or 102 would be waiting twice.
        if (std::find(c.dealt.begin(), c.dealt.end(), true) == c.dealt.end())
            EXPECT_EQ(waiting[2], -1);
    }
}

TEST(PlayRescue, ClearsTheMiddleBandOncePerGameAndDropsTheUndo) {
    Game g(GameMode::BLAST);
    // The missing corner makes (0, 0) the one place for the single block. A drop clears only the
    // lines through its own cells, so the other rows stay full and leave the rescue something to
    // clear.
    g.Set(BoardMask::FULL & ~Cell(0, 0), {100, 110, 110});
    // The drop clears row 0, column 0 and area 0; the bomb in the middle band outlives it.
    g.Edit([](PlayState& s) { s.board.bombCounter[BoardMask::Index(4, 4)] = 3; s.board.bombCounter[BoardMask::Index(8, 8)] = 3; });
    g.play.Drop(0, 0, 0);
    g.play.Refill();
    // An undo must be on offer here, or the check after the rescue would hold without the rescue
    // having dropped it.
    ASSERT_TRUE(g.play.CanUndo());
    const Bits before = g.play.state().board.filled;
    bool done = false;
    const PlayEvents events = g.play.Rescue(&done);
    ASSERT_TRUE(done);
    // The band is a cross: rows 3 to 5 and columns 3 to 5 over the whole board. The bomb at (8, 8)
    // lies outside it, so just one is defused.
    const Bits band = Row(3) | Row(4) | Row(5) | Col(3) | Col(4) | Col(5);
    EXPECT_EQ(g.play.state().board.filled, before & ~band);
    EXPECT_EQ(First(events, Kind::Cleared)->rows, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(CountOf(events, Kind::BombDefused), 1);
    EXPECT_EQ(First(events, Kind::Scored), nullptr) << "a rescue scores nothing";
    EXPECT_FALSE(g.play.CanUndo());
    // Like a clearing drop, the rescue leaves the dealing of shapes to a separate Refill call.
    EXPECT_TRUE(g.play.state().refillPending);
    g.play.Rescue(&done);
    EXPECT_FALSE(done) << "one rescue per game";
}

TEST(PlayRefresh, DealsEveryContainerAndAlwaysTheSingleBlock) {
    // The deal is random, so many seeds are tried; a single one might contain the single block by
    // luck.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Game g(GameMode::CLASSIC, seed);
        g.Set(Cell(4, 4), {110, 110, 110});
        // The large square fills area 0 and clears it, so an undo is on offer and a refill is
        // pending when the refresh comes. The refresh has to fill the container this drop emptied
        // as well.
        g.play.Drop(0, 0, 0);
        g.play.Refresh();
        const std::vector<int>& waiting = g.play.state().waiting;
        EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](int id) { return id >= 0; })) << seed;
        EXPECT_NE(std::find(waiting.begin(), waiting.end(), game::PlayConst::REFRESH_SHAPE_ID), waiting.end()) << seed;
        EXPECT_FALSE(g.play.CanUndo()) << "a refresh cannot be taken back";
    }
}

TEST(PlayUndo, TakesBackBoardShapesBagAndScoreOnce) {
    Game g(GameMode::BLAST, 4);
    g.Set((Row(0) & ~Cell(0, 8)) | Cell(8, 8), {100, 101, -1});
    g.Edit([](PlayState& s) { s.board.bombCounter[BoardMask::Index(8, 8)] = 5; s.score = 40; });
    // A full copy, as the state itself changes with the drop; `after` below is a reference to the
    // live state instead.
    const PlayState before = g.play.state();
    EXPECT_FALSE(g.play.CanUndo());
    g.play.Drop(0, 0, 8);
    // The undo comes after the refill, so any shapes dealt meanwhile must go back into the bag in
    // their old order, or later deals would differ from those of a game without the drop.
    g.play.Refill();
    ASSERT_TRUE(g.play.Undo());
    const PlayState& after = g.play.state();
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.waiting, before.waiting);
    EXPECT_EQ(after.dealer.bag(), before.dealer.bag());
    EXPECT_EQ(after.score, 40);
    EXPECT_EQ(after.moves, 1) << "the move counter keeps the drop, as the play screen's does";
    // One step is kept, and using it up leaves nothing to take back until another drop lands.
    EXPECT_FALSE(g.play.Undo());
}

TEST(PlayTutorial, OnlyTheMiddleCellTakesADrop) {
    Game g(GameMode::TUTORIAL);
    // No Set here: the board and the one waiting shape are those that Start lays out for the
    // tutorial.
    ASSERT_EQ(g.play.state().waiting.size(), 1u);
    EXPECT_EQ(g.play.state().waiting[0], game::PlayConst::REFRESH_SHAPE_ID);
    bool landed = true;
    g.play.Drop(0, 0, 0, &landed);
    EXPECT_FALSE(landed);
    // The same container is used again, which works because the refused drop kept its shape. The
    // middle cell then completes row 4 of the starting board.
    const PlayEvents events = g.play.Drop(0, 4, 4, &landed);
    EXPECT_TRUE(landed);
    EXPECT_EQ(First(events, Kind::Cleared)->rows, std::vector<int>{4});
    EXPECT_EQ(First(events, Kind::Scored), nullptr) << "the tutorial keeps no score";
    EXPECT_EQ(First(events, Kind::CoinsEarned), nullptr);
}

}  // namespace
