#pragma once
// Engine-internal: delayed and repeating calls in game time (frame step 5), used by
// Component::Invoke* and by Timers. A repeating call keeps its schedule from the intended times
// (due = first due + n * period), so no drift builds up from frame boundaries; each call runs at
// most once per frame and catches up over the following frames after a long frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    // period < 0: once. owner may be null (unbound call).
    uint64_t Add(Component* owner, std::string key, std::function<void()> fn, double delay, double period);
    void Cancel(uint64_t id);
    void Cancel(const Component* owner, const std::string& key);
    void CancelOwner(const Component* owner);
    bool IsPending(uint64_t id) const;
    bool IsInvoking(const Component* owner, const std::string& key) const;
    int count() const;

    // Game time at which the earliest live call is due; infinity when there is none.
    double NextDue() const;

    void Run(double now, long frame);
    // Drops calls whose owner no longer exists.
    void PurgeDead();
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        bool hasOwner;
        std::string key;
        std::function<void()> fn;
        double firstDue;
        double period;  // < 0: once
        long ticks = 0;
        long lastFrame = -1;
        bool cancelled = false;
        double due() const { return period < 0 ? firstDue : firstDue + period * static_cast<double>(ticks); }
    };
    static bool Dead(const Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
