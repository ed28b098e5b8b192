/*
 * Owns the tween entries and steps them. Add appends an entry, and Run walks the list, reads the
 * start value when a delay ends, applies the eased value and fires the completion at the end.
 * Killing only marks an entry dead; Compact erases the marked ones, but not while Run is on the
 * stack, because callbacks may add or kill tweens during the walk.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager::Entry& TweenManager::Add(Kind kind, Object* target, float duration) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->kind = kind;
    e->target = target;
    // A zero duration reaches its end value at the first step after the delay.
    e->duration = duration > 0 ? duration : 0;
    e->createdAt = Time::time();
    entries_.push_back(std::move(e));
    return *entries_.back();
}

TweenManager::Entry* TweenManager::Find(uint64_t id) {
    if (id == 0) return nullptr;
    // Handles are mostly used right after creation: search from the newest.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = **it;
        if (e.id == id) return (e.dead || !e.target) ? nullptr : &e;
        // Ids rise along the list, so the search can stop early: with ids 3, 5 and 8, looking for
        // 6 ends at 5.
        if (e.id < id) break;
    }
    return nullptr;
}

void TweenManager::Kill(uint64_t id) {
    if (Entry* e = Find(id)) e->dead = true;
    Compact();
}

void TweenManager::KillAll(const Object* target) {
    // Null would otherwise match the entries whose target has been destroyed.
    if (!target) return;
    for (auto& e : entries_)
        if (e->target.get() == target) e->dead = true;
    Compact();
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& e : entries_)
        if (!e->dead && e->target) ++n;
    return n;
}

// The casts here and in Apply rely on the kind fitting the target type, which the Tween factories
// ensure through their parameter types.
void TweenManager::ReadStart(Entry& e) {
    Object* t = e.target.get();
    switch (e.kind) {
        case Kind::MoveLocal: e.from3 = static_cast<GameObject*>(t)->localPosition(); break;
        case Kind::MoveWorld: e.from3 = static_cast<GameObject*>(t)->worldPosition(); break;
        case Kind::Scale: e.from3 = static_cast<GameObject*>(t)->localScale(); break;
        case Kind::Alpha: e.fromFloat = static_cast<Graphic*>(t)->alpha(); break;
        case Kind::Color: e.fromColor = static_cast<Graphic*>(t)->color(); break;
        case Kind::Float: break;  // given at creation
    }
}

void TweenManager::Apply(Entry& e, float t, bool final) {
    Object* target = e.target.get();
    // The last step writes the end value itself, free of rounding. Before that, OutQuad at t = 0.5
    // gives k = 0.75, so an alpha going from 1 to 0 stands at 0.25.
    const float k = final ? 1.0f : Evaluate(e.ease, t);
    switch (e.kind) {
        case Kind::MoveLocal:
            static_cast<GameObject*>(target)->SetLocalPosition(final ? e.to3 : Vector3::Lerp(e.from3, e.to3, k));
            break;
        case Kind::MoveWorld:
            static_cast<GameObject*>(target)->SetWorldPosition(final ? e.to3 : Vector3::Lerp(e.from3, e.to3, k));
            break;
        case Kind::Scale:
            static_cast<GameObject*>(target)->SetLocalScale(final ? e.to3 : Vector3::Lerp(e.from3, e.to3, k));
            break;
        case Kind::Alpha:
            static_cast<Graphic*>(target)->SetAlpha(final ? e.toFloat : e.fromFloat + (e.toFloat - e.fromFloat) * k);
            break;
        case Kind::Color:
            static_cast<Graphic*>(target)->SetColor(final ? e.toColor : Color::Lerp(e.fromColor, e.toColor, k));
            break;
        case Kind::Float:
            if (e.apply) e.apply(final ? e.toFloat : e.fromFloat + (e.toFloat - e.fromFloat) * k);
            break;
    }
}

void TweenManager::Run(double now) {
    // While this is above zero Compact erases nothing, so the index and the entry pointer below
    // stay valid.
    ++running_;
    // Tweens made during this step (by a completion) first run in the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();  // heap nodes: stable while completions add tweens
        if (e->dead) continue;
        if (!e->target) {
            e->dead = true;
            continue;
        }
        // Measured from creation rather than summed per frame, so errors do not build up. Created
        // at 10 with delay 0.1 and duration 0.2, a tween at 10.2 has local time 0.1 and t = 0.5.
        const double local = now - e->createdAt - e->delay;
        if (local < -Time::kEpsilon) continue;  // still in its delay
        if (!e->started) {
            e->started = true;
            ReadStart(*e);
        }
        const bool final = local + Time::kEpsilon >= e->duration;
        // A zero duration is always final here, so the division never sees it. The max removes the
        // slightly negative time the delay test lets through.
        const float t = final ? 1.0f : static_cast<float>(std::max(0.0, local) / e->duration);
        Apply(*e, t, final);
        // Apply may run a callback that kills this tween, and then the completion must not fire.
        if (final && !e->dead) {
            // Marked first, so the handle already reads as inactive inside the completion.
            e->dead = true;
            auto done = std::move(e->onComplete);
            if (done) done();
        }
    }
    --running_;
    Compact();
}

void TweenManager::PurgeDead() {
    for (auto& e : entries_)
        if (!e->target) e->dead = true;
    Compact();
}

void TweenManager::Compact() {
    if (running_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

void TweenManager::Clear() {
    if (running_ > 0) {
        // During Run the entries are only marked, and Run's closing Compact erases them.
        for (auto& e : entries_) e->dead = true;
        return;
    }
    entries_.clear();
}

}  // namespace engine
