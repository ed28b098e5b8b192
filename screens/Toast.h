#pragma once
// A short message that shows over a screen for a moment and fades away by itself (a panel with a
// label; every graphic under the object fades). Showing it again restarts it with the new text.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {

class Toast : public Component {
public:
    static constexpr float SHOW_TIME = 1.6f;  // fully shown, before the fade
    static constexpr float FADE_TIME = 0.4f;

    Ref<Text> txtMessage;  // set by the scene

    void Show(const std::string& message);
};

}  // namespace game
