#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/anim/Tween.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end() || !gameObject()) return;
    // Clips animate the object and its graphics (alpha, colour): both kinds of tween go.
    Tween::KillAll(gameObject());
    for (auto& c : gameObject()->components()) Tween::KillAll(c.get());
    last_ = name;
    // A copy: the clip may replace the animator's clips.
    Clip clip = it->second;
    clip(*gameObject());
}

}  // namespace engine
