// Break effects hide (or remove) themselves once their particles have played out.
#include <gtest/gtest.h>

#include "effects/EffectAutoDestruct.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/testkit/TestGame.h"

using namespace engine;
using game::EffectAutoDestruct;

namespace {

// Steps an otherwise empty scene by set times and checks whether a two-object effect is still
// active, which pins down when the component hides or removes it. MakeEffect gives root and child
// the same particle settings and adds the component last; its cache is already read before any
// frame is stepped.
struct EffectSetup {
    bool looping = false;
    bool rendererEnabled = true;
    float lifetime = 0.5f;
};

// An effect object with one particle system on its root and one on a child.
GameObject* MakeEffect(EffectSetup setup, bool onlyDeactivate = true) {
    GameObject* fx = CreateObject("fx");
    GameObject* child = CreateObject("sparks", fx);
    for (GameObject* go : {fx, child}) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = setup.looping;
        ps->rendererEnabled = setup.rendererEnabled;
        ps->lifetime = setup.lifetime;
        ps->duration = setup.lifetime;
    }
    // Added after the systems are set up, since the cache depends on their rendererEnabled values.
    auto* auto_ = fx->AddComponent<EffectAutoDestruct>();
    auto_->OnlyDeactivate = onlyDeactivate;
    return fx;
}

}  // namespace

TEST(EffectAutoDestruct, EffectWithoutShownParticlesHidesAtFirstCheck) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    // The 5 s lifetime shows that the hiding comes from having nothing shown, not from particles
    // running out.
    GameObject* fx = MakeEffect({.rendererEnabled = false, .lifetime = 5});
    EXPECT_TRUE(fx->GetComponent<EffectAutoDestruct>()->cachedParticles.empty());
    // At 60 frames a second 11 frames are about 0.183 s, just short of the check; the twelfth
    // reaches 0.2 s.
    game.StepFrames(11);
    EXPECT_TRUE(fx->activeSelf());
    game.StepFrames(1);  // 0.2 s after it was enabled
    EXPECT_FALSE(fx->activeSelf());
}

TEST(EffectAutoDestruct, CachesOnlySystemsWithEnabledRenderer) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    GameObject* fx = MakeEffect({});
    // Two means the search covers the child as well as the root.
    EXPECT_EQ(fx->GetComponent<EffectAutoDestruct>()->cachedParticles.size(), 2u);
}

TEST(EffectAutoDestruct, LoopingEffectIsNeverHidden) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    GameObject* fx = MakeEffect({.looping = true});
    // Ten seconds is twenty of the default 0.5 s lifetimes.
    game.StepSeconds(10);
    EXPECT_TRUE(fx->activeSelf());
}

TEST(EffectAutoDestruct, PlayedOutEffectHidesAndIsCheckedAgainWhenReused) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    GameObject* fx = MakeEffect({.lifetime = 0.3f});
    ParticleSystem* ps = fx->GetComponent<ParticleSystem>();
    game.StepSeconds(0.2);
    EXPECT_TRUE(fx->activeSelf()) << "particles still alive at the first check";
    // The first check found live particles, so hiding now needs a later check.
    game.StepSeconds(1.0);
    ASSERT_FALSE(fx->activeSelf());
    EXPECT_FALSE(ps->IsAlive());

    fx->SetActive(true);  // a reused effect plays again and is watched again
    game.StepSeconds(0.2);
    // Had the particles not restarted, this first check after reuse would already have hidden the
    // effect.
    EXPECT_TRUE(fx->activeSelf());
    game.StepSeconds(1.0);
    EXPECT_FALSE(fx->activeSelf());
}

TEST(EffectAutoDestruct, RemovesTheObjectWhenNotOnlyDeactivating) {
    testkit::TestGame game(testkit::Options::EmptyScene());
    // A Ref turns false once its object is gone, where a raw pointer would dangle.
    Ref<GameObject> fx = MakeEffect({.rendererEnabled = false}, /*onlyDeactivate=*/false);
    game.StepSeconds(0.2);
    EXPECT_FALSE(fx) << "removed at the end of the frame of the check";
}
