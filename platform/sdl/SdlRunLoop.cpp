#include "platform/sdl/SdlRunLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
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
            // Exposed, resized, shown, moved: the window's contents are wanted again.
            engine::Redraw::Mark();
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
    // The splash's frame and the main menu's are on screen: nothing is heard before the menu
    // hands its sounds over, and the mixer's loading would slow the first frames down.
    if (options_.opensAudio && presented_ == kFramesBeforeAudio) platform_.sdlAudio().OpenInBackground();
    const engine::Scene* scene = engine::SceneManager::activeScene();
    const std::string name = scene ? scene->name() : "";
    if (options_.printStartup && (presented_ == 1 || name != lastScene_)) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - options_.processStart).count();
        if (presented_ == 1) std::printf("first-frame-ms=%.1f\n", ms);
        else std::printf("scene-ms=%s %.1f\n", name.c_str(), ms);
        std::fflush(stdout);
    }
    lastScene_ = name;
}

void SdlRunLoop::Finish() {
    if (finished_) return;
    finished_ = true;
    // Nothing is heard after quitting, whatever the quit hooks play.
    platform_.sdlAudio().Silence();
    engine_.ApplicationQuit();
}

bool SdlRunLoop::Step() {
    if (finished_) return false;
    PumpEvents();
    if (!quitting() && !paused_) {
        platform_.RefreshScreen();
        engine_.Frame(platform_.pacer().BeginFrame());
        ++frames_;
        const engine::Scene* scene = engine::SceneManager::activeScene();
        const bool covered = !options_.coveredScene.empty() && scene && scene->name() == options_.coveredScene;
        if (engine_.drewLastFrame() && !platform_.renderer().held() && !covered) PresentFrame();
        if (options_.exitAfterFrames > 0 && frames_ >= options_.exitAfterFrames) quit_ = true;
    }
    if (!quitting()) {
        platform_.sdlAudio().SleepWhenQuiet();
        return true;
    }
    Finish();
    return false;
}

void SdlRunLoop::Wait() {
    FramePacer& pacer = platform_.pacer();
    const bool frameWork = engine_.SceneLoadPending() || (!engine_.drewLastFrame() && engine_.FrameWorkPending());
    if (!paused_ && frameWork && unpaced_ < kMaxUnpacedFrames) {
        ++unpaced_;
        return;
    }
    unpaced_ = 0;
    double idle = paused_ ? kPausedWaitMs / 1000.0 : engine_.SecondsUntilDue();
    if (idle <= 0) {
        pacer.WaitForNextFrame(engine_.drewLastFrame());
        return;
    }
    // Even when something is due sooner, frames keep to the target rate.
    idle = std::max(idle, pacer.SecondsToNextFrame());
    // A run that ends after so many frames must get them, idle or not.
    if (options_.exitAfterFrames > 0) idle = std::min(idle, std::max(pacer.SecondsToNextFrame(), pacer.period()));
    SDL_Event e;
    if (!PollsForEvents()) {
        if (SDL_WaitEventTimeout(&e, IdleWaitMs(idle))) HandleEvent(e);
        return;
    }
    // SDL's own wait would poll every millisecond here; a driver that delivers no input can be
    // polled at a coarser step, to the millisecond when something falls due.
    const int ms = IdleWaitMs(idle);
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(ms < 0 ? kMaxIdleWaitMs : ms);
    for (;;) {
        if (SDL_PollEvent(&e)) {
            HandleEvent(e);
            return;
        }
        const Uint64 now = SDL_GetTicks64();
        if (now >= until) return;
        SDL_Delay(static_cast<Uint32>(std::min<Uint64>(until - now, kPollStepMs)));
    }
}

bool SdlRunLoop::PollsForEvents() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    return name == "dummy" || name == "offscreen";
}

int SdlRunLoop::IdleWaitMs(double seconds) {
    if (std::isinf(seconds)) return -1;
    // Rounded up, so the loop wakes when the timer is due rather than just before it.
    return static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(kMaxIdleWaitMs)));
}

int SdlRunLoop::Run() {
    while (Step()) Wait();
    return 0;
}

}  // namespace sdl
