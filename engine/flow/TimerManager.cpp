/*
 * Turns timers into keyless calls on its own InvokeScheduler, with a negative period for one that
 * fires once.
 */
#include "engine/flow/TimerManager.h"

#include "engine/core/Debug.h"

namespace engine {

uint64_t TimerManager::After(Component* owner, float seconds, std::function<void()> fn) {
    return calls_.Add(owner, {}, std::move(fn), seconds, -1);
}

uint64_t TimerManager::Every(Component* owner, float period, std::function<void()> fn) {
    // Negated so that NaN is refused too.
    if (!(period > 0)) {
        Debug::LogError("Timers::Every: the period must be positive");
        return 0;
    }
    return calls_.Add(owner, {}, std::move(fn), period, period);
}

}  // namespace engine
