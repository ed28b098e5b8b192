#pragma once
// Engine-internal: the timers behind Timers (Timer.h), run at frame step 5 after the delayed calls.
#include "engine/flow/InvokeScheduler.h"

namespace engine {

class TimerManager {
public:
    uint64_t After(Component* owner, float seconds, std::function<void()> fn);
    uint64_t Every(Component* owner, float period, std::function<void()> fn);
    void Cancel(uint64_t id) { calls_.Cancel(id); }
    bool IsPending(uint64_t id) const { return calls_.IsPending(id); }
    void CancelOwner(const Component* owner) { calls_.CancelOwner(owner); }
    double NextDue() const { return calls_.NextDue(); }
    void Run(double now, long frame) { calls_.Run(now, frame); }
    void PurgeDead() { calls_.PurgeDead(); }
    void Clear() { calls_.Clear(); }

private:
    InvokeScheduler calls_;
};

}  // namespace engine
