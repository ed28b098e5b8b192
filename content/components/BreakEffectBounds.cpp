/*
 * Finds the board's frame by name, works out its world rectangle and writes it to the particle
 * systems under this object. The rectangle is computed anew at each enabling, so a board that has
 * moved since is followed.
 */
#include "content/components/BreakEffectBounds.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cmath>
#include <optional>
#include <vector>

#include "board/GameBoardGenerator.h"
#include "content/scenes/GamePlayTemplate.h"

namespace content {

namespace {
std::optional<engine::Rect> BoardFrameRect() {
    game::GameBoardGenerator* board = game::GameBoardGenerator::Existing();
    if (!board) return std::nullopt;
    const engine::GameObject* frame = board->gameObject()->FindChild(GamePlayTemplate::kBoardFrameName);
    if (!frame) return std::nullopt;
    const engine::Vector3 at = frame->worldPosition();
    const engine::Vector3 scale = frame->worldScale();
    // The frame's position is taken as its middle: 300 wide at scale 2 and x = 0 gives -300 to
    // 300. fabs keeps the size positive under a mirrored scale.
    const float w = std::fabs(frame->rectSize().x * scale.x), h = std::fabs(frame->rectSize().y * scale.y);
    return engine::Rect{at.x - w / 2, at.y - h / 2, w, h};
}
}  // namespace

void BreakEffectBounds::OnEnable() {
    const std::optional<engine::Rect> bounds = BoardFrameRect();
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    // With no frame this writes nullopt, which clears bounds left from an earlier show.
    for (engine::ParticleSystem* ps : systems) ps->worldBounds = bounds;
}

}  // namespace content
