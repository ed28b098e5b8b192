#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!interactable) return;
    // A listener may add or remove listeners (or destroy this button's screen).
    auto listeners = listeners_;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled()) Click();
}

}  // namespace engine
