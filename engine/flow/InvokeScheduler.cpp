/*
 * Holds delayed and repeating calls in a list and runs the due ones in the order they were added.
 * Cancelling only flags an entry; Compact then removes flagged entries and those whose owner is
 * gone, but not while Run walks the list, so a call may cancel itself or others. Run compacts once
 * the walk is over.
 */
#include "engine/flow/InvokeScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

bool InvokeScheduler::Dead(const Entry& e) { return e.cancelled || (e.hasOwner && !e.owner); }

uint64_t InvokeScheduler::Add(Component* owner, std::string key, std::function<void()> fn, double delay, double period) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    // Tells a call that never had an owner, which stays live, from one whose owner has since gone.
    e->hasOwner = owner != nullptr;
    e->key = std::move(key);
    e->fn = std::move(fn);
    e->firstDue = Time::time() + (delay > 0 ? delay : 0);
    e->period = period;
    const uint64_t id = e->id;
    entries_.push_back(std::move(e));
    return id;
}

void InvokeScheduler::Cancel(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->cancelled = true;
    Compact();
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& key) {
    for (auto& e : entries_)
        if (e->hasOwner && e->owner.get() == owner && e->key == key) e->cancelled = true;
    Compact();
}

void InvokeScheduler::CancelOwner(const Component* owner) {
    for (auto& e : entries_)
        if (e->hasOwner && e->owner.get() == owner) e->cancelled = true;
    Compact();
}

bool InvokeScheduler::IsPending(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !Dead(*e);
    return false;
}

bool InvokeScheduler::IsInvoking(const Component* owner, const std::string& key) const {
    for (auto& e : entries_)
        if (!Dead(*e) && e->hasOwner && e->owner.get() == owner && e->key == key) return true;
    return false;
}

int InvokeScheduler::count() const {
    int n = 0;
    for (auto& e : entries_)
        if (!Dead(*e)) ++n;
    return n;
}

void InvokeScheduler::Run(double now, long frame) {
    ++running_;
    // Calls added by a call wait for the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();  // entries are heap nodes: stable while others are added
        if (Dead(*e) || e->lastFrame == frame) continue;
        if (e->due() > now + Time::kEpsilon) continue;
        e->lastFrame = frame;
        // Settled before fn runs, so a one-time call no longer counts as pending inside itself and
        // a repeating one is already due at its next time. With first due 10 and period 2, a frame
        // at 15 runs the call for 10 and leaves it due at 12, which the next frame runs.
        if (e->period < 0) e->cancelled = true;
        else ++e->ticks;
        e->fn();
    }
    --running_;
    Compact();
}

double InvokeScheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : entries_)
        if (!Dead(*e)) next = std::min(next, e->due());
    return next;
}

void InvokeScheduler::PurgeDead() { Compact(); }

void InvokeScheduler::Compact() {
    if (running_ > 0) return;  // a pass is walking the list
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [this](const auto& e) { return Dead(*e); }),
                   entries_.end());
}

void InvokeScheduler::Clear() {
    // Entries must outlive the running walk; they are flagged here and freed by the Compact that
    // ends Run.
    if (running_ > 0) {
        for (auto& e : entries_) e->cancelled = true;
        return;
    }
    entries_.clear();
}

}  // namespace engine
