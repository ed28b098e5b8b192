// Whole games on the game's own scene with the rules core (PlayGame) alongside: before every drop
// the core takes the scene's state (board, bombs, waiting shapes, the bag, score, level, clock),
// plays the same drop, and what the scene shows afterwards must be what the core worked out:
// the cells and their colour types, the bombs (defused before the others tick, a new one
// counting from the next drop, one going off), the deal from the scene's own bag in both refill
// modes (a bag rebuilt when empty or at a new level holds what the core's rebuild holds), the
// level and experience, the clock's ticks between drops and a clear's seconds, an undo taking
// those seconds back, a refresh, a rescue. The two draw their bombs' cells and shuffles from
// different generators, so those are compared as what they may be, not as equal draws. The
// countdown stands still while a shape is dragged and settles, so that a drop's seconds are its
// clears' alone; between drops it runs frame by frame beside the core's ticks.
//
// `make test` plays a short game per mode and refill mode; `make games-soak` plays
// BP_GAMES_SOAK games per run under the sanitizers (BP_GAMES_SOAK_SEED sets a run's seed,
// BP_GAMES_SOAK_FIRST the number of its first game, so that BP_GAMES_SOAK=1 replays one).
#include "tests/game/fixtures/modes_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "frame/GameController.h"
#include "play/FinderDrop.h"
#include "play/ModeRules.h"
#include "play/PlayConst.h"
#include "play/PlayGame.h"
#include "rules/Timer.h"
#include "score/ScoreManager.h"
#include "tests/game/fixtures/core_mirror.h"

