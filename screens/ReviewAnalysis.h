#pragma once
// Runs a record's review off the frame: on a worker thread where the platform has threads, else
// (the browser without them) a slice of about SLICE_SECONDS of each frame it is stepped in. The
// main thread polls Progress() and, once Done(), reads the review; until then only the worker
// touches it.
#include <atomic>
#include <memory>
#include <thread>

#include "records/GameRecord.h"
#include "records/Review.h"

namespace game {

class ReviewAnalysis {
public:
    static constexpr double SLICE_SECONDS = 0.004;
    // Drops analysed between two looks at the clock or at a stop request.
    static constexpr int DROPS_PER_STEP = 4;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool PLATFORM_THREADS = false;
#else
    static constexpr bool PLATFORM_THREADS = true;
#endif
    // Whether new analyses run on a thread (tests may step the sliced way on the desktop too).
    static inline bool useThread = PLATFORM_THREADS;

    explicit ReviewAnalysis(const GameRecord& record);
    // Stops the worker at its next step and waits for it.
    ~ReviewAnalysis();
    ReviewAnalysis(const ReviewAnalysis&) = delete;
    ReviewAnalysis& operator=(const ReviewAnalysis&) = delete;

    // Once a frame, on the main thread: the sliced analysis's slice (nothing with a worker).
    void Frame();
    bool Done() const { return done_.load(std::memory_order_acquire); }
    double Progress() const { return progress_.load(std::memory_order_relaxed); }
    // Only once Done().
    const Review& review() const { return *review_; }

private:
    void RunOnWorker();

    std::unique_ptr<Review> review_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::atomic<double> progress_{0};
    std::thread worker_;
};

}  // namespace game
