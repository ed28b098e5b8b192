/*
 * Builds a headless platform, starts an engine on it, loads one scene, then turns test calls into
 * queued input and stepped frames. Pointer helpers convert canvas positions to screen pixels and
 * push events, which wait until a frame runs; Tap and Drag are sequences of those helpers.
 * StepFrames is the one place here that runs frames. The log sink, random seeding and scene
 * registration go through process-wide engine calls, so construction sets them up anew and
 * destruction removes the sink.
 */
#include "tests/testkit/TestGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace testkit {
namespace {

constexpr const char* kEmptyScene = "";

// Without a canvas the reference layout (height match) stands in, so engine tests that build
// no canvas can still place pointers.
engine::Vector2 CanvasToScreen(const headless::HeadlessPlatform& p, engine::Vector2 c) {
    if (auto* canvas = engine::Canvas::main()) return canvas->CanvasToScreen(c);
    // On a 360 by 640 screen the scale is 0.5, so canvas (100, 200) becomes pixel (230, 220); y is
    // subtracted because screen y grows downwards.
    const float scale = static_cast<float>(p.height) / 1280.0f;
    return {p.width / 2.0f + c.x * scale, p.height / 2.0f - c.y * scale};
}

}  // namespace

TestGame::TestGame(Options options) {
    std::unique_ptr<engine::IPreferenceStore> store;
    if (options.prefsFile.empty()) store = std::make_unique<engine::MemoryPreferenceStore>(std::move(options.prefs));
    else store = std::make_unique<engine::FilePreferenceStore>(options.prefsFile, std::move(options.prefsFileOptions));
    // The platform takes ownership of the store. Its settings are filled in before the engine
    // exists, so the scene's first code already sees them.
    platform_ = std::make_unique<headless::HeadlessPlatform>(std::move(store));
    platform_->width = options.screenWidth;
    platform_->height = options.screenHeight;
    platform_->dpi = options.dpi;
    platform_->insets = options.safeArea;
    platform_->headlessAds().deliver = options.adsDeliver;
    platform_->today = options.localDate;
    platform_->headlessAds().storeLinks = options.storeLinks;

    // Both branches act, since a seed set by an earlier TestGame in the same process could
    // otherwise carry over.
    if (options.seed)
        engine::Random::SeedDefaults(*options.seed);
    else
        engine::Random::UnseedDefaults();

    // The sink captures this object, so it must be removed before the object goes away. Levels
    // other than Error get the "I: " prefix.
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& text) {
        logLines_.push_back((level == engine::LogLevel::Error ? "E: " : "I: ") + text);
    });
    engine::Debug::SetStderrEnabled(false);

    engine_ = std::make_unique<engine::Engine>(*platform_);
    if (!options.scene.empty()) {
        static bool contentRegistered = false;
        // Registration happens once per process. The flag is set after the registrar has run, so
        // an unset registrar leaves the chance open for a later TestGame.
        if (!contentRegistered && contentRegistrar) {
            contentRegistrar();
            contentRegistered = true;
        }
        engine::SceneManager::LoadScene(options.scene);
    } else {
        engine::SceneManager::Register(kEmptyScene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(kEmptyScene);
    }
}

TestGame::~TestGame() {
    // The engine unloads the scene while the platform (prefs, audio) is still there; the sink
    // goes last so that anything logged while tearing down is still collected.
    engine_.reset();
    platform_.reset();
    engine::Debug::RemoveSink(sink_);
    engine::Debug::SetStderrEnabled(true);
}

void TestGame::StepFrames(int n, double frameDuration) {
    for (int i = 0; i < n; ++i) engine_->Frame(frameDuration);
}

void TestGame::StepSeconds(double seconds, double frameDuration) {
    // Guards the division below. A fraction of a frame counts as a whole one: 0.21 s at 1/60 s is
    // 12.6 frames, so 13 run.
    if (seconds <= 0 || frameDuration <= 0) return;
    // The tolerance keeps 0.2 s at 1/60 s to 12 frames rather than 13.
    const int frames = static_cast<int>(std::ceil(seconds / frameDuration - 1e-6));
    StepFrames(frames, frameDuration);
}

