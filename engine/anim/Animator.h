#pragma once
// Plays named clips on its object. A clip is a function that starts tweens (or sets values) on
// the animator's object; triggers and states are names of clips.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    using Clip = std::function<void(GameObject& target)>;
    void AddClip(const std::string& name, Clip clip) { clips_[name] = std::move(clip); }
    // Kills the animator object's running tweens, then plays the clip. Unknown names do nothing.
    void SetTrigger(const std::string& name);
    void Play(const std::string& stateName) { SetTrigger(stateName); }
    const std::string& lastPlayed() const { return last_; }

private:
    std::map<std::string, Clip> clips_;
    std::string last_;
};

}  // namespace engine
