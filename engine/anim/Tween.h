#pragma once
// Value animations. Each tween is bound to a target object: destroying the target kills the tween
// without its completion step. The start value is read when the delay ends (for no delay: at the
// first tween step after creation). Tweens advance at frame step 6; a tween made in frame N first
// advances in frame N + 1, so a 0.2 s tween at 60 fps completes in frame N + 12, and its completion
// step runs once, in that frame, after the final value has been set exactly. Default easing:
// OutQuad. A tween keeps running while its target object is inactive (only destruction or Kill
// stops it). A tween of a Graphic dies with the Graphic and with its object.
//
//   Tween::MoveLocal(go, {0, 0, 0}, 0.2f).SetDelay(0.1f).OnComplete([=] { ... });
#include <cstdint>
#include <functional>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Graphic;
class Object;

// Handle to a running tween; setters apply before it starts. Dead handles ignore every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> fn);
    void Kill();  // stops without completion
    bool IsActive() const;
    uint64_t id() const { return id_; }

private:
    uint64_t id_ = 0;
};

struct Tween {
    static TweenHandle MoveLocal(GameObject* target, Vector3 to, float duration);
    static TweenHandle MoveWorld(GameObject* target, Vector3 to, float duration);
    static TweenHandle Scale(GameObject* target, Vector3 to, float duration);
    static TweenHandle Alpha(Graphic* target, float to, float duration);   // image / text alpha
    static TweenHandle ColorTo(Graphic* target, Color to, float duration);
    // A plain float from `from` to `to`; `apply` receives each value. Bound to `owner`.
    static TweenHandle Float(Object* owner, float from, float to, float duration, std::function<void(float)> apply);

    // Kills every tween bound to the target (GameObject, Graphic or owner), without completion.
    static void KillAll(const Object* target);
    static int ActiveCount();
};

}  // namespace engine
