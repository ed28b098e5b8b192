/*
 * Gives engine tests a world in which nothing happens unless the test asks for it. CoreTest runs
 * an engine on a FakePlatform with a fixed screen, no sound, no ads and no network, and time moves
 * only through Step. Recorder and the tests write events through Note into one shared string,
 * which a test compares as a whole to check their order, while error lines from the engine gather
 * in errors. The string outlives each test, so it is cleared around every one. A fixture that
 * overrides SetUp must call CoreTest::SetUp before Make, which needs a live engine.
 */
#pragma once
// Engine core tests: a minimal platform, a live engine on an empty scene, time stepped by hand,
// and a shared log that recorder components write their hooks into.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Audio.h"
#include "engine/core/Component.h"
#include "engine/flow/CoroutineScheduler.h"
#include "engine/flow/InvokeScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/services/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/anim/Tween.h"

namespace coretest {

struct SilentAudio : engine::IAudioDevice {
    void PlayOneShot(const engine::AudioClipPtr&, float) override {}
    void PlayMusic(int, const engine::AudioClipPtr&, bool, float) override {}
    void PauseMusic(int) override {}
    void ResumeMusic(int) override {}
    void StopMusic(int) override {}
};

struct NoAds : engine::IAdService {
    void Initialize(std::function<void()>) override {}
    std::shared_ptr<engine::IBannerView> CreateBanner(const std::string&, engine::AdSize, engine::AdPosition) override {
        return nullptr;
    }
    void Poll() override { ++polls; }
    int polls = 0;
};

struct FakePlatform : engine::IPlatform {
    int screenWidth() const override { return 720; }
    int screenHeight() const override { return 1280; }
    float screenDpi() const override { return 320; }
    void SetTargetFrameRate(int) override {}
    void SetVSyncCount(int) override {}
    void Quit() override {}
    void OpenURL(const std::string&) override {}
    engine::NetworkReachability internetReachability() const override {
        return engine::NetworkReachability::NotReachable;
    }
    engine::IAudioDevice& audio() override { return audio_; }
    engine::IAdService& ads() override { return ads_; }
    engine::IPreferenceStore& preferences() override { return prefs; }
    void Render(const engine::Scene&) override {
        ++renders;
        // The hook is optional, and calling an empty std::function would throw.
        if (onRender) onRender();
    }

    // Belongs to the platform, which Restart does not rebuild, so its contents and the render
    // count carry over to the next engine.
    engine::MemoryPreferenceStore prefs;
    int renders = 0;
    std::function<void()> onRender;
    SilentAudio audio_;
    NoAds ads_;
};

// The hook log: entries separated by spaces; tests add "|" between frames to show where they fall.
inline std::string& Log() {
    // A static inside an inline function is one object for the whole program, so all test files
    // that include this header share the same log.
    static std::string log;
    return log;
}
inline void Note(const std::string& entry) {
    // The space goes in only between entries, so "a" and then "b" give "a b" and expected strings
    // need no leading blank.
    if (!Log().empty()) Log() += ' ';
    Log() += entry;
}

// Writes every lifecycle hook as "<tag>.<Hook>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string t = "?") : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override { Note(tag + ".Update"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

class CoreTest : public ::testing::Test {
public:
    void SetUp() override {
        Log().clear();
        // Tests provoke errors on purpose, so they are kept off the console; TearDown switches the
        // output back on.
        engine::Debug::SetStderrEnabled(false);
        // Registered before the engine is built, so errors logged during its construction are
        // caught too. Only the Error level is kept, so warnings do not count in errors.size().
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
        engine_ = std::make_unique<engine::Engine>(platform);
    }
    void TearDown() override {
        // The engine goes first, so whatever hooks write or log on the way out still finds the log
        // and the sink in place. The sink captures this fixture and must be removed before the
        // fixture dies.
        engine_.reset();
        Log().clear();
        engine::Debug::RemoveSink(sink_);
        engine::Debug::SetStderrEnabled(true);
    }

    // A fresh engine and empty scene (for tables of scenarios in one test).
    void Restart() {
        // Dropped before the new engine is made. Assigning directly would build the second engine
        // while the first was still alive, and the active scene is reached through a static call.
        engine_.reset();
        Log().clear();
        errors.clear();
        engine_ = std::make_unique<engine::Engine>(platform);
    }

    // By default 60 frames make one second of game time. The duration goes to the engine as given,
    // and the engine does the clamping.
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine_->Frame(dt);
    }
    // One frame with a "|" in the log before it.
    void StepMarked() {
        Note("|");
        Step();
    }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::CreateObject(name, parent);
    }
    FakePlatform platform;
    std::vector<std::string> errors;
    // Declared after platform, so it is destroyed before the object it was built on.
    std::unique_ptr<engine::Engine> engine_;

private:
    int sink_ = 0;
};

}  // namespace coretest
