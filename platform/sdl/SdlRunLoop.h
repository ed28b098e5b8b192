#pragma once
// The desktop main loop: SDL events (input, window, application lifecycle), one engine frame of
// the measured duration, present when the frame drew, then wait: for the next frame while the
// picture changes, otherwise for events until the next due sequence, call or timer. Ends on
// window close, SDL_QUIT or Application::Quit, after running the engine's quit hooks.
//
// Test and benchmark hooks come from the environment: BP_EXIT_AFTER_FRAMES=N quits after N
// frames (frames then come at the target rate even while idle); BP_PRINT_STARTUP=1 prints "first-frame-ms=<ms>" (since process start) when the first
// frame is presented, and "scene-ms=<name> <ms>" when the first frame of each later scene is.
#include <chrono>
#include <string>

#include <SDL_events.h>

#include "platform/sdl/SdlInput.h"

namespace engine {
class Engine;
}

namespace sdl {

class SdlPlatform;

class SdlRunLoop {
public:
    using Clock = std::chrono::steady_clock;
    struct Options {
        long exitAfterFrames = 0;  // 0: run until quit
        bool printStartup = false;
        // false: the loop never opens the audio device itself; its owner does (the browser page
        // opens it at the first touch, when the browser lets sound start).
        bool opensAudio = true;
        // Frames of the scene of this name run but are never presented (the browser page covers
        // the canvas with a splash of its own until the game's first presented frame).
        std::string coveredScene;
        Clock::time_point processStart = Clock::now();
        static Options FromEnvironment(Clock::time_point processStart);
    };

    SdlRunLoop(SdlPlatform& platform, engine::Engine& engine, Options options);

    // Runs until the game ends; returns the process exit status.
    int Run();

    // One iteration without its wait: events, a frame, present. A loop owned by someone else (a
    // browser) calls this once per callback; false once the game has ended (Finish has run).
    bool Step();
    // Waits until the next iteration is due: the frame pacer's slot while the picture changes,
    // events or the next due sequence, call or timer otherwise (with nothing due, events only:
    // the engine counts the whole wait as game time, see Engine::Frame).
    void Wait();
    // The event wait's timeout for an idle wait of `seconds`: milliseconds rounded up (at most
    // kMaxIdleWaitMs), or -1 (events only) when nothing is due.
    static int IdleWaitMs(double seconds);

    // The application goes to the background (true) or comes back: input is released, the
    // game's pause hooks run (it saves) and sound stops, or all of that is undone.
    void SetPaused(bool paused);

    // The pieces of one iteration, for tests that drive frames themselves.
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    // Presents what the last frame drew and counts it.
    void PresentFrame();
    // Runs the quit hooks once; later calls do nothing.
    void Finish();

    bool quitting() const;
    bool paused() const { return paused_; }
    long presentedFrames() const { return presented_; }
    long frames() const { return frames_; }
    // Whether the video driver has no way to block on events and delivers no input (dummy,
    // offscreen): the idle wait then polls every kPollStepMs itself.
    static bool PollsForEvents();
    static constexpr int kPollStepMs = 10;
    // Longest timed idle wait (SDL takes the timeout as an int); a longer one wakes early.
    static constexpr int kMaxIdleWaitMs = 24 * 60 * 60 * 1000;
    // Frames that carry a scene load, or draw nothing but carry other frame work, run without
    // waiting, a few in a row at most, so that a chain of them cannot spin.
    static constexpr int kMaxUnpacedFrames = 4;
    // Presented frames before the audio device starts opening (the splash's and the menu's).
    static constexpr long kFramesBeforeAudio = 2;

private:
    SdlPlatform& platform_;
    engine::Engine& engine_;
    Options options_;
    SdlInput input_;
    bool quit_ = false;
    bool finished_ = false;
    bool paused_ = false;
    long presented_ = 0;
    long frames_ = 0;
    int unpaced_ = 0;  // frames in a row that ran without waiting for the pacer
    std::string lastScene_;  // name of the scene of the last presented frame
};

}  // namespace sdl
