/*
 * Connects a button to the vibration switch: a click asks AudioManager to toggle, and the status
 * event brings the new value back to choose the sprite. The icon thus follows changes made
 * elsewhere too.
 */
#include "audio/VibesButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "audio/AudioManager.h"
#include "frame/InputManager.h"

namespace game {

void VibesButton::Start() {
    Ref<VibesButton> self(this);
    if (Button* button = btnVibes.get())
        button->AddListener([self] {
            if (VibesButton* b = self.get()) b->OnVibesButtonPressed();
        });
}

void VibesButton::OnEnable() {
    Ref<VibesButton> self(this);
    statusToken = AudioManager::OnVibesStatusChangedEvent.Subscribe([self](bool enabled) {
        if (VibesButton* b = self.get()) b->OnVibesStatusChanged(enabled);
    });
    OnVibesStatusChanged(AudioManager::Instance()->isVibesEnabled);
}

void VibesButton::OnDisable() {
    AudioManager::OnVibesStatusChangedEvent.Unsubscribe(statusToken);
    // Back to the field's initial value, so the old token is not kept past its subscription.
    statusToken = 0;
}

void VibesButton::OnVibesButtonPressed() {
    // A refused gate drops the whole press, click sound and toggle alike.
    if (!InputManager::ButtonGate()) return;
    AudioManager* audio = AudioManager::Instance();
    audio->PlayButtonClickSound();
    audio->ToggleVibesStatus();
}

void VibesButton::OnVibesStatusChanged(bool isEnabled) {
    if (Image* image = btnVibesImage.get()) image->SetSprite(isEnabled ? VibesOnSprite : VibesOffSprite);
}

}  // namespace game
