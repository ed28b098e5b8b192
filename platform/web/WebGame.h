#pragma once
// The game in a browser page: the SDL backend, the engine and the desktop loop's frame step, with
// the loop handed to the browser (one step per animation frame) and the page's own events fed in:
// hidden or shown (the game goes to the background and saves), the browser's back (the back key).
// Exactly one lives for the page's life; the preference folder must be loaded before it starts.
//
// The audio device opens at the page's first gesture (OpenAudio): browsers hold sound back until
// one anyway, and opening it costs the start a long task.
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

    // Hands the loop to the browser, whose first tasks build the game, one heavy step each (the
    // canvas's context, the fonts, the content and `firstScene`), so that no task of the start is
    // longer than the longest of them. Until a scene other than `firstScene` shows, the steps
    // follow each other without waiting for animation frames (the page's splash covers the
    // canvas, and a splash scene's frames only carry work); from then on one step per animation
    // frame. `firstScene`'s frames are not presented (the page's splash stays until the next
    // scene's). A scene's first frame, and a later one with many new texts and pictures, is
    // prepared over steps of its own before it shows (sdl::SdlRenderer::PrepareNewScenes); no
    // frame runs meanwhile. SDL's video must be initialised. Throws
    // sdl::StartupError, from the step that finds it, when the canvas, the renderer or a font is
    // missing.
    static void Start(const Setup& setup, const std::string& firstScene);
    // Called once the audio device has opened (outside a frame: within the page's gesture).
    static inline std::function<void()> afterAudioOpened;
    // The running game, or null before Start and after the game ended.
    static WebGame* Current();

    void PageHidden(bool hidden);
    // The page's first gesture: opens the audio device at the rate the sounds are made at (the
    // browser then lets it play). Before the backend exists, it opens as soon as it does.
    void OpenAudio();
    // The browser's back: one press and, a frame later, its release, as a back key gives them.
    void BackPressed();
    // The page's safe-area insets, in the canvas's pixels; the game lays out inside them from the
    // next frame on.
    void SetSafeArea(const engine::SafeAreaInsets& insets) { safeArea_ = insets; }

    ~WebGame();

private:
    // The start's steps, one per animation frame, in this order.
    enum class Stage { Canvas, Fonts, Game, Running };

    WebGame(const Setup& setup, const std::string& firstScene);
    void StartStage();
    static void StepCallback(void* self);
    void Step();
    void ReportFrame();
    void OpenAudioNow();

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
    bool audioWanted_ = false;  // a gesture came before the backend
    bool audioOpened_ = false;
    bool animationPaced_ = false;
    engine::SafeAreaInsets safeArea_;
    FrameStats frameStats_;
};

}  // namespace web
