/*
 * Steps a Review to its end, either on a worker thread or in slices of a frame, and announces the
 * end through done_. The release store of done_ pairs with the acquire load in Done(), so a main
 * thread that reads true also sees all that the worker wrote into the review.
 */
#include "screens/ReviewAnalysis.h"

#include <chrono>

namespace game {

ReviewAnalysis::ReviewAnalysis(const GameRecord& record) : review_(std::make_unique<Review>(record)) {
    if (review_->Done()) {
        progress_ = 1;
        done_.store(true, std::memory_order_release);
        return;
    }
    if (useThread) worker_ = std::thread([this] { RunOnWorker(); });
}

ReviewAnalysis::~ReviewAnalysis() {
    // Without the stop request, the join would wait for the whole remaining analysis.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void ReviewAnalysis::RunOnWorker() {
    while (!stop_.load(std::memory_order_relaxed)) {
        const bool finished = review_->Step(DROPS_PER_STEP);
        progress_.store(review_->Progress(), std::memory_order_relaxed);
        if (finished) {
            done_.store(true, std::memory_order_release);
            return;
        }
    }
}

void ReviewAnalysis::Frame() {
    if (worker_.joinable() || Done()) return;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(SLICE_SECONDS);
    // Steps before looking at the clock, so each unfinished frame makes some progress.
    do {
        if (review_->Step(DROPS_PER_STEP)) {
            progress_ = 1;
            done_.store(true, std::memory_order_release);
            return;
        }
    } while (Clock::now() < end);
    progress_ = review_->Progress();
}

}  // namespace game
