#include "content/scenes/BreakEffectTemplate.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include "content/components/BreakEffectBounds.h"
#include "content/components/BreakEffectTint.h"
#include "content/components/PopAndFade.h"
#include "content/scenes/Layout.h"
#include "content/scenes/UiKit.h"
#include "frame/Const.h"
#include "content/art/SpriteFactory.h"
#include "effects/EffectAutoDestruct.h"

namespace content {
namespace {
using namespace engine;

// Fewer dots than a burst alone would have: the popping cell says the rest, in the same frame
// cost as before.
constexpr int kBurst = 9;
constexpr float kDuration = 0.45f;
constexpr float kSpeedMin = 160, kSpeedMax = 420;  // canvas units per second
constexpr float kSizeMin = 10, kSizeMax = 22;
constexpr float kGravity = -1400;
constexpr Vector2 kSize{78, 78};
// The cell itself bursts into the dots: it shrinks away as it fades (a cell that swelled would
// blend twice the pixels of the whole burst, over the frame's budget on a software renderer).
constexpr float kPopTime = 0.25f;
constexpr float kPopScale = 0.4f;
constexpr float kCellSide = game::Const::BOARD_BLOCK_SIZE * layout::kBoardScale;

void Build(GameObject& root) {
    root.SetSize(kSize);
    root.AddComponent<BreakEffectTint>();
    root.AddComponent<BreakEffectBounds>();
    // The cell itself under the dots: the first child draws first.
    GameObject* pop = UiKit::Node(&root, "Pop", {kCellSide, kCellSide});
    UiKit::AddImage(pop, nullptr, Color{1, 1, 1, 0}, false);
    auto* popping = pop->AddComponent<PopAndFade>();
    popping->toScale = kPopScale;
    popping->duration = kPopTime;
    popping->blockSprite = true;
    auto* ps = UiKit::Node(&root, "Dots", kSize)->AddComponent<ParticleSystem>();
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
