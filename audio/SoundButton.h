#pragma once
// The toggle button of the sound switch; its icon follows the switch while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"

namespace game {

class SoundButton : public Component {
public:
    // Set in the scene.
    Ref<Button> btnSound;
    Ref<Image> btnSoundImage;
    SpritePtr soundOnSprite;
    SpritePtr soundOffSprite;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Click: after the touch gate, the click sound (before the switch flips), then the toggle.
    void OnSoundButtonPressed();
    void OnSoundStatusChanged(bool isSoundEnabled);

private:
    int statusToken = 0;
};

}  // namespace game
