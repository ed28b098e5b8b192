/*
 * Pauses and resumes an AudioSource as the music switch changes. Changes arrive through a
 * subscription held from OnEnable to OnDisable, and Start reads the switch once to catch a value
 * set earlier. Nothing here begins playback from the start; it only pauses and unpauses.
 */
#include "audio/BackgroundMusic.h"

#include "engine/core/Object.h"
#include "engine/services/Audio.h"

#include "audio/AudioManager.h"

namespace game {

void BackgroundMusic::Awake() { audioSource = GetComponent<AudioSource>(); }

void BackgroundMusic::OnEnable() {
    // The callback keeps a Ref and tests it on each call, so an event that finds the component
    // gone does nothing.
    Ref<BackgroundMusic> self(this);
    musicToken = AudioManager::OnMusicStatusChangedEvent.Subscribe([self](bool isEnabled) {
        if (BackgroundMusic* music = self.get()) music->OnMusicStatusChangedEvent(isEnabled);
    });
}

void BackgroundMusic::Start() {
    // The switch may have been loaded (and its event raised) before this component subscribed;
    // music stored off must not play.
    if (AudioManager* audio = AudioManager::Existing(); audio && !audio->isMusicEnabled) PauseBGMusic();
}

void BackgroundMusic::OnDisable() {
    AudioManager::OnMusicStatusChangedEvent.Unsubscribe(musicToken);
    musicToken = 0;
}

void BackgroundMusic::OnMusicStatusChangedEvent(bool isEnabled) {
    if (isEnabled)
        ResumeBGMusic();
    else
        PauseBGMusic();
}

void BackgroundMusic::PauseBGMusic() {
    if (AudioSource* source = audioSource.get(); source && source->isPlaying()) source->Pause();
}

void BackgroundMusic::StartBGMusic() {
    // A missing manager counts as music on: only an existing one with its switch off blocks the
    // resume.
    if (AudioManager* audio = AudioManager::Existing(); audio && !audio->isMusicEnabled) return;
    ResumeBGMusic();
}

void BackgroundMusic::ResumeBGMusic() {
    if (AudioSource* source = audioSource.get(); source && !source->isPlaying()) source->UnPause();
}

}  // namespace game
