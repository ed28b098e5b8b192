/*
 * Front end for starting and steering tweens. A factory checks through Manager that an engine and
 * a target exist, adds an entry of its kind to the engine's tween manager, writes the end value
 * into it and returns a handle that holds just the entry's id. The handle's methods look the entry
 * up by that id on every call, so they do nothing once the tween is gone.
 */
#include "engine/Tween.h"

#include "engine/Debug.h"
#include "engine/EngineImpl.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace engine {

namespace {

// Null means the reason has been logged under the factory's name; the factories then return a
// default handle, so callers can still chain setters.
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

TweenManager::Entry* Live(uint64_t id) { return Engine::Exists() ? Engine::Get().tweens().Find(id) : nullptr; }

}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Once started, the entry has left its delay and a new one is ignored. Negative delays become
    // 0.
    if (auto* e = Live(id_); e && !e->started) e->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Unlike the delay, the curve can still be changed after the tween has started.
    if (auto* e = Live(id_)) e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Assignment replaces an earlier callback, so a tween holds one at most.
    if (auto* e = Live(id_)) e->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill() {
    if (Engine::Exists()) Engine::Get().tweens().Kill(id_);
}

bool TweenHandle::IsActive() const { return Live(id_) != nullptr; }

TweenHandle Tween::MoveLocal(GameObject* target, Vector3 to, float duration) {
    auto* m = Manager("MoveLocal", target);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::MoveLocal, target, duration);
    e.to3 = to;
    return TweenHandle(e.id);
}

TweenHandle Tween::MoveWorld(GameObject* target, Vector3 to, float duration) {
    auto* m = Manager("MoveWorld", target);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::MoveWorld, target, duration);
    e.to3 = to;
    return TweenHandle(e.id);
}

TweenHandle Tween::Scale(GameObject* target, Vector3 to, float duration) {
    auto* m = Manager("Scale", target);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::Scale, target, duration);
    e.to3 = to;
    return TweenHandle(e.id);
}

TweenHandle Tween::Alpha(Graphic* target, float to, float duration) {
    auto* m = Manager("Alpha", target);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::Alpha, target, duration);
    e.toFloat = to;
    return TweenHandle(e.id);
}

TweenHandle Tween::ColorTo(Graphic* target, Color to, float duration) {
    auto* m = Manager("ColorTo", target);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::Color, target, duration);
    e.toColor = to;
    return TweenHandle(e.id);
}

TweenHandle Tween::Float(Object* owner, float from, float to, float duration, std::function<void(float)> apply) {
    auto* m = Manager("Float", owner);
    if (!m) return {};
    auto& e = m->Add(TweenManager::Kind::Float, owner, duration);
    // A float tween has no property to read its start from, so the caller's value is stored here.
    e.fromFloat = from;
    e.toFloat = to;
    e.apply = std::move(apply);
    return TweenHandle(e.id);
}

void Tween::KillAll(const Object* target) {
    if (Engine::Exists()) Engine::Get().tweens().KillAll(target);
}

int Tween::ActiveCount() { return Engine::Exists() ? Engine::Get().tweens().ActiveCount() : 0; }

}  // namespace engine
