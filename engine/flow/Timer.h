#pragma once
// One-shot and repeating timers in game time, bound to an owner component (cancelled with it).
// Run at frame step 5 with the delayed calls.
#include <cstdint>
#include <functional>

namespace engine {

class Component;

class Timers {
public:
    static uint64_t After(Component* owner, float seconds, std::function<void()> fn);
    static uint64_t Every(Component* owner, float period, std::function<void()> fn);
    static void Cancel(uint64_t id);
    static bool IsPending(uint64_t id);
};

}  // namespace engine
