#pragma once
// A clickable control: fires its listeners on release over the object that was pressed.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    bool interactable = true;
    // Runs the listeners as a click would (tests and keyboard shortcuts).
    void Click();

    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerUp(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData&) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
