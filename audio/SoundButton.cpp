/*
 * Flips the sound switch on a click and keeps an icon in step with it. The click listener is added
 * in Start and stays, while the status subscription is taken and dropped with each enabling and
 * disabling.
 */
#include "audio/SoundButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "audio/AudioManager.h"
#include "frame/InputManager.h"

namespace game {

void SoundButton::Start() {
    Ref<SoundButton> self(this);
    // Nothing here removes the listener, so adding it in OnEnable instead would risk one more per
    // enabling, and two toggles from one click cancel out.
    if (Button* button = btnSound.get())
        button->AddListener([self] {
            if (SoundButton* b = self.get()) b->OnSoundButtonPressed();
        });
}

void SoundButton::OnEnable() {
    Ref<SoundButton> self(this);
    statusToken = AudioManager::OnSoundStatusChangedEvent.Subscribe([self](bool enabled) {
        if (SoundButton* b = self.get()) b->OnSoundStatusChanged(enabled);
    });
    OnSoundStatusChanged(AudioManager::Instance()->isSoundEnabled);
}

void SoundButton::OnDisable() {
    AudioManager::OnSoundStatusChangedEvent.Unsubscribe(statusToken);
    statusToken = 0;
}

void SoundButton::OnSoundButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager* audio = AudioManager::Instance();
    audio->PlayButtonClickSound();
    audio->ToggleSoundStatus();
}

void SoundButton::OnSoundStatusChanged(bool isSoundEnabled) {
    if (Image* image = btnSoundImage.get()) image->SetSprite(isSoundEnabled ? soundOnSprite : soundOffSprite);
}

}  // namespace game
