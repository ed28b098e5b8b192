// Animator triggers, particle lifetime and audio sources on the headless device.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/services/Audio.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/anim/Tween.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

TEST(AnimatorTrigger, KillsRunningTweensAndPlaysTheClip) {
    testkit::TestGame game({.scene = ""});
    GameObject* panel = CreateObject("panel");
    auto* animator = panel->AddComponent<Animator>();
    animator->AddClip("Open", [](GameObject& g) {
        g.SetLocalScale({0, 0, 1});
        Tween::Scale(&g, {1, 1, 1}, 0.2f);
    });
    TweenHandle moving = Tween::MoveLocal(panel, {0, 500, 0}, 1);
    GameObject* other = CreateObject("other");
    TweenHandle unrelated = Tween::MoveLocal(other, {0, 500, 0}, 1);

    animator->SetTrigger("Missing");
    EXPECT_TRUE(moving.IsActive());
    EXPECT_EQ(animator->lastPlayed(), "");

    animator->SetTrigger("Open");
    EXPECT_FALSE(moving.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_EQ(animator->lastPlayed(), "Open");
    game.StepSeconds(0.2);
    EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(panel->localPosition().y, 0);  // the killed move never advanced
}

TEST(ParticleLifetime, BurstDiesAfterItsLifetimeWhileLoopingStaysAlive) {
    testkit::TestGame game({.scene = ""});
    auto* burst = CreateObject("burst")->AddComponent<ParticleSystem>();  // plays on enable
    auto* loop = CreateObject("loop")->AddComponent<ParticleSystem>();
    loop->looping = true;
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_EQ(static_cast<int>(burst->particles().size()), burst->burstCount);

    game.StepSeconds(0.25);
    EXPECT_TRUE(burst->IsAlive());
    EXPECT_NE(burst->particles()[0].position, Vector2(0, 0));
    game.StepSeconds(0.25);
    EXPECT_FALSE(burst->IsAlive());
    game.StepSeconds(3);
    EXPECT_TRUE(loop->IsAlive());
    EXPECT_FALSE(loop->particles().empty());

    // Hidden and shown again (a reused effect): plays afresh.
    burst->gameObject()->SetActive(false);
    burst->gameObject()->SetActive(true);
    EXPECT_TRUE(burst->IsAlive());
    loop->Stop();
    game.StepSeconds(0.5);
    EXPECT_FALSE(loop->IsAlive());
}

TEST(ParticleLifetime, SeededRunsRepeat) {
    auto run = [] {
        testkit::TestGame game({.seed = 42, .scene = ""});
        auto* ps = CreateObject("fx")->AddComponent<ParticleSystem>();
        game.StepFrames(5);
        return ps->particles()[3].position;
    };
    EXPECT_EQ(run(), run());
}

// A bounded system, placed and scaled off the origin: every frame, only particles whose square
// lies wholly inside the world rectangle remain, and those that never reach its edge live on.
TEST(ParticleBounds, ParticlesThatReachTheWorldRectangleAreDropped) {
    testkit::TestGame game({.seed = 3, .scene = ""});
    GameObject* go = CreateObject("fx");
    go->SetLocalPosition({10, -5, 0});
    go->SetLocalScale({0.5f, 0.5f, 1});
    go->SetActive(false);  // the burst comes with the settings below, at activation
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burstCount = 200;
    ps->lifetime = ps->duration = 1;
    ps->gravity = 0;
    ps->speedMin = 50, ps->speedMax = 400;
    const Rect bounds{-40, -60, 110, 90};  // the object's origin is inside, off centre
    ps->worldBounds = bounds;
    go->SetActive(true);
    int seenBefore = static_cast<int>(ps->particles().size());
    for (int frame = 0; frame < 30; ++frame) {
        game.StepFrames(1);
        const Vector3 o = go->worldPosition();
        for (const auto& p : ps->particles()) {
            const float x = o.x + p.position.x * 0.5f, y = o.y + p.position.y * 0.5f, h = p.size * 0.25f;
            ASSERT_GE(x - h, bounds.x) << frame;
            ASSERT_LE(x + h, bounds.x + bounds.width) << frame;
            ASSERT_GE(y - h, bounds.y) << frame;
            ASSERT_LE(y + h, bounds.y + bounds.height) << frame;
        }
        ASSERT_LE(static_cast<int>(ps->particles().size()), seenBefore);
        seenBefore = static_cast<int>(ps->particles().size());
    }
    EXPECT_LT(seenBefore, 200) << "the fast ones left";
    EXPECT_GT(seenBefore, 0) << "the slow ones are still inside";
}

TEST(AudioSourceDevice, OneShotsOverlapAndMusicKeepsItsChannelState) {
    testkit::TestGame game({.scene = ""});
    auto clip = [](const char* name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        return AudioClipPtr(c);
    };
    GameObject* go = CreateObject("audio");
    auto* sfx = go->AddComponent<AudioSource>();
    sfx->PlayOneShot(clip("drop"));
    sfx->PlayOneShot(clip("drop"));
    sfx->PlayOneShot(nullptr);
    EXPECT_EQ(game.soundsPlayed(), (std::vector<std::string>{"drop", "drop"}));

    // playOnAwake is read at Awake: a template would set it before waking; here the object is
    // activated after the fields are set.
    GameObject* musicObject = CreateObject("music");
    musicObject->SetActive(false);
    auto* music = musicObject->AddComponent<AudioSource>();
    music->clip = clip("theme");
    music->loop = true;
    music->playOnAwake = true;
    musicObject->SetActive(true);
    auto& channels = game.platform().headlessAudio().music;
    ASSERT_TRUE(music->isPlaying());
    ASSERT_TRUE(channels.count(music->id()));
    EXPECT_NE(music->id(), sfx->id());
    EXPECT_TRUE(channels[music->id()].loop);
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(game.platform().headlessAudio().anyMusicPlaying());
    music->UnPause();
    EXPECT_TRUE(channels[music->id()].playing);
    const int id = music->id();
    DestroyImmediate(musicObject);
    EXPECT_FALSE(channels.count(id));

    // Without loop the clip plays for its length of game time, pauses included.
    auto jingle = std::make_shared<AudioClip>();
    jingle->name = "jingle";
    jingle->sampleRate = 1000;
    jingle->samples.resize(500);  // 0.5 s
    auto* once = go->AddComponent<AudioSource>();
    once->clip = jingle;
    once->Play();
    game.StepSeconds(0.3);
    once->Pause();
    game.StepSeconds(1);
    once->UnPause();
    EXPECT_TRUE(once->isPlaying());
    game.StepSeconds(0.15);
    EXPECT_TRUE(once->isPlaying());
    game.StepSeconds(0.05);
    EXPECT_FALSE(once->isPlaying());
}

}  // namespace
