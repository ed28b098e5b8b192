/*
 * Add accumulates timings until a window is full; TakeSummary then formats the averages and maxima
 * and clears them.
 */
#include "platform/web/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace web {

bool FrameStats::Add(double startMs, double stepMs) {
    if (lastStart_ >= 0) {
        const double interval = startMs - lastStart_;
        intervalSum_ += interval;
        intervalMax_ = std::max(intervalMax_, interval);
        ++intervals_;
    }
    lastStart_ = startMs;
    stepSum_ += stepMs;
    stepMax_ = std::max(stepMax_, stepMs);
    return ++frames_ >= kWindow;
}

std::string FrameStats::TakeSummary() {
    char line[160];
    std::snprintf(line, sizeof line, "frames=%d interval-ms avg=%.2f max=%.2f step-ms avg=%.2f max=%.2f", frames_,
                  intervals_ ? intervalSum_ / intervals_ : 0.0, intervalMax_, frames_ ? stepSum_ / frames_ : 0.0,
                  stepMax_);
    // lastStart_ is kept, so the next window's first frame has an interval too: the first window
    // averages 59 intervals, later ones 60.
    frames_ = intervals_ = 0;
    intervalSum_ = intervalMax_ = stepSum_ = stepMax_ = 0;
    return line;
}

}  // namespace web
