/*
 * Keeps the sound, music and vibration switches in step between member flags, stored preferences
 * and listeners, and sends the effects through one gate. Enabling the component loads the
 * switches; each toggle then updates flag, storage and listeners through the same helper. The
 * named play methods differ only in the clip they pass to PlaySound.
 */
#include "audio/AudioManager.h"

#include "engine/core/Event.h"
#include "engine/services/Audio.h"
#include "engine/services/Preferences.h"

namespace game {

namespace {
constexpr int kSwitchOn = 0;
constexpr int kSwitchOff = 1;
}  // namespace

void AudioManager::OnEnable() { initAudioStatus(); }

// A key not stored yet reads as on; a stored value other than 0 counts as off.
bool AudioManager::ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, kSwitchOn) == kSwitchOn; }

void AudioManager::initAudioStatus() {
    isSoundEnabled = ReadSwitch(SOUND_STATUS_KEY);
    isMusicEnabled = ReadSwitch(MUSIC_STATUS_KEY);
    isVibesEnabled = ReadSwitch(VIBES_STATUS_KEY);
    // Events wait until all three flags are loaded, so a listener sees none half-read. A switch
    // that is on raises nothing here, so listeners must start out assuming on.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
    if (!isVibesEnabled) OnVibesStatusChangedEvent.Raise(false);
}

// The flag is changed and the preference saved before the event, so a listener reading either
// finds the new state.
void AudioManager::Toggle(bool& status, const char* key, engine::Event<bool>& changed) {
    const bool old = status;
    status = !old;
    PlayerPrefs::SetInt(key, old ? kSwitchOff : kSwitchOn);
    PlayerPrefs::Save();
    changed.Raise(status);
}

void AudioManager::ToggleSoundStatus() { Toggle(isSoundEnabled, SOUND_STATUS_KEY, OnSoundStatusChangedEvent); }
void AudioManager::ToggleMusicStatus() { Toggle(isMusicEnabled, MUSIC_STATUS_KEY, OnMusicStatusChangedEvent); }
void AudioManager::ToggleVibesStatus() { Toggle(isVibesEnabled, VIBES_STATUS_KEY, OnVibesStatusChangedEvent); }

void AudioManager::PlayButtonClickSound() { PlaySound(clickSound); }
void AudioManager::PlayPickSound() { PlaySound(pickSound); }
void AudioManager::PlayDropSound() { PlaySound(dropSound); }
void AudioManager::PlayBreakSound() { PlaySound(breakSound); }
void AudioManager::PlayGameOverSound() { PlaySound(gameOverSound); }
void AudioManager::PlayGainScoreSound() { PlaySound(gainScoreSound); }
void AudioManager::PlayNewRecordSoundSound() { PlaySound(newRecordSound); }
void AudioManager::PlayRefreshSound() { PlaySound(refreshSound); }

void AudioManager::PlaySound(AudioClipPtr clip) {
    if (!isSoundEnabled || !clip) return;
    // Without an audio source the request is dropped quietly.
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void AudioManager::PlayVibes() {}

}  // namespace game
