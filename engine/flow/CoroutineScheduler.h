#pragma once
// Engine-internal: owns the frames of running timed sequences and resumes them at frame steps 4
// (seconds / next frame) and 9 (end of frame). Sequences are kept in start order.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/flow/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs the first step at once. Empty id when the owner's object is inactive.
    Coroutine Start(Component* owner, Task task);
    // Only the owner's own sequences are stopped. A sequence that is running at the moment
    // finishes its step up to its next suspension point and is freed there.
    void Stop(const Component* owner, Coroutine c);
    void StopOwner(const Component* owner);
    int count() const { return static_cast<int>(seqs_.size()); }

    // Game time at which the next waiting sequence resumes: `now` for one waiting for a frame,
    // infinity when none waits for time or frames.
    double NextDue(double now) const;

    void RunFrameStep(double now, long frame);  // step 4
    void RunEndOfFrame(long frame);             // step 9
    // Stops sequences whose owner no longer exists.
    void PurgeDead();
    void Clear();

private:
    struct Seq {
        Task::Handle handle;
        Ref<Component> owner;
        bool running = false;
        bool stopRequested = false;
        uint64_t pass = 0;  // last resume pass that ran it
    };
    using Map = std::map<uint64_t, Seq>;

    void Resume(uint64_t id);
    void StopId(uint64_t id);
    void Erase(uint64_t id);
    void ResumeWaitersOf(uint64_t id);
    static bool ReadyInStep(const Seq& s, double now, long frame);
    bool WaitsOnEndedSequence(const Seq& s) const;

    Map seqs_;
    uint64_t nextId_ = 1;
    uint64_t pass_ = 0;
    std::vector<uint64_t> ready_;  // scratch, reused every frame
};

}  // namespace engine
