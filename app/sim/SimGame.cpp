#include "app/sim/SimGame.h"

#include <algorithm>

#include "app/sim/SimDealer.h"
#include "rules/FinderDrop.h"

namespace sim {
namespace {

using game::FinderShape;

struct Containers {
    std::vector<int> ids;  // -1 = empty

    bool AllEmpty() const {
        return std::all_of(ids.begin(), ids.end(), [](int id) { return id < 0; });
    }
    // The spawner packs the waiting shapes towards the first containers, keeping their order.
    void Pack() {
        std::stable_partition(ids.begin(), ids.end(), [](int id) { return id >= 0; });
    }
    void Fill(SimDealer& dealer, bool keepFilledAlways) {
        Pack();
        if (!keepFilledAlways && !AllEmpty()) return;
        for (int& id : ids)
            if (id < 0) id = dealer.Deal();
    }
};

bool Fits(game::BoardMask::Bits board, const FinderShape& shape) {
    for (const FinderShape::Placement& p : shape.placements())
        if (!(board & p.cells)) return true;
    return false;
}

}  // namespace

SimGameResult SimGame::Play(uint32_t seed, int moveCap) {
    engine::Random random(seed);
    SimDealer dealer(catalogue_, random);
    SimState state;
    rules_.Start(state, dealer);

    Containers containers{std::vector<int>(static_cast<size_t>(catalogue_.containers), -1)};
    // The first fill builds a bag, and the start builds another for the deals after it.
    containers.Fill(dealer, catalogue_.keepFilledAlways);
    dealer.Rebuild();

    SimGameResult result;
    auto waiting = [&] {
        std::vector<const FinderShape*> shapes;
        for (int id : containers.ids) shapes.push_back(id >= 0 ? catalogue_.Find(id) : nullptr);
        return shapes;
    };
    auto anyFits = [&] {
        for (const FinderShape* shape : waiting())
            if (shape && Fits(state.board, *shape)) return true;
        return false;
    };

    SimEnd end = anyFits() ? SimEnd::None : SimEnd::NoFit;
    while (end == SimEnd::None) {
        if (state.moves >= moveCap) {
            end = SimEnd::MoveCap;
            break;
        }
        std::vector<game::MoveFinder::Bomb> bombs;
        for (const SimState::Bomb& b : state.bombs)
            bombs.push_back({b.cell / game::BoardMask::COLUMNS, b.cell % game::BoardMask::COLUMNS, b.counter});
        finder_.SetBombs(std::move(bombs));
        const game::MoveFinder::Plan plan = finder_.FindBest(state.board, waiting());
        if (plan.steps.empty()) {
            end = SimEnd::NoFit;
            break;
        }
        const game::MoveFinder::Step& step = plan.steps.front();
        const FinderShape& shape = *catalogue_.Find(containers.ids[step.shape]);
        const game::FinderDrop drop = game::FinderDrop::Apply(state.board, *shape.At(step.row, step.column),
                                                              shape.cellCount());
        state.board = drop.board;
        state.clears += drop.lines + drop.areas;
        ++state.moves;
        containers.ids[step.shape] = -1;

        // The play screen's order: a clearing drop scores at once and refills a frame later; a
        // drop that clears nothing refills first and scores after.
        const bool clears = drop.lines + drop.areas > 0;
        if (clears) {
            state.score += drop.points;
            rules_.OnPoints(state, drop.points, dealer);
        }
        end = rules_.AfterClears(state, drop, random);
        if (end == SimEnd::None) {
            containers.Fill(dealer, catalogue_.keepFilledAlways);
            if (!anyFits()) end = SimEnd::NoFit;
        }
        if (!clears) {
            state.score += drop.points;
            rules_.OnPoints(state, drop.points, dealer);
        }
    }

    result.score = state.score;
    result.moves = state.moves;
    result.clears = state.clears;
    result.end = end;
    if (end == SimEnd::NoFit)
        for (const FinderShape* shape : waiting())
            if (shape) result.endingShapes.push_back(shape->id());
    return result;
}

}  // namespace sim
