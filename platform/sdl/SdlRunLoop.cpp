#include "platform/sdl/SdlRunLoop.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdl {

namespace {

// While minimised the loop only waits for the window to come back.
constexpr int kPausedWaitMs = 100;

long EnvLong(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < 0) {
        std::fprintf(stderr, "blockpuzzle: ignoring %s=%s (not a whole number >= 0)\n", name, v);
        return 0;
    }
    return n;
}

}  // namespace

SdlRunLoop::Options SdlRunLoop::Options::FromEnvironment(Clock::time_point processStart) {
    Options o;
    o.exitAfterFrames = EnvLong("BP_EXIT_AFTER_FRAMES");
    o.printStartup = EnvLong("BP_PRINT_STARTUP") != 0;
    o.processStart = processStart;
    return o;
}

SdlRunLoop::SdlRunLoop(SdlPlatform& platform, engine::Engine& engine, Options options)
    : platform_(platform), engine_(engine), options_(options), input_(engine.input()) {}

bool SdlRunLoop::quitting() const { return quit_ || platform_.quitRequested(); }

void SdlRunLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) input_.ReleaseAll();
    engine_.ApplicationPause(paused);
    // After the game's own pause hooks, so that what they pause stays paused on return.
    if (paused) platform_.sdlAudio().Suspend();
    else platform_.sdlAudio().Resume();
    platform_.pacer().Reset();
}

void SdlRunLoop::HandleEvent(const SDL_Event& e) {
    if (input_.Handle(e, platform_.renderer().viewport())) return;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                // Focus loss is no pause on a desktop: the game stays visible.
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                case SDL_WINDOWEVENT_MOVED: platform_.RefreshScreen(true); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: platform_.RefreshScreen(); break;
                default: break;
            }
            break;
        default:
            break;
    }
}

void SdlRunLoop::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlRunLoop::PresentFrame() {
    platform_.Present();
    ++presented_;
    if (presented_ == 1 && options_.printStartup) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - options_.processStart).count();
        std::printf("first-frame-ms=%.1f\n", ms);
        std::fflush(stdout);
    }
    if (options_.exitAfterFrames > 0 && presented_ >= options_.exitAfterFrames) quit_ = true;
}

void SdlRunLoop::Finish() {
    if (finished_) return;
    finished_ = true;
    engine_.ApplicationQuit();
}

bool SdlRunLoop::Step() {
    if (finished_) return false;
    PumpEvents();
    if (!quitting() && !paused_) {
        platform_.RefreshScreen();
        engine_.Frame(platform_.pacer().BeginFrame());
        PresentFrame();
    }
    if (!quitting()) return true;
    Finish();
    return false;
}

int SdlRunLoop::Run() {
    FramePacer& pacer = platform_.pacer();
    while (Step()) {
        if (paused_) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, kPausedWaitMs)) HandleEvent(e);
            continue;
        }
        pacer.WaitForNextFrame();
    }
    return 0;
}

}  // namespace sdl
