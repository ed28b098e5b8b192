/*
 * Awake gathers the particle systems once, and each enabling starts a coroutine that polls them
 * until none is alive, then retires the object.
 */
#include "effects/EffectAutoDestruct.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/flow/Coroutine.h"

namespace game {

void EffectAutoDestruct::Awake() {
    std::vector<ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren<ParticleSystem>(systems, true);
    cachedParticles.clear();
    for (ParticleSystem* ps : systems)
        if (ps->rendererEnabled) cachedParticles.push_back(ps);
}

void EffectAutoDestruct::OnEnable() {
    StartCoroutine(CheckIfAlive());
}

Task EffectAutoDestruct::CheckIfAlive() {
    for (;;) {
        co_await WaitForSeconds(CHECK_INTERVAL);
        bool alive = false;
        // An empty reference counts as finished, and with nothing cached the object goes after the
        // first wait.
        for (const auto& ps : cachedParticles)
            if (ps && ps->IsAlive()) alive = true;
        if (alive) continue;
        if (OnlyDeactivate)
            gameObject()->SetActive(false);
        else
            Destroy(gameObject());
        co_return;
    }
}

}  // namespace game
