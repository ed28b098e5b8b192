/*
 * Declares the list of running tweens and the entry each one lives in. Add, Find and the kill
 * calls serve the Tween front end, while Run steps the entries at a given time.
 */
#pragma once
// Engine-internal: the running tweens, advanced at frame step 6 in creation order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class TweenManager {
public:
    enum class Kind { MoveLocal, MoveWorld, Scale, Alpha, Color, Float };

    struct Entry {
        uint64_t id = 0;
        Kind kind = Kind::Float;
        // Tests as empty once the target is destroyed, which ends the tween.
        Ref<Object> target;
        Vector3 from3, to3;
        Color fromColor, toColor;
        float fromFloat = 0, toFloat = 0;
        float duration = 0;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        std::function<void()> onComplete;
        std::function<void(float)> apply;
        double createdAt = 0;
        bool started = false;
        // Finished or killed; waiting for Compact.
        bool dead = false;
    };

    Entry& Add(Kind kind, Object* target, float duration);
    Entry* Find(uint64_t id);  // null when dead or unknown
    void Kill(uint64_t id);
    void KillAll(const Object* target);
    int ActiveCount() const;

    void Run(double now);
    void PurgeDead();
    void Clear();

private:
    void ReadStart(Entry& e);
    void Apply(Entry& e, float t, bool final);
    void Compact();

    // Held by pointer, so entries keep their address when the vector grows.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Starts at 1 because 0 is the id of an empty handle.
    uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