namespace modes_test {
namespace {

using game::BoardMask;
using game::FinderDrop;
using game::FinderShape;
using game::ModeRules;
using game::PlayEnd;
using game::PlayEvent;
using game::PlayEvents;
using game::PlayGame;
using game::PlayState;
using Bits = BoardMask::Bits;
using Kind = PlayEvent::Kind;

constexpr uint32_t kSeed = 20261225;
constexpr int kShortMaxDrops = 24;
constexpr int kLongMaxDrops = 400;
constexpr int kRichBalance = 1000000;
constexpr int kTouchWaitFrames = 120;
constexpr float kClearOfThreshold = 200;
constexpr int kBestDropShare = 70;  // percent of drops that clear the most there is
constexpr int kUndoShare = 10;      // percent of drops taken back at once
constexpr int kBonusUndoShare = 50;  // the same for drops whose clears added seconds
constexpr int kRefreshShare = 5;    // percent of turns that refresh first
constexpr int kMaxIdleFrames = 40;  // frames the clock runs between two drops, at most
constexpr float kClockTolerance = 1e-4f;
constexpr size_t kShortBag = 4;
constexpr int kFewSeconds = 1;
constexpr int kHalfTime = ModeRules::CLOCK_SECONDS / 2;
constexpr int kPointsShortOfLevel = 12;

const GameMode kModes[] = {GameMode::CLASSIC, GameMode::TIMED, GameMode::BLAST, GameMode::ADVANCE,
                           GameMode::CHALLENGE};

int LongGames() {
    if (const char* n = std::getenv("BP_GAMES_SOAK")) return std::max(1, std::atoi(n));
    return 0;
}

uint32_t Seed() {
    if (const char* n = std::getenv("BP_GAMES_SOAK_SEED")) return static_cast<uint32_t>(std::strtoul(n, nullptr, 10));
    return kSeed;
}

std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The waiting shapes and the bag.
std::vector<int> All(const PlayState& st) {
    std::vector<int> ids = st.dealer.bag();
    for (int id : st.waiting)
        if (id >= 0) ids.push_back(id);
    return Sorted(ids);
}

// What `a` holds more often than `b` (both sorted).
std::vector<int> Without(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<int> rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

std::string Ids(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return "{" + text + "}";
}

// Row after row, 'x' filled.
std::string BoardText(Bits board) {
    std::string text;
    for (int r = 0; r < BoardMask::ROWS; ++r) {
        text += r ? "/" : "";
        for (int c = 0; c < BoardMask::COLUMNS; ++c) text += BoardMask::Has(board, r, c) ? 'x' : '.';
    }
    return text;
}

bool Has(const PlayEvents& events, Kind kind) {
    return std::any_of(events.begin(), events.end(), [&](const PlayEvent& e) { return e.kind == kind; });
}

struct Figures {
    int games = 0, drops = 0, clears = 0, bombsPlaced = 0, defused = 0, wentOff = 0, levelUps = 0, rebuilds = 0,
        ticks = 0, bonuses = 0, undos = 0, bonusUndos = 0, refreshes = 0, rescues = 0, timeOuts = 0;
};

class SceneAndCore {
public:
    SceneAndCore(GameMode mode, bool keepFilledAlways, uint32_t seed, Figures& figures)
        : mode_(mode), seed_(seed), rules_(ModeRules::For(mode)), core_(rules_, seed), rng_(seed), figures_(figures),
          g_(mode, {{"coinBalance", kRichBalance}}) {
        rules_.keepFilledAlways = keepFilledAlways;
    }

    // `nearTheEdge`: the bag down to its last few shapes and, in ADVANCE, a few points short of
    // the next level, so that a short game rebuilds the bag both ways; the countdown at half
    // time, or with every container refilled at once at a few seconds, so that it runs out.
    void Play(int maxDrops, bool nearTheEdge) {
        PlayScreen& s = g_.s();
        ASSERT_NE(g_.play(), nullptr);
        s.spawner()->keepFilledAlways = rules_.keepFilledAlways;
        EXPECT_EQ(s.spawner()->shapeBlockPoolCount, rules_.poolCount);
        if (nearTheEdge) {
            std::vector<int>& bag = s.spawner()->shapeBlockProbabilityPool;
            if (bag.size() > kShortBag) bag.resize(kShortBag);
            if (rules_.levels) s.score()->SetLevel(1, game::PlayConst::LEVELUP_EXP_FIRST - kPointsShortOfLevel);
            // Far from full, so that a clear's seconds are not cut at the full time.
            if (game::Timer* t = Clock()) t->SetTime(rules_.keepFilledAlways ? kFewSeconds : kHalfTime);
        }
        // The scene's bombs, deals and refreshes come from the game's generator, whose seed comes
        // from the program's: both seeded again here, a game's draws do not hang on the games
        // before it.
        game::GamePlay::Random = engine::Random(seed_);
        g_.play()->GameRandom() = engine::Random(seed_);
        PauseClock();
        ++figures_.games;
        for (int drop = 0; drop < maxDrops; ++drop) {
            SCOPED_TRACE("drop " + std::to_string(drop));
            RunClock();
            if (HasFatalFailure() || (Ending() && !Rescued())) return;
            if (static_cast<int>(rng_() % 100) < kRefreshShare) {
                Refresh();
                if (HasFatalFailure() || (Ending() && !Rescued())) return;
            }
            Drop();
            if (HasFatalFailure() || (Ending() && !Rescued())) return;
        }
    }

private:
    static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }
    bool Ending() { return g_.play()->IsGameEnding(); }
    game::Timer* Clock() { return rules_.clock ? g_.play()->timeSlider.get() : nullptr; }
    void PauseClock() {
        if (game::Timer* t = Clock()) t->PauseTimer();
    }
    void ResumeClock() {
        if (game::Timer* t = Clock()) t->ResumeTimer();
    }

    PlayState SceneState() { return core_mirror::SceneState(rules_); }

    // Everything but the deal, which ExpectSameDeal compares.
    void ExpectSameGame(const PlayState& core, const PlayState& scene, const std::string& after) {
        ASSERT_EQ(scene.board.filled, core.board.filled) << "board after " << after;
        for (int i = 0; i < BoardMask::CELLS; ++i) {
            if (!((core.board.filled >> i) & 1)) continue;
            EXPECT_EQ(scene.board.blockType[i], core.board.blockType[i]) << "colour type of cell " << i << " after " << after;
            EXPECT_EQ(scene.board.bombCounter[i], core.board.bombCounter[i]) << "bomb of cell " << i << " after " << after;
        }
        EXPECT_EQ(scene.score, core.score) << "score after " << after;
        EXPECT_EQ(scene.moves, core.moves) << "moves after " << after;
        EXPECT_EQ(scene.level, core.level) << "level after " << after;
        EXPECT_EQ(scene.exp, core.exp) << "experience after " << after;
        EXPECT_NEAR(scene.clockSeconds, core.clockSeconds, kClockTolerance) << "clock after " << after;
        EXPECT_NEAR(scene.bonusGiven, core.bonusGiven, kClockTolerance) << "clock bonus after " << after;
        EXPECT_EQ(scene.rescuesUsed, core.rescuesUsed) << "rescues after " << after;
    }

    // What the core's deal did to the bag it started from.
    struct Deal {
        bool rebuilt = false;     // the bag ran empty, or a new level weighed it afresh
        bool freshAfter = false;  // a new level came after the shapes were dealt: the bag is a whole new one
        size_t fromOldBag = 0;    // shapes dealt from the bag as it was
        size_t dealt = 0;
    };
    static Deal DealOf(const PlayEvents& events, size_t bagBefore) {
        Deal d;
        int firstDealt = -1, lastDealt = -1, level = -1;
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].kind == Kind::Dealt) {
                ++d.dealt;
                if (firstDealt < 0) firstDealt = static_cast<int>(i);
                lastDealt = static_cast<int>(i);
            }
            if (events[i].kind == Kind::LevelReached) level = static_cast<int>(i);
        }
        d.rebuilt = d.dealt > bagBefore || level >= 0;
        d.freshAfter = level >= 0 && level > lastDealt;
        d.fromOldBag = level >= 0 && level < firstDealt ? 0 : std::min(d.dealt, bagBefore);
        return d;
    }

    // The same shapes from the same bag. A bag either of them rebuilt holds the same shapes in its
    // own order: what came from the old bag is the same, the rest of the waiting shapes and the
    // new bag together are (or the new bag alone, when a new level rebuilt it after the deal).
    void ExpectSameDeal(const PlayState& core, const PlayState& scene, const Deal& deal, const std::string& after) {
        if (!deal.rebuilt) {
            EXPECT_EQ(scene.waiting, core.waiting) << "waiting shapes after " << after;
            EXPECT_EQ(scene.dealer.bag(), core.dealer.bag()) << "bag after " << after;
            return;
        }
        ++figures_.rebuilds;
        const auto held = static_cast<size_t>(
            std::count_if(core.waiting.begin(), core.waiting.end(), [](int id) { return id >= 0; }));
        const size_t same = held - std::min(held, deal.dealt) + deal.fromOldBag;
        for (size_t i = 0; i < core.waiting.size(); ++i) {
            EXPECT_EQ(scene.waiting[i] >= 0, core.waiting[i] >= 0) << "container " << i << " after " << after;
            if (i < same) {
                EXPECT_EQ(scene.waiting[i], core.waiting[i]) << "container " << i << " after " << after;
            }
        }
        const std::string shown = ": waiting " + Ids(scene.waiting) + " and " + Ids(core.waiting) + ", only the scene's " +
                                  Ids(Without(All(scene), All(core))) + ", only the core's " +
                                  Ids(Without(All(core), All(scene)));
        if (deal.freshAfter) {
            EXPECT_EQ(Sorted(scene.dealer.bag()), Sorted(core.dealer.bag())) << "the new level's bag after " << after << shown;
        } else {
            EXPECT_EQ(All(scene), All(core)) << "waiting shapes and rebuilt bag after " << after << shown;
        }
    }

    void WaitForTouch() {
        for (int i = 0; i < kTouchWaitFrames && !game::InputManager::isTouchAvailable; ++i) g_.game().StepFrames(1);
    }

    // The clock runs a few frames; every tenth the scene takes off, the core takes off too.
    void RunClock() {
        game::Timer* t = Clock();
        if (!t) return;
        core_.Restore(SceneState());
        ResumeClock();
        const int frames = static_cast<int>(rng_() % kMaxIdleFrames);
        for (int f = 0; f < frames && !Ending(); ++f) {
            const float before = t->remainingSeconds();
            g_.game().StepFrames(1);
            const int ticks = static_cast<int>(std::lround((before - t->remainingSeconds()) / ModeRules::TICK_TIME));
            PlayEvents events;
            for (int k = 0; k < ticks; ++k) {
                const PlayEvents e = core_.Tick(ModeRules::TICK_TIME);
                events.insert(events.end(), e.begin(), e.end());
            }
            figures_.ticks += ticks;
            ASSERT_NEAR(t->remainingSeconds(), core_.state().clockSeconds, kClockTolerance) << "clock after ticks";
            if (Has(events, Kind::TimeOver)) {
                ++figures_.timeOuts;
                ASSERT_TRUE(Ending()) << "the core's time ran out, the scene's game goes on";
            } else {
                ASSERT_FALSE(Ending()) << "the scene's game ended at " << t->remainingSeconds() << " seconds";
            }
        }
        PauseClock();
    }

    struct Choice {
        int container = -1;
        const FinderShape::Placement* place = nullptr;
        int clears = 0;
    };

    Choice Choose() {
        std::vector<Choice> fitting;
        const std::vector<const FinderShape*> shapes = core_.WaitingShapes();
        const Bits board = core_.state().board.filled;
        for (size_t i = 0; i < shapes.size(); ++i) {
            if (!shapes[i]) continue;
            for (const FinderShape::Placement& p : shapes[i]->placements()) {
                if (board & p.cells) continue;
                const FinderDrop d = FinderDrop::Apply(board, p, shapes[i]->cellCount());
                fitting.push_back({static_cast<int>(i), &p, d.lines + d.areas});
            }
        }
        if (fitting.empty()) return {};
        if (static_cast<int>(rng_() % 100) < kBestDropShare) {
            const auto best = std::max_element(fitting.begin(), fitting.end(),
                                               [](const Choice& a, const Choice& b) { return a.clears < b.clears; });
            if (best->clears > 0) return *best;
        }
        return fitting[std::uniform_int_distribution<size_t>(0, fitting.size() - 1)(rng_)];
    }

    void Drop() {
        PlayScreen& s = g_.s();
        const PlayState before = SceneState();
        core_.Restore(before);
        const Choice c = Choose();
        ASSERT_NE(c.place, nullptr) << "the core finds no fit where the scene's game goes on";
        bool landed = false;
        PlayEvents events = core_.Drop(c.container, c.place->row, c.place->column, &landed);
        ASSERT_TRUE(landed);
        const PlayEvents refill = core_.Refill();
        events.insert(events.end(), refill.begin(), refill.end());

        const Vector2 press = s.CanvasOf(s.ShapeIn(c.container)->gameObject());
        s.PickUp(c.container);
        s.game().PointerMove(0, {press.x, press.y + kClearOfThreshold});
        s.DragOver(c.place->row, c.place->column);
        s.Release();
        s.game().StepSeconds(0.4);  // refill, slide-ins and packing settle
        WaitForTouch();
        ASSERT_EQ(g_.play()->MoveCount, before.moves + 1) << "the drop was not taken";
        ++figures_.drops;
        figures_.clears += Has(events, Kind::Cleared);
        figures_.defused += static_cast<int>(
            std::count_if(events.begin(), events.end(), [](const PlayEvent& e) { return e.kind == Kind::BombDefused; }));
        figures_.levelUps += Has(events, Kind::LevelReached);
        figures_.bonuses += Has(events, Kind::TimeAdded);

        PlayState core = core_.state();
        const PlayState scene = SceneState();
        const bool bombMoved = MatchNewBomb(events, core, scene);
        if (HasFatalFailure()) return;
        const std::string what = "shape " + std::to_string(before.waiting[c.container]) + " at " +
                                 std::to_string(c.place->row) + "," + std::to_string(c.place->column);
        ExpectSameGame(core, scene, what);
        if (HasFatalFailure()) return;
        const Deal deal = DealOf(events, before.dealer.bag().size());
        ExpectSameDeal(core, scene, deal, what);
        if (Has(events, Kind::BombWentOff)) {
            ++figures_.wentOff;
            EXPECT_TRUE(Ending()) << "the core's bomb went off, the scene's game goes on";
            return;
        }
        const bool coreEnds = CoreEnds(core, scene, deal.rebuilt || bombMoved);
        EXPECT_EQ(Ending(), coreEnds) << "game end after " << what << " on " << BoardText(scene.board.filled)
                                      << " with " << Ids(scene.waiting) << " waiting, closed " << BoardText(scene.board.closed) << ", before " << BoardText(before.board.closed);
        // A clear's seconds are taken back more often, so that short games see it.
        const bool bonus = Has(events, Kind::TimeAdded);
        if (!coreEnds && static_cast<int>(rng_() % 100) < (bonus ? kBonusUndoShare : kUndoShare)) {
            Undo(what);
            figures_.bonusUndos += bonus;
        }
    }

    // Both place a new bomb on a cell their own generator draws: the core's is moved to the
    // scene's, and the boards compared after that show whether the scene's was one the core could
    // have drawn (empty after the drop's clears) with the same counter.
    // True when the core's bomb was moved.
    bool MatchNewBomb(const PlayEvents& events, PlayState& core, const PlayState& scene) {
        const auto placed =
            std::find_if(events.begin(), events.end(), [](const PlayEvent& e) { return e.kind == Kind::BombPlaced; });
        const Bits sceneNew = scene.board.filled & ~core.board.filled;
        if (placed == events.end()) {
            EXPECT_EQ(sceneNew, Bits{0}) << "the scene placed a bomb the core did not";
            return false;
        }
        ++figures_.bombsPlaced;
        const int coreCell = placed->cell;
        if (!sceneNew) return false;  // the same cell
        EXPECT_EQ(BoardMask::Count(sceneNew), 1) << "more than one new cell";
        int sceneCell = -1;
        BoardMask::ForEach(sceneNew, [&](int i) { sceneCell = i; });
        core.board.filled &= ~(Bits{1} << coreCell);
        core.board.filled |= Bits{1} << sceneCell;
        core.board.blockType[sceneCell] = core.board.blockType[coreCell];
        core.board.blockType[coreCell] = game::PlayBoard::EMPTY_TYPE;
        core.board.bombCounter[sceneCell] = core.board.bombCounter[coreCell];
        core.board.bombCounter[coreCell] = 0;
        // The core plays on from the scene's draw.
        PlayState moved = core_.state();
        moved.board = core.board;
        core_.Restore(moved);
        return true;
    }

    // Whether the core's game has no move left. Its own verdict, unless it dealt other shapes
    // from its own draw of a rebuilt bag, or its new bomb was moved to the scene's cell: then the
    // core's fit rule on the scene's shapes and the board as it now stands.
    bool CoreEnds(const PlayState& core, const PlayState& scene, bool drawsDiffer) const {
        if (!drawsDiffer) return core.end == PlayEnd::NoMoveLeft;
        for (int id : scene.waiting)
            if (const FinderShape* shape = core_.ShapeOf(id); shape && core.board.Fits(*shape)) return false;
        return true;
    }

    void Undo(const std::string& what) {
        // The core's own snapshot of the drop; a core moved to the scene's bomb cell has none
        // (a restored game has nothing to undo), and that drop is not taken back.
        if (!core_.CanUndo()) return;
        ASSERT_TRUE(g_.play()->IsUndoAvailable()) << "the scene offers no undo after " << what;
        ASSERT_TRUE(core_.Undo());
        g_.game().Tap("btn_undo");
        g_.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.05);
        ++figures_.undos;
        const PlayState scene = SceneState();
        ExpectSameGame(core_.state(), scene, "the undo of " + what);
        ExpectSameDeal(core_.state(), scene, Deal{}, "the undo of " + what);
    }

    void Refresh() {
        core_.Restore(SceneState());
        const size_t bagBefore = core_.state().dealer.bag().size();
        const PlayEvents events = core_.Refresh();
        g_.game().Tap("btn_refresh");
        g_.game().StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.35);
        ++figures_.refreshes;
        const PlayState scene = SceneState();
        const PlayState& core = core_.state();
        ExpectSameGame(core, scene, "a refresh");
        // The refresh shape goes into a container of each one's own draw when the bag's front
        // does not bring it; the other containers hold the bag's front in both.
        const int refreshID = game::PlayConst::REFRESH_SHAPE_ID;
        EXPECT_NE(std::find(scene.waiting.begin(), scene.waiting.end(), refreshID), scene.waiting.end());
        if (DealOf(events, bagBefore).rebuilt) {
            // Each may have put the refresh shape over a different one of its fresh deals: the
            // rest of what they hold is the same.
            ++figures_.rebuilds;
            const std::vector<int> sceneOnly = Without(All(scene), All(core)), coreOnly = Without(All(core), All(scene));
            EXPECT_LE(sceneOnly.size(), 1u) << "shapes only the scene holds after a refresh";
            EXPECT_EQ(sceneOnly.size(), coreOnly.size()) << "shapes only the core holds after a refresh";
            return;
        }
        EXPECT_EQ(scene.dealer.bag(), core.dealer.bag()) << "bag after a refresh";
        for (size_t i = 0; i < core.waiting.size(); ++i)
            if (scene.waiting[i] != refreshID && core.waiting[i] != refreshID) {
                EXPECT_EQ(scene.waiting[i], core.waiting[i]) << "container " << i << " after a refresh";
            }
        EXPECT_EQ(Ending(), CoreEnds(core, scene, true)) << "game end after a refresh";
    }

    // The rescue offer (coins allow) of a game without a move left is taken when the core has
    // rescues left; the band it clears and the refill after it are compared as a drop's. True
    // when the game goes on.
    bool Rescued() {
        if (HasFatalFailure() || !g_.play()->isRescuePanelShown || g_.play()->TotalRescueDone >= rules_.rescuesPerGame)
            return false;
        if (game::Timer* t = Clock(); t && t->remainingSeconds() < ModeRules::TICK_TIME * 0.5f) return false;
        const PlayState before = SceneState();
        core_.Restore(before);
        bool done = false;
        PlayEvents events = core_.Rescue(&done);
        EXPECT_TRUE(done);
        const PlayEvents refill = core_.Refill();
        events.insert(events.end(), refill.begin(), refill.end());
        g_.game().Tap("btn_rescue_continue");
        g_.game().StepSeconds(game::GamePlay::RESCUE_DELAY + 0.3);
        WaitForTouch();
        ++figures_.rescues;
        // The countdown goes on through the rescue's delay.
        if (game::Timer* t = Clock()) {
            PauseClock();
            const int ticks = static_cast<int>(std::lround((before.clockSeconds - t->remainingSeconds()) / ModeRules::TICK_TIME));
            for (int k = 0; k < ticks; ++k) core_.Tick(ModeRules::TICK_TIME);
        }
        const PlayState scene = SceneState();
        ExpectSameGame(core_.state(), scene, "a rescue");
        ExpectSameDeal(core_.state(), scene, DealOf(events, before.dealer.bag().size()), "a rescue");
        EXPECT_EQ(Ending(), CoreEnds(core_.state(), scene, DealOf(events, before.dealer.bag().size()).rebuilt))
            << "game end after a rescue";
        return !HasFatalFailure() && !Ending();
    }

    GameMode mode_;
    uint32_t seed_;
    ModeRules rules_;
    PlayGame core_;
    std::mt19937 rng_;
    Figures& figures_;
    ModeGame g_;
};

