#pragma once
// The toggle button of the music switch; its icon follows the switch while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "frame/Prelude.h"

namespace game {

class MusicButton : public Component {
public:
    // Set in the scene.
    Ref<Button> btnMusic;
    Ref<Image> btnMusicImage;
    SpritePtr musicOnSprite;
    SpritePtr musicOffSprite;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Click: after the touch gate, the click sound, then the toggle.
    void OnMusicButtonPressed();
    void OnMusicStatusChanged(bool isMusicEnabled);

private:
    int statusToken = 0;
};

}  // namespace game
