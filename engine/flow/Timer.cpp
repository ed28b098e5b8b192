/*
 * Forwards static timer calls to the running engine's timers. Without an engine, After and Every
 * log an error and return 0, Cancel does nothing and IsPending answers false.
 */
#include "engine/flow/Timer.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"

namespace engine {

uint64_t Timers::After(Component* owner, float seconds, std::function<void()> fn) {
    if (!Engine::Exists()) {
        Debug::LogError("Timers::After: no engine is running");
        // Timer ids start at 1, so 0 can stand for no timer.
        return 0;
    }
    return Engine::Get().timers().After(owner, seconds, std::move(fn));
}

uint64_t Timers::Every(Component* owner, float period, std::function<void()> fn) {
    if (!Engine::Exists()) {
        Debug::LogError("Timers::Every: no engine is running");
        return 0;
    }
    return Engine::Get().timers().Every(owner, period, std::move(fn));
}

void Timers::Cancel(uint64_t id) {
    if (Engine::Exists()) Engine::Get().timers().Cancel(id);
}

bool Timers::IsPending(uint64_t id) { return Engine::Exists() && Engine::Get().timers().IsPending(id); }

}  // namespace engine
