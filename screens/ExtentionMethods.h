#pragma once
// The two operations through which every screen is shown and hidden; they keep the screen list of
// StackManager up to date and start the screen's PopupAnimation, if it has one.
#include "engine/core/GameObject.h"
#include "frame/Prelude.h"

namespace game {

class ExtentionMethods {
public:
    // Shows the screen above its siblings, replays its opening animation and pushes its name
    // (a screen already shown is only brought to the front and re-animated).
    static void Activate(GameObject* target);
    // Pops the name at once. Animated (and hidden when the closing animation ends) only when
    // onAnimate is set and the screen has a PopupAnimation; otherwise hidden at once.
    static void Deactivate(GameObject* target, bool onAnimate);
    // True when the screen has a PopupAnimation, whose opening (closing) was then started.
    static bool OnWindowActivateLoad(GameObject* target);
    static bool OnWindowRemove(GameObject* target);
};

}  // namespace game
