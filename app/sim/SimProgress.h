#pragma once
// Progress of a long run on the terminal: one line rewritten in place, at most a few times a
// second, and only when the stream is a terminal (a redirected run stays clean).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace sim {

class SimProgress {
public:
    static constexpr double REDRAW_SECONDS = 0.2;

    SimProgress(std::FILE* out, bool enabled);
    // Called from any worker thread after a game has ended.
    void GameDone(const std::string& mode, int done, int total);
    void Finish();

private:
    std::FILE* out_;
    bool enabled_;
    std::mutex mutex_;
    std::chrono::steady_clock::time_point lastDraw_{};
    std::chrono::steady_clock::time_point start_;
    bool drawn_ = false;
};

}  // namespace sim
