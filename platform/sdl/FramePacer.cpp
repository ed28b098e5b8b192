/*
 * Keeps a schedule of due times on an injectable clock: BeginFrame measures the last frame and
 * moves the due time on, and WaitForNextFrame sleeps off what remains. Before the first BeginFrame
 * there is no schedule, so nothing waits.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace sdl {

FramePacer::Clock FramePacer::Clock::System() {
    Clock c;
    c.now = [] {
        static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    };
    c.sleep = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    return c;
}

FramePacer::FramePacer(Clock clock) : clock_(std::move(clock)) {}

void FramePacer::SetTargetFrameRate(int fps) { fps_ = fps > 0 ? fps : kDefaultFrameRate; }

double FramePacer::BeginFrame() {
    const double now = clock_.now();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        nextDue_ = now + period();
        return period();
    }
    const double dt = now - lastStart_;
    lastStart_ = now;
    // Counted from the due time, not from now, so a late wake does not accumulate: at 50 fps, due
    // at 20 ms but begun at 21, the next is due at 40.
    nextDue_ += period();
    // Behind by more than a frame: restart the schedule from now instead of rushing frames.
    if (now > nextDue_) nextDue_ = now + period();
    return dt;
}

void FramePacer::WaitForNextFrame(bool presented) {
    if ((vsync_ && presented) || !started_) return;
    const double remaining = SecondsToNextFrame();
    if (remaining > 0) clock_.sleep(remaining);
}

double FramePacer::SecondsToNextFrame() const {
    if (!started_) return 0;
    const double remaining = nextDue_ - clock_.now();
    return remaining > 0 ? remaining : 0;
}

}  // namespace sdl
