#pragma once
// The toggle button of the vibration switch; its icon follows the switch while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"

namespace game {

class VibesButton : public Component {
public:
    // Set in the scene.
    Ref<Button> btnVibes;
    Ref<Image> btnVibesImage;
    SpritePtr VibesOnSprite;
    SpritePtr VibesOffSprite;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Click: after the touch gate, the click sound (before the switch flips), then the toggle.
    void OnVibesButtonPressed();
    void OnVibesStatusChanged(bool isEnabled);

private:
    int statusToken = 0;
};

}  // namespace game
