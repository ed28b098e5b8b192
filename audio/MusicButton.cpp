/*
 * Turns a click into a flip of the music switch and shows the switch's state as a sprite. The
 * click handler leaves the icon alone: it is set only by the status callback, which OnEnable also
 * calls directly.
 */
#include "audio/MusicButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "audio/AudioManager.h"
#include "frame/InputManager.h"

namespace game {

void MusicButton::Start() {
    Ref<MusicButton> self(this);
    if (Button* button = btnMusic.get())
        button->AddListener([self] {
            if (MusicButton* b = self.get()) b->OnMusicButtonPressed();
        });
}

void MusicButton::OnEnable() {
    Ref<MusicButton> self(this);
    statusToken = AudioManager::OnMusicStatusChangedEvent.Subscribe([self](bool enabled) {
        if (MusicButton* b = self.get()) b->OnMusicStatusChanged(enabled);
    });
    // The event reports changes only, so the current value is read once here; a flip made while
    // this button was unsubscribed would otherwise leave the old sprite showing.
    OnMusicStatusChanged(AudioManager::Instance()->isMusicEnabled);
}

void MusicButton::OnDisable() {
    AudioManager::OnMusicStatusChangedEvent.Unsubscribe(statusToken);
    statusToken = 0;
}

void MusicButton::OnMusicButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager* audio = AudioManager::Instance();
    audio->PlayButtonClickSound();
    audio->ToggleMusicStatus();
}

void MusicButton::OnMusicStatusChanged(bool isMusicEnabled) {
    if (Image* image = btnMusicImage.get()) image->SetSprite(isMusicEnabled ? musicOnSprite : musicOffSprite);
}

}  // namespace game
