/*
 * Looks up the colour that belongs to the spawner's current block sprite at each enabling and sets
 * it as the start colour of the particle systems found under this object.
 */
#include "content/components/BreakEffectTint.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"

#include "content/art/Themes.h"
#include "shapes/BlockShapeSpawner.h"

namespace content {

void BreakEffectTint::OnEnable() {
    const engine::Color color = Themes::ColorOf(game::BlockShapeSpawner::BlockSprite());
    std::vector<engine::ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren<engine::ParticleSystem>(systems, true);
    for (engine::ParticleSystem* ps : systems) ps->startColor = color;
}

}  // namespace content
