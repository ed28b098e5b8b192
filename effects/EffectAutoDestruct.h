#pragma once
// Hides (or removes) a particle-effect object once all of its particle systems have played out.
// The break effects carry it with OnlyDeactivate true, so that hidden effects can be reused.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "frame/Prelude.h"

namespace game {

class EffectAutoDestruct : public Component {
public:
    static constexpr float CHECK_INTERVAL = 0.2f;  // seconds between two looks at the particles

    bool OnlyDeactivate = true;
    // Systems on the object and its children whose renderer was enabled at creation.
    std::vector<Ref<ParticleSystem>> cachedParticles;

    void Awake() override;
    void OnEnable() override;  // starts CheckIfAlive afresh at every activation

    Task CheckIfAlive();
};

}  // namespace game
