#pragma once
// Frame timings of the browser's loop: the time between two animation-frame callbacks and the
// time the game's step took inside one, summed over a window of frames and read as one line.
#include <string>

namespace web {

class FrameStats {
public:
    static constexpr int kWindow = 60;  // frames per summary

    // One callback: started at `startMs`, its step took `stepMs`. True when a window is full.
    bool Add(double startMs, double stepMs);
    // "frames=60 interval-ms avg=16.7 max=18.0 step-ms avg=1.2 max=3.4"; starts a new window.
    std::string TakeSummary();

private:
    double lastStart_ = -1;
    int frames_ = 0, intervals_ = 0;
    double intervalSum_ = 0, intervalMax_ = 0, stepSum_ = 0, stepMax_ = 0;
};

}  // namespace web
