/*
 * Fires animator triggers when a screen opens or closes, and puts off hiding a closing screen
 * until its animation has had time to run. Awake must come first: it looks up both animators and
 * clears the flags that the later calls test, so a screen with parts missing skips the triggers
 * and is hidden at once.
 */
#include "screens/PopupAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void PopupAnimation::Awake() {
    if (GameObject* content = WindowContent.get()) contentAnimator = content->GetComponent<Animator>();
    if (Image* lay = BlackLayImage.get()) dimmingAnimator = lay->GetComponent<Animator>();
    // Without a dimming animator only the fade is dropped; the content panel still animates.
    if (!BlackLayImage || !dimmingAnimator) UseBackgroundFadeEffect = false;
    if (!contentAnimator || !WindowContent) {
        AnimateOnLoad = false;
        AnimateOnDestroy = false;
    }
}

void PopupAnimation::ShowStartAnimation() {
    // A screen shown again while its closing animation runs must not be hidden by that closing.
    CancelInvoke(&PopupAnimation::OnRemoveTransitionComplete);
    if (!AnimateOnLoad || !WindowContent || !contentAnimator) return;
    contentAnimator->SetTrigger(OPEN_TRIGGER);
    if (UseBackgroundFadeEffect && dimmingAnimator) dimmingAnimator->SetTrigger(FADE_IN_TRIGGER);
}

void PopupAnimation::OnWindowAdded() { ShowStartAnimation(); }

void PopupAnimation::OnWindowRemove() {
    if (!AnimateOnDestroy || !WindowContent || !contentAnimator) {
        gameObject()->SetActive(false);
        return;
    }
    contentAnimator->SetTrigger(CLOSE_TRIGGER);
    if (UseBackgroundFadeEffect && dimmingAnimator) dimmingAnimator->SetTrigger(FADE_OUT_TRIGGER);
    // The object stays active until this fires. Reopening 0.3 s into the close cancels it in
    // ShowStartAnimation, so the screen stays up.
    Invoke(&PopupAnimation::OnRemoveTransitionComplete, REMOVE_TRANSITION_TIME);
}

void PopupAnimation::OnRemoveTransitionComplete() { gameObject()->SetActive(false); }

void PopupAnimation::OnWindowClose() {
    if (!AnimateOnDestroy || !WindowContent || !contentAnimator) return;
    contentAnimator->SetTrigger(CLOSE_TRIGGER);
}

}  // namespace game
