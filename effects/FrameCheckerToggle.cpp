/*
 * Hides the referenced object in Start and flips its active state on F3, doing nothing while the
 * reference is empty.
 */
#include "effects/FrameCheckerToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"

namespace game {

void FrameCheckerToggle::Start() {
    if (GameObject* go = overlay.get()) go->SetActive(false);
}

void FrameCheckerToggle::Update() {
    if (!Input::GetKeyDown(KeyCode::F3)) return;
    if (GameObject* go = overlay.get()) go->SetActive(!go->activeSelf());
}

}  // namespace game
