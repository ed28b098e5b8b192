#include "content/components/ModePanelCloser.h"

#include "engine/core/GameObject.h"

#include "screens/StackManager.h"

namespace content {

void ModePanelCloser::OnDisable() {
    engine::GameObject* open = panel.get();
    if (!open || !open->activeSelf() || open->markedForDestroy()) return;
    // Existing(), not Instance(): while the scene is unloaded no manager may be made anew.
    game::StackManager* stack = game::StackManager::Existing();
    if (!stack) return;
    open->SetActive(false);
    stack->Pop(open->name());
}

}  // namespace content
