#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle (see docs/ARCHITECTURE.md): Awake once when created on an object that is active in the hierarchy
// (or at its first activation); OnEnable after Awake and at every activation; Start once before the
// first Update, in creation order, for everything created since the last frame; Update every frame
// while active and enabled; OnDisable at every deactivation and before destruction; OnDestroy last.
// Components created while a template is being built wake only after the whole tree is built, so
// a template can set fields before Awake runs.
//
// OnDestroy runs only for components that woke (Awake ran); a component destroyed on an object
// that was never active gets neither OnDisable nor OnDestroy.
//
// Timed sequences and delayed calls belong to the component: sequences stop when its object
// becomes inactive or is destroyed, or the component is disabled; delayed calls and timers are
// cancelled when it is destroyed (they keep running while its object is inactive).
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/flow/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    // Disabling runs OnDisable (and stops this component's sequences); enabling runs OnEnable.
    void SetEnabled(bool value);
    // Active object and enabled component.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // --- hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Immediate-mode drawing (GUI::Label), called during render while active and enabled.
    virtual void OnGUI() {}
    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // --- timed sequences ---
    // Runs the first step at once, up to its first wait. Returns an id that can be awaited or
    // stopped. Starting on an inactive object does nothing and returns an empty id.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // --- delayed and repeating calls of a named member step, in game time ---
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        InvokeImpl(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
        InvokeImpl(MethodKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, firstDelay, period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) { CancelInvokeImpl(MethodKey(method)); }
    void CancelInvoke();  // all of this component's calls
    template <class T>
    bool IsInvoking(void (T::*method)()) const { return IsInvokingImpl(MethodKey(method)); }

    // --- engine internals ---
    void Bind(GameObject* go) { gameObject_ = go; }
    bool awoken = false;
    bool started = false;
    // OnEnable has run and OnDisable has not run since (the component is live).
    bool live = false;
    // Added while a template or scene is being built: wakes only when the build returns.
    bool deferWake = false;
    bool destroying = false;
    bool markedForDestroy = false;
    bool isCanvas = false;  // decided once when attached, so frames need no type tests
    int runningSequences = 0;
    uint64_t creationOrder = 0;

private:
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }
    void InvokeImpl(std::string key, std::function<void()> fn, float delay, float period);
    void CancelInvokeImpl(const std::string& key);
    bool IsInvokingImpl(const std::string& key) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
}  // namespace engine
