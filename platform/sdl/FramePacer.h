#pragma once
// Paces the main loop to the target frame rate without spinning: one high-resolution sleep until
// the next frame is due (the kernel's timers wake it within a fraction of a millisecond).
// With vertical sync on, presenting already paces the loop and the pacer does not wait. A signal
// (the system asking the program to quit) ends the sleep early.
// It also measures each frame's duration for Engine::Frame.
#include <functional>

namespace sdl {

class FramePacer {
public:
    struct Clock {
        std::function<double()> now;             // seconds, monotonic
        std::function<void(double seconds)> sleep;
        static Clock System();
    };

    static constexpr int kDefaultFrameRate = 60;

    explicit FramePacer(Clock clock = Clock::System());

    // <= 0 means the default of 60 (the desktop has no platform rate to fall back to).
    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }
    void SetVSync(bool on) { vsync_ = on; }

    // Marks the start of a frame; returns the time since the previous frame's start (the first
    // frame, and the first after Reset, get one target period).
    double BeginFrame();
    // Waits until the next frame is due. A loop that fell behind by more than a frame starts the
    // next one at once and does not try to catch up. Vertical sync paces only frames that were
    // presented; after one that was not, the pacer sleeps itself.
    void WaitForNextFrame(bool presented = true);
    // Time until the next frame is due (0 when it is due now).
    double SecondsToNextFrame() const;
    // After a pause (window minimised): the next frame counts from now.
    void Reset() { started_ = false; }

    double period() const { return 1.0 / fps_; }

private:
    Clock clock_;
    int fps_ = kDefaultFrameRate;
    bool vsync_ = false;
    bool started_ = false;
    double lastStart_ = 0;
    double nextDue_ = 0;
};

}  // namespace sdl
