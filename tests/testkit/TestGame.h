#pragma once
// Boots a scene on the headless backend for game tests, with game time stepped by hand.
//
//   testkit::TestGame game({.prefs = {{"BestScore", 120}}, .seed = 7});
//   game.StepSeconds(1.5);
//   game.Tap("btn_play");
//   game.PointerDown(0, {0, -400}); game.PointerMove(0, {0, 100}); game.PointerUp(0, {0, 100});
//
// Canvas positions are in canvas units, origin at the canvas centre, y up (as the layout uses).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/services/Preferences.h"
#include "platform/headless/HeadlessPlatform.h"

namespace testkit {

// Called once before the first TestGame that loads a named scene (game tests set it to register
// the game's content; engine tests leave it empty and build their scenes by hand).
inline std::function<void()> contentRegistrar;

struct Options {
    std::map<std::string, engine::IPreferenceStore::Value> prefs = {};  // pre-filled store
    // When set, the store is the device's file store at this path (and `prefs` is not used).
    std::string prefsFile = "";
    engine::FilePreferenceStore::Options prefsFileOptions = {};  // how that file store writes
    std::optional<uint32_t> seed = 1;  // seeds default random generators; nullopt = unpredictable
    int screenWidth = 720, screenHeight = 1280;
    float dpi = 320;
    engine::SafeAreaInsets safeArea = {};  // pixels along each edge, as a phone's notch gives them
    // Scene to load: "MainScene" (the game, registered by content/) or "" for an empty scene that
    // engine tests fill by hand.
    std::string scene = "MainScene";
    bool adsDeliver = true;
    // "YYYY-MM-DD" that the platform reports as today; "" = no date known. A later TestGame on a
    // snapshot of the same preferences with another date is the next day's start; within a run,
    // platform().today can be changed.
    std::string localDate = "";
    bool storeLinks = true;  // whether the advertising service's platform opens store links

    // An empty scene (for tests that build their objects by hand) on a screen of that size.
    static Options EmptyScene(int width = 720, int height = 1280) {
        Options options;
        options.scene = "";
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }
};

class TestGame {
public:
    explicit TestGame(Options options = {});
    ~TestGame();

    static constexpr double kFrame = 1.0 / 60.0;
    void StepFrames(int n = 1, double frameDuration = kFrame);
    void StepSeconds(double seconds, double frameDuration = kFrame);  // whole frames, rounded up

    // Pointer input at canvas positions; the events are handled in the next frame's input step,
    // so each call also steps one frame unless `step` is false.
    void PointerDown(int pointerId, engine::Vector2 canvasPos, bool step = true);
    void PointerMove(int pointerId, engine::Vector2 canvasPos, bool step = true);
    void PointerUp(int pointerId, engine::Vector2 canvasPos, bool step = true);
    // Press and release at the centre of the named active object (one frame each).
    void Tap(const std::string& objectName, int pointerId = -1);
    // Drag from one canvas point to another in `steps` moves, then release.
    void Drag(int pointerId, engine::Vector2 from, engine::Vector2 to, int steps = 8);
    engine::Vector2 CanvasPositionOf(const engine::GameObject& go) const;

    // The device back key; like the pointer calls, each steps one frame unless `step` is false.
    void HoldBack(bool step = true);
    void ReleaseBack(bool step = true);
    void PressBack();  // hold and release, one frame each

    engine::GameObject* Find(const std::string& name) const;  // active objects, scene order
    engine::GameObject* FindIncludingInactive(const std::string& name) const;

    const std::vector<std::string>& logLines() const { return logLines_; }  // "I: ..." / "E: ..."
    bool HasLog(const std::string& line) const;
    const std::vector<std::string>& soundsPlayed() const;  // clip names
    const std::vector<std::string>& urlsOpened() const;
    engine::IPreferenceStore& prefs();
    headless::HeadlessPlatform& platform() { return *platform_; }
    engine::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> logLines_;
    int sink_ = 0;
};

}  // namespace testkit
