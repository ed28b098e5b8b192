#pragma once
// Gives a screen an opening and a closing animation (triggers on the animators of its content
// panel and of its dimming layer). Missing parts turn the animations off: the screen then opens
// and closes at once.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/Prelude.h"

namespace game {

class PopupAnimation : public Component {
public:
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr const char* CLOSE_TRIGGER = "Close";
    static constexpr const char* FADE_IN_TRIGGER = "FadeIn";
    static constexpr const char* FADE_OUT_TRIGGER = "FadeOut";
    // How long the closing animation is given before the screen is hidden.
    static constexpr float REMOVE_TRANSITION_TIME = 0.5f;

    bool AnimateOnLoad = true;
    bool AnimateOnDestroy = true;
    bool UseBackgroundFadeEffect = true;
    Ref<Image> BlackLayImage;      // set in the scene
    Ref<GameObject> WindowContent; // set in the scene

    void Awake() override;

    void ShowStartAnimation();
    void OnWindowAdded();
    // Hides the screen REMOVE_TRANSITION_TIME later, or at once when it has no closing animation.
    void OnWindowRemove();
    void OnRemoveTransitionComplete();
    // Plays the closing animation only; hides nothing.
    void OnWindowClose();

private:
    Ref<Animator> contentAnimator;
    Ref<Animator> dimmingAnimator;
};

}  // namespace game
