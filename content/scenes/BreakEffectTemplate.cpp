#include "content/scenes/BreakEffectTemplate.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include "content/components/BreakEffectBounds.h"
#include "content/components/BreakEffectTint.h"
#include "content/art/SpriteFactory.h"
#include "effects/EffectAutoDestruct.h"

namespace content {
namespace {
using namespace engine;

constexpr int kBurst = 14;
constexpr float kDuration = 0.45f;
constexpr float kSpeedMin = 160, kSpeedMax = 420;  // canvas units per second
constexpr float kSizeMin = 10, kSizeMax = 22;
constexpr float kGravity = -1400;
constexpr Vector2 kSize{78, 78};

void Build(GameObject& root) {
    root.SetSize(kSize);
    root.AddComponent<BreakEffectTint>();
    root.AddComponent<BreakEffectBounds>();
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->burstCount = kBurst;
    ps->looping = false;
    ps->duration = kDuration;
    ps->lifetime = kDuration;
    ps->speedMin = kSpeedMin;
    ps->speedMax = kSpeedMax;
    ps->sizeMin = kSizeMin;
    ps->sizeMax = kSizeMax;
    ps->gravity = kGravity;
    ps->sprite = SpriteFactory::Dot();
    ps->playOnEnable = true;
    root.AddComponent<game::EffectAutoDestruct>()->OnlyDeactivate = true;
}
}  // namespace

const Template* BreakEffectTemplate::Get() {
    if (const Template* found = Templates::Find(kPath)) return found;
    return Templates::Register(kPath, Build);
}

}  // namespace content
