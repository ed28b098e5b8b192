/*
 * Connects a component to the engine's services. Coroutines and delayed calls are passed to the
 * engine's schedulers with this component as owner, so they can be cancelled together. Without a
 * running engine, starting one logs an error, while stopping, cancelling and querying quietly do
 * nothing or return false.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Redraw.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    // Setting the same value again must not trigger another sync or redraw.
    if (enabled_ == value) return;
    enabled_ = value;
    Redraw::Mark();
    if (gameObject_) detail::SyncComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Task task) {
    if (!Engine::Exists()) {
        Debug::LogError("StartCoroutine: no engine is running");
        return {};
    }
    return Engine::Get().coroutines().Start(this, std::move(task));
}

void Component::StopCoroutine(Coroutine c) {
    if (c && Engine::Exists()) Engine::Get().coroutines().Stop(this, c);
}

void Component::StopAllCoroutines() {
    // The counter spares components without sequences the call to the scheduler.
    if (runningSequences > 0 && Engine::Exists()) Engine::Get().coroutines().StopOwner(this);
}

// The key holds the method's type name and pointer bytes, so a later cancel with the same method
// finds the call.
void Component::InvokeImpl(std::string key, std::function<void()> fn, float delay, float period) {
    if (!Engine::Exists()) {
        Debug::LogError("Invoke: no engine is running");
        return;
    }
    if (period != -1 && period <= 0) {
        // -1 marks a one-shot call (Invoke); a repeating call without a positive period would
        // never let game time pass between its calls.
        Debug::LogError("InvokeRepeating: the period must be positive");
        return;
    }
    // A negative delay counts as 0.
    Engine::Get().invokes().Add(this, std::move(key), std::move(fn), delay < 0 ? 0 : delay, period);
}

void Component::CancelInvokeImpl(const std::string& key) {
    if (Engine::Exists()) Engine::Get().invokes().Cancel(this, key);
}

void Component::CancelInvoke() {
    if (Engine::Exists()) Engine::Get().invokes().CancelOwner(this);
}

bool Component::IsInvokingImpl(const std::string& key) const {
    return Engine::Exists() && Engine::Get().invokes().IsInvoking(this, key);
}

}  // namespace engine
