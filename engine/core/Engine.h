#pragma once
// The running engine: owns the schedulers and runs frames in the order of docs/ARCHITECTURE.md:
// 1 input events, 2 Start, 3 Update, 4 sequences (seconds / next frame), 5 delayed calls,
// 6 tweens, 7 render, 8 end-of-frame destruction, 9 end-of-frame waits.
// Exactly one Engine exists at a time; the static facades (Time, Input, Screen, ...) read it.
#include <memory>

namespace engine {

class IPlatform;
class Scene;
class CoroutineScheduler;
class InvokeScheduler;
class TweenManager;
class TimerManager;
class InputQueue;
class EventSystem;

class Engine {
public:
    explicit Engine(IPlatform& platform);
    ~Engine();  // unloads the scene (OnDisable/OnDestroy run), releases everything
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();        // the live engine; aborts when there is none
    static bool Exists();

    // Runs one frame of `dt` seconds of game time, clamped to at most 1/3 s beyond the time to
    // the next due sequence, call or timer when the last frame left nothing to draw, animate or
    // start: a loop that slept until then (or, with nothing due, until an event) keeps game time
    // with real time, while a stall never skips past what was due by more than 1/3 s. The frame
    // draws (IPlatform::Render) only when the picture may have changed (see Redraw).
    void Frame(double dt);
    // Whether the last frame drew: only then has a backend anything new to present.
    bool drewLastFrame() const;
    // How long a run loop may wait for events before the next frame has work to do: 0 when it
    // must run on schedule (something changed or animates, input waits), the game time until
    // the next due sequence, delayed call or timer otherwise, infinity when nothing is due.
    double SecondsUntilDue() const;
    // Work that waits for a frame rather than for time: a scene load or components to start.
    // A loop may run such a frame at once when the last one drew nothing (start-up goes faster).
    bool FrameWorkPending() const;
    // A scene load waits for the next frame: a loop runs that frame at once even after one that
    // drew (the splash screen's only frame), as no one looks at the frame in between.
    bool SceneLoadPending() const;
    static constexpr double kMaxFrame = 1.0 / 3.0;

    // Application events from the backend: run OnApplicationPause / OnApplicationQuit on every
    // active component, then save the preference store. Going to the background first cancels
    // the held presses of the event system.
    void ApplicationPause(bool paused);
    void ApplicationQuit();

    IPlatform& platform();
    CoroutineScheduler& coroutines();
    InvokeScheduler& invokes();
    TweenManager& tweens();
    TimerManager& timers();
    InputQueue& input();

    // --- engine internals (engine/EngineImpl.h) ---
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
