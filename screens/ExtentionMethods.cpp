/*
 * Shows and hides windows and keeps StackManager in step: Activate pushes the target's name and
 * Deactivate pops it. A PopupAnimation on the target plays the opening and, when asked, takes over
 * the closing.
 */
#include "screens/ExtentionMethods.h"

#include "engine/core/GameObject.h"

#include "screens/PopupAnimation.h"
#include "screens/StackManager.h"

namespace game {

void ExtentionMethods::Activate(GameObject* target) {
    if (!target) return;
    target->SetActive(true);
    target->SetAsLastSibling();
    if (auto* popup = target->GetComponent<PopupAnimation>()) popup->ShowStartAnimation();
    StackManager::Instance()->Push(target->name());
}

void ExtentionMethods::Deactivate(GameObject* target, bool onAnimate) {
    if (!target) return;
    auto* popup = target->GetComponent<PopupAnimation>();
    // An animated close leaves the hiding to the popup, but the name is popped at once either way.
    if (popup && onAnimate)
        popup->OnWindowRemove();
    else
        target->SetActive(false);
    StackManager::Instance()->Pop(target->name());
}

bool ExtentionMethods::OnWindowActivateLoad(GameObject* target) {
    // A null target counts as having no animation, so the caller gets false.
    auto* popup = target ? target->GetComponent<PopupAnimation>() : nullptr;
    if (!popup) return false;
    popup->ShowStartAnimation();
    return true;
}

bool ExtentionMethods::OnWindowRemove(GameObject* target) {
    auto* popup = target ? target->GetComponent<PopupAnimation>() : nullptr;
    if (!popup) return false;
    popup->OnWindowRemove();
    return true;
}

}  // namespace game
