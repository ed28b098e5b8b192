/*
 * Calls the warm-up's art step each frame until it returns true, then adds Head just once.
 */
#include "content/components/MenuArtSteps.h"

#include "content/components/AssetWarmup.h"
#include "engine/core/GameObject.h"
#include "screens/Head.h"

namespace content {

void MenuArtSteps::Update() {
    if (done_ || !AssetWarmup::StepMenuArt()) return;
    done_ = true;
    gameObject()->AddComponent<game::Head>();
}

}  // namespace content
