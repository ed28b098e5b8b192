#pragma once
// The one-instance base of every manager. Instance() returns the live manager: the one already
// known, else the first active one found in the loaded scenes, else (except for the managers of
// the play screen) a new one on a new scene object named "Controller".
//
// Creation step (Awake): the first manager of a class registers itself; a later duplicate
// destroys its whole scene object. A manager with a creation step of its own overrides Awake
// without calling this one: it neither registers nor removes duplicates, and is found by the
// search of Instance() on first use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "frame/Prelude.h"

namespace game {

template <class T>
class Singleton : public Component {
public:
    // A manager that belongs to the play screen declares
    //   static constexpr const char* kPlayScreenManager = "<its class name>";
    // Instance() never makes such a manager: with no play screen it logs an error and returns
    // null. Code that may run without a play screen uses Existing().
    static constexpr bool IsPlayScreenManager() {
        if constexpr (requires { T::kPlayScreenManager; }) return true;
        return false;
    }

    static T* Instance() {
        if (T* live = Existing()) return live;
        if constexpr (IsPlayScreenManager()) {
            Debug::LogError(std::string(T::kPlayScreenManager) + " asked for with no play screen");
            return nullptr;
        } else {
            GameObject* go = CreateObject("Controller");
            T* made = go->AddComponent<T>();
            instance = made;
            return made;
        }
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
        // A new play screen's manager takes over from one whose screen is being removed.
        const bool takeOver = IsPlayScreenManager() && live && IsLeaving(live->gameObject());
        if (!live || takeOver)
            instance = self;
        else if (live != self)
            Destroy(gameObject());
    }

    // Whether the object or one of its ancestors is to be removed at the end of this frame.
    static bool IsLeaving(const GameObject* go) {
        for (; go; go = go->parent())
            if (go->markedForDestroy()) return true;
        return false;
    }

protected:
    static inline Ref<T> instance;
};

}  // namespace game
