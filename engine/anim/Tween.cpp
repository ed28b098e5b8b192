/*
 * Public face of the tween system. The factories pass their kind, target and a small setter to
 * Make, which registers the entry with the engine's TweenManager and wraps its id in a handle.
 * Handle methods go back to the manager through Live, so a handle never holds a pointer to an
 * entry that may since have been erased.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Debug.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// The engine is checked before the target, and either failure is logged with the factory's name
// and gives null. Make turns that null into a default handle, whose id 0 matches no entry.
TweenManager* Manager(const char* what, const void* target) {
    if (!Engine::Exists()) {
        Debug::LogError(std::string("Tween::") + what + ": no engine is running");
        return nullptr;
    }
    if (!target) {
        Debug::LogError(std::string("Tween::") + what + ": no target");
        return nullptr;
    }
    return &Engine::Get().tweens();
}

// Registers a tween of that kind; `set` fills in its end value. A dead handle when it cannot run.
template <class Target, class Set>
TweenHandle Make(const char* what, TweenManager::Kind kind, Target* target, float duration, Set set) {
    auto* m = Manager(what, target);
    if (!m) return {};
    // Add only queues the entry and nothing runs before the next tween step, so the setter still
    // has time to fill in the values.
    auto& e = m->Add(kind, target, duration);
    set(e);
    return TweenHandle(e.id);
}

TweenManager::Entry* Live(uint64_t id) { return Engine::Exists() ? Engine::Get().tweens().Find(id) : nullptr; }

}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // After the start the delay is fixed: changing it would shift the local time Run computes and
    // make the value jump.
    if (auto* e = Live(id_); e && !e->started) e->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Run evaluates the curve anew at each step, so a change in mid-flight shows at the next one.
    if (auto* e = Live(id_)) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* e = Live(id_)) e->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill() {
    if (Engine::Exists()) Engine::Get().tweens().Kill(id_);
}

bool TweenHandle::IsActive() const { return Live(id_) != nullptr; }

TweenHandle Tween::MoveLocal(GameObject* target, Vector3 to, float duration) {
    // Capturing by reference works because Make calls the setter before it returns.
    return Make("MoveLocal", TweenManager::Kind::MoveLocal, target, duration, [&](auto& e) { e.to3 = to; });
}

TweenHandle Tween::MoveWorld(GameObject* target, Vector3 to, float duration) {
    return Make("MoveWorld", TweenManager::Kind::MoveWorld, target, duration, [&](auto& e) { e.to3 = to; });
}

TweenHandle Tween::Scale(GameObject* target, Vector3 to, float duration) {
    return Make("Scale", TweenManager::Kind::Scale, target, duration, [&](auto& e) { e.to3 = to; });
}

TweenHandle Tween::Alpha(Graphic* target, float to, float duration) {
    return Make("Alpha", TweenManager::Kind::Alpha, target, duration, [&](auto& e) { e.toFloat = to; });
}

TweenHandle Tween::ColorTo(Graphic* target, Color to, float duration) {
    return Make("ColorTo", TweenManager::Kind::Color, target, duration, [&](auto& e) { e.toColor = to; });
}

TweenHandle Tween::Float(Object* owner, float from, float to, float duration, std::function<void(float)> apply) {
    return Make("Float", TweenManager::Kind::Float, owner, duration, [&](auto& e) {
        // ReadStart leaves Float entries alone, so the start value must be set here.
        e.fromFloat = from;
        e.toFloat = to;
        e.apply = std::move(apply);
    });
}

void Tween::KillAll(const Object* target) {
    if (Engine::Exists()) Engine::Get().tweens().KillAll(target);
}

int Tween::ActiveCount() { return Engine::Exists() ? Engine::Get().tweens().ActiveCount() : 0; }

}  // namespace engine