void TestGame::PointerDown(int pointerId, engine::Vector2 canvasPos, bool step) {
    // The position is converted now, not when the frame handles it. Passing false for `step` lets
    // several pointers' events reach the same frame.
    engine_->input().PushPointer({pointerId, engine::PointerPhase::Down, CanvasToScreen(*platform_, canvasPos)});
    if (step) StepFrames(1);
}

void TestGame::PointerMove(int pointerId, engine::Vector2 canvasPos, bool step) {
    engine_->input().PushPointer({pointerId, engine::PointerPhase::Move, CanvasToScreen(*platform_, canvasPos)});
    if (step) StepFrames(1);
}

void TestGame::PointerUp(int pointerId, engine::Vector2 canvasPos, bool step) {
    engine_->input().PushPointer({pointerId, engine::PointerPhase::Up, CanvasToScreen(*platform_, canvasPos)});
    if (step) StepFrames(1);
}

void TestGame::Tap(const std::string& objectName, int pointerId) {
    engine::GameObject* go = Find(objectName);
    if (!go) {
        // Records a non-fatal test failure, so the test carries on without the tap.
        ADD_FAILURE() << "Tap: no active object named \"" << objectName << "\"";
        return;
    }
    // Read once before the press, because the press frame may move or destroy the object; the
    // release reuses the point and never touches `go` again.
    const engine::Vector2 at = CanvasPositionOf(*go);
    PointerDown(pointerId, at);
    PointerUp(pointerId, at);
}

void TestGame::Drag(int pointerId, engine::Vector2 from, engine::Vector2 to, int steps) {
    PointerDown(pointerId, from);
    if (steps < 1) steps = 1;
    // Starts at 1 because the press already sits at `from`, and ends with t at exactly 1. From y 0
    // to 80 in 8 steps, the moves land on 10, 20 and so on to 80.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(pointerId, from + (to - from) * t);
    }
    PointerUp(pointerId, to);
}

engine::Vector2 TestGame::CanvasPositionOf(const engine::GameObject& go) const {
    const engine::Vector3 world = go.worldPosition();
    if (auto* canvas = engine::Canvas::main()) {
        const engine::GameObject* root = canvas->gameObject();
        const engine::Vector3 origin = root->worldPosition();
        const engine::Vector3 scale = root->worldScale();
        // With the canvas at x 2 and scale 0.01, world x 3 gives canvas x 100. A zero scale can't
        // be divided by and falls through to the reference layout.
        if (scale.x != 0 && scale.y != 0) return {(world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y};
    }
    // No canvas: the reference layout, 100 canvas units per world unit.
    return {world.x * 100.0f, world.y * 100.0f};
}

void TestGame::HoldBack(bool step) {
    engine_->input().SetKey(engine::KeyCode::Escape, true);
    if (step) StepFrames(1);
}

void TestGame::ReleaseBack(bool step) {
    engine_->input().SetKey(engine::KeyCode::Escape, false);
    if (step) StepFrames(1);
}

void TestGame::PressBack() {
    // Each call steps its own frame, so the game runs one with Escape down before one with it up.
    HoldBack();
    ReleaseBack();
}

engine::GameObject* TestGame::Find(const std::string& name) const { return engine::FindObject(name); }

engine::GameObject* TestGame::FindIncludingInactive(const std::string& name) const {
    engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene) return nullptr;
    engine::GameObject* found = nullptr;
    scene->ForEachObject([&](engine::GameObject& go) {
        // The walk isn't stopped at a match, so the `!found` test keeps the first of several
        // objects sharing a name.
        if (!found && go.name() == name) found = &go;
    });
    return found;
}

bool TestGame::HasLog(const std::string& line) const {
    for (auto& l : logLines_)
        if (l == line) return true;
    return false;
}

// The reference points into the platform, so it must not outlive this TestGame.
const std::vector<std::string>& TestGame::soundsPlayed() const { return platform_->headlessAudio().played; }

const std::vector<std::string>& TestGame::urlsOpened() const { return platform_->openedUrls; }

engine::IPreferenceStore& TestGame::prefs() { return platform_->preferences(); }

}  // namespace testkit
