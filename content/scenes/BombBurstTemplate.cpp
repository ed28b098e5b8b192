/*
 * Build gives the root two children: a flash that PopAndFade scales up while it fades, and a
 * ParticleSystem that throws its embers in a single burst. The flash is made first, so it draws
 * under the embers. Get registers Build under kPath once and returns the same registration
 * afterwards.
 */
#include "content/scenes/BombBurstTemplate.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "content/components/PopAndFade.h"
#include "content/scenes/UiKit.h"
#include "effects/EffectAutoDestruct.h"

namespace content {
namespace {
using namespace engine;

constexpr Vector2 kSize{80, 80};
// The 80-unit flash starts 64 units wide and ends at 288.
constexpr float kFlashFrom = 0.8f, kFlashTo = 3.6f, kFlashTime = 0.5f, kFlashAlpha = 1.0f;
constexpr int kEmbers = 36;
constexpr float kEmberLife = 0.7f;
// Without gravity, the fastest ember would cover 620 * 0.7 = 434 units in its life.
constexpr float kSpeedMin = 240, kSpeedMax = 620;  // canvas units per second
constexpr float kSizeMin = 14, kSizeMax = 34;
constexpr float kGravity = -500;
constexpr Color kEmber{1.0f, 0.62f, 0.22f, 1};

void Build(GameObject& root) {
    root.SetSize(kSize);
    GameObject* flash = UiKit::Node(&root, "Flash", kSize);
    UiKit::AddImage(flash, SpriteFactory::Dot(), palette::kDanger, false);
    auto* pop = flash->AddComponent<PopAndFade>();
    pop->fromScale = kFlashFrom;
    pop->toScale = kFlashTo;
    pop->duration = kFlashTime;
    pop->startAlpha = kFlashAlpha;
    auto* ps = UiKit::Node(&root, "Embers", kSize)->AddComponent<ParticleSystem>();
    ps->burstCount = kEmbers;
    ps->looping = false;
    // Equal to the lifetime, so the system's run and its embers end together.
    ps->duration = kEmberLife;
    ps->lifetime = kEmberLife;
    ps->speedMin = kSpeedMin;
    ps->speedMax = kSpeedMax;
    ps->sizeMin = kSizeMin;
    ps->sizeMax = kSizeMax;
    ps->gravity = kGravity;
    ps->startColor = kEmber;
    ps->sprite = SpriteFactory::Dot();
    ps->playOnEnable = true;
    // The break effect sets this to true to be reused; a burst is not kept for another use.
    root.AddComponent<game::EffectAutoDestruct>()->OnlyDeactivate = false;
}
}  // namespace

const Template* BombBurstTemplate::Get() {
    if (const Template* found = Templates::Find(kPath)) return found;
    return Templates::Register(kPath, Build);
}

}  // namespace content
