#include "content/components/BombWatch.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "board/Block.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"

namespace content {

using namespace engine;

float BombWatch::Throb(double t) {
    const double phase = t - std::floor(t);
    return static_cast<float>(std::sin(std::numbers::pi * phase));
}

void BombWatch::Update() {
    if (!game::BombRules::HasBombs(game::GameController::gameMode)) return;
    const game::GamePlay* play = game::GamePlay::Existing();
    if (!play || play->gameObject() != gameObject()) return;
    const auto& grid = play->blockGrid;
    // Only a drop places a bomb; a board that changed otherwise (built, resumed, undone) is taken
    // as it is.
    const bool dropped = movesSeen_ >= 0 && play->MoveCount == movesSeen_ + 1;
    const bool first = wasBomb_.size() != grid.size();
    if (first) wasBomb_.assign(grid.size(), false);
    const float throb = 1 + THROB * Throb(Time::time());
    for (size_t i = 0; i < grid.size(); ++i) {
        game::Block* cell = grid[i].get();
        if (!cell) continue;
        if (cell->isBomb && !wasBomb_[i] && dropped && !first)
            if (Image* fill = cell->blockImage.get()) {
                GameObject* go = fill->gameObject();
                go->SetLocalScale({DROP_SCALE, DROP_SCALE, 1});
                Tween::Scale(go, Vector3::one(), DROP_TIME).SetEase(Ease::OutBounce);
            }
        wasBomb_[i] = cell->isBomb;
        if (Text* counter = cell->txtCounter.get()) {
            const bool warning = cell->isBomb && game::BombRules::IsWarning(cell->bombCounter) && !play->isRescueOnScreen;
            const float s = warning ? throb : 1.0f;
            counter->gameObject()->SetLocalScale({s, s, 1});
        }
    }
    movesSeen_ = play->MoveCount;
}

}  // namespace content
