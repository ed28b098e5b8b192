#pragma once
// The one-instance base of every manager. Instance() returns the live manager: the one already
// known, else the first active one found in the loaded scenes, else a new one on a new scene
// object named "Controller".
//
// Creation step (Awake): the first manager of a class registers itself; a later duplicate
// destroys its whole scene object. A manager with a creation step of its own overrides Awake
// without calling this one: it neither registers nor removes duplicates, and is found by the
// search of Instance() on first use.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "frame/Prelude.h"

namespace game {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* live = instance.get()) return live;
        T* found = FindObjectOfType<T>();
        instance = found;
        if (!found) {
            GameObject* go = CreateObject("Controller");
            found = go->AddComponent<T>();
            instance = found;
        }
        return found;
    }
    // The live manager, found as Instance() finds it, but never created (null when there is
    // none). What the search finds is kept, so later calls do not search again.
    static T* Existing() {
        if (T* live = instance.get()) return live;
        T* found = FindObjectOfType<T>();
        if (found) instance = found;
        return found;
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* live = instance.get();
        if (!live)
            instance = self;
        else if (live != self)
            Destroy(gameObject());
    }

protected:
    static inline Ref<T> instance;
};

}  // namespace game
