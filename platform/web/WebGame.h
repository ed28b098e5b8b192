#pragma once
// The game in a browser page: the SDL backend, the engine and the desktop loop's frame step, with
// the loop handed to the browser (one step per animation frame) and the page's own events fed in:
// hidden or shown (the game goes to the background and saves), the browser's back (the back key).
// Exactly one lives for the page's life; the preference folder must be loaded before it starts.
//
// It logs to the console, for tools that watch the page: "bp: audio-rate=<Hz the mixer opened at>",
// "bp: first-frame-ms=<ms since navigation>", "bp: scene=<name> at-ms=<ms>" when a scene is first
// shown, and with "?stats" in the page's address "bp: frames=..." timings every 60 frames and
// "bp: long-step <ms>@<step>" for each step over 50 ms (steps counted from 1).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "platform/web/FrameStats.h"

namespace engine {
class Engine;
}

namespace sdl {
class SdlPlatform;
class SdlRunLoop;
}  // namespace sdl

namespace web {

class WebGame {
public:
    // Runs once the backend exists and before the engine does: registers the game's content.
    using Setup = std::function<void(sdl::SdlPlatform&)>;

    // Hands the loop to the browser, whose first animation frames build the game, one heavy step
    // each (the canvas's context, the fonts, the audio, the content and `firstScene`), so that no
    // task of the start is longer than the longest of them. SDL's video must be initialised. Throws
    // sdl::StartupError, from the step that finds it, when the canvas, the renderer or a font is
    // missing.
    static void Start(const Setup& setup, const std::string& firstScene);
    // The running game, or null before Start and after the game ended.
    static WebGame* Current();

    void PageHidden(bool hidden);
    // The browser's back: one press and, a frame later, its release, as a back key gives them.
    void BackPressed();
    // The page's safe-area insets, in the canvas's pixels; the game lays out inside them from the
    // next frame on.
    void SetSafeArea(const engine::SafeAreaInsets& insets) { safeArea_ = insets; }

    ~WebGame();

private:
    // The start's steps, one per animation frame, in this order.
    enum class Stage { Canvas, Fonts, Audio, Game, Running };

    WebGame(const Setup& setup, const std::string& firstScene);
    void StartStage();
    static void StepCallback(void* self);
    void Step();
    void ReportFrame();

    Setup setup_;
    std::string firstScene_;
    Stage stage_ = Stage::Canvas;
    std::unique_ptr<sdl::SdlPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<sdl::SdlRunLoop> loop_;
    int backReleaseIn_ = 0;  // steps until the back key's release is sent; 0: none due
    long reportedFrames_ = 0;
    long steps_ = 0;
    std::string reportedScene_;
    bool stats_ = false;
    engine::SafeAreaInsets safeArea_;
    FrameStats frameStats_;
};

}  // namespace web
