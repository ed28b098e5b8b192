#pragma once
// Shows and hides the frame-rate overlay object when F3 goes down. The overlay starts hidden.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Prelude.h"

namespace game {

class FrameCheckerToggle : public Component {
public:
    Ref<GameObject> overlay;  // set in the scene

    void Start() override;
    void Update() override;
};

}  // namespace game