// A failing game of the long run is replayed alone with BP_GAMES_SOAK_FIRST set to its number.
int FirstGame() {
    if (const char* n = std::getenv("BP_GAMES_SOAK_FIRST")) return std::max(0, std::atoi(n));
    return 0;
}

// The program's first play screen takes a default seed for its bomb generator, which shifts the
// seeds of the shuffles after it: one opened and closed first, every game deals the same whatever
// ran before it in the program, so a game of the long run replays alone.
void OpenAFirstPlayScreen() { PlayScreen warmUp; }

void PlayGames(uint32_t seed, int first, int games, int maxDrops, bool allNearTheEdge, Figures& figures) {
    OpenAFirstPlayScreen();
    for (int i = first; i < first + games; ++i) {
        const GameMode mode = kModes[i % std::size(kModes)];
        const bool keepFilled = (i / std::size(kModes)) % 2 == 1;
        SCOPED_TRACE(std::string("game ") + std::to_string(i) + " in " + game::GameModeName(mode) +
                     (keepFilled ? ", every container refilled at once" : ""));
        SceneAndCore game(mode, keepFilled, seed + static_cast<uint32_t>(i), figures);
        game.Play(maxDrops, allNearTheEdge || i % 3 == 0);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

void Print(const Figures& f) {
    std::printf("scene against core: %d games, %d drops, %d clearing, %d bombs placed, %d defused, %d went off, "
                "%d level-ups, %d rebuilt bags, %d ticks, %d clock bonuses, %d undos (%d of a bonus), %d refreshes, %d rescues, "
                "%d timed out\n",
                f.games, f.drops, f.clears, f.bombsPlaced, f.defused, f.wentOff, f.levelUps, f.rebuilds, f.ticks,
                f.bonuses, f.undos, f.bonusUndos, f.refreshes, f.rescues, f.timeOuts);
}

TEST(SceneAgainstCore, AShortGameInEveryModeAndRefillModeFollowsTheCore) {
    Figures figures;
    PlayGames(kSeed, 0, static_cast<int>(std::size(kModes)) * 2, kShortMaxDrops, true, figures);
    Print(figures);
    EXPECT_EQ(figures.games, static_cast<int>(std::size(kModes)) * 2);
    // The games reached what they are meant to compare.
    EXPECT_GT(figures.clears, 10);
    EXPECT_GT(figures.bombsPlaced, 0);
    EXPECT_GT(figures.ticks, 0);
    EXPECT_GT(figures.bonuses, 0);
    EXPECT_GT(figures.undos, 0);
    EXPECT_GT(figures.levelUps, 0);
    EXPECT_GT(figures.rebuilds, 0);
    EXPECT_GT(figures.rescues, 0);
    EXPECT_GT(figures.timeOuts, 0);
    EXPECT_GT(figures.bonusUndos, 0);
}

// The tutorial, entered from the pause screen: the board it starts with and the one cell that
// takes a drop are the core's, and the drop there clears as the core's does.
TEST(SceneAgainstCore, TheTutorialsBoardClosedCellsAndClearAreTheCores) {
    PlayScreen s;
    s.game().Tap("btn_pause");
    s.game().StepSeconds(0.3);
    s.game().Tap("btn_tutorial");
    s.game().StepSeconds(1.5);
    ASSERT_EQ(game::GameController::gameMode, GameMode::TUTORIAL);
    const ModeRules& rules = ModeRules::For(GameMode::TUTORIAL);
    PlayGame core(rules, kSeed);
    core.Start();
    PlayState scene = core_mirror::SceneState(rules);
    EXPECT_EQ(scene.board.filled, core.state().board.filled);
    EXPECT_EQ(scene.board.closed, core.state().board.closed);
    EXPECT_EQ(scene.board.blockType, core.state().board.blockType);
    EXPECT_EQ(scene.waiting, core.state().waiting);
    EXPECT_EQ(s.spawner()->ShapeContainers.size(), static_cast<size_t>(rules.containers));

    // Closed cells and the open one, tried in both.
    struct Try {
        int row, column;
        bool lands;
    };
    for (const Try t : {Try{0, 0, false}, Try{8, 8, false}, Try{3, 4, false}, Try{5, 4, false}, Try{4, 4, true}}) {
        SCOPED_TRACE(std::to_string(t.row) + "," + std::to_string(t.column));
        bool landed = false;
        PlayEvents events = core.Drop(0, t.row, t.column, &landed);
        const PlayEvents refill = core.Refill();
        EXPECT_EQ(landed, t.lands);
        const int moves = s.play()->MoveCount;
        s.Drop(0, t.row, t.column);
        s.game().StepSeconds(0.3);
        EXPECT_EQ(s.play()->MoveCount, moves + (t.lands ? 1 : 0));
        scene = core_mirror::SceneState(rules);
        EXPECT_EQ(scene.board.filled, core.state().board.filled);
        EXPECT_EQ(scene.score, core.state().score);
        if (t.lands) {
            EXPECT_TRUE(Has(events, Kind::Cleared));
            EXPECT_EQ(scene.board.filled, Bits{0});
        }
    }
    game::GameController::gameMode = GameMode::CLASSIC;
}

// The long run of `make games-soak`; without BP_GAMES_SOAK it plays nothing.
TEST(SceneAgainstCoreSoak, ManyGamesInEveryModeFollowTheCore) {
    const int games = LongGames();
    if (games == 0) GTEST_SKIP() << "BP_GAMES_SOAK sets the number of games";
    Figures figures;
    PlayGames(Seed(), FirstGame(), games, kLongMaxDrops, false, figures);
    Print(figures);
    EXPECT_EQ(figures.games, games);
}

}  // namespace
}  // namespace modes_test
