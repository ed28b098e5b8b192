/*
 * Gives the particle systems found under its object the theme colour of the spawner's block
 * sprite, looked up afresh in each OnEnable call.
 */
#include "content/BreakEffectTint.h"

#include "content/Themes.h"
#include "shapes/BlockShapeSpawner.h"

namespace content {

void BreakEffectTint::OnEnable() {
    const engine::Color color = Themes::ColorOf(game::BlockShapeSpawner::BlockSprite());
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (engine::ParticleSystem* ps : systems) ps->startColor = color;
}

}  // namespace content
