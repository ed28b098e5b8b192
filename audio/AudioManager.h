#pragma once
// Owns the sound, music and vibration switches (stored inverted: 0 = on, 1 = off), tells
// listeners when one changes, and plays every sound effect while the sound switch is on.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/services/Audio.h"
#include "frame/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* SOUND_STATUS_KEY = "isSoundEnabled";
    static constexpr const char* MUSIC_STATUS_KEY = "isMusicEnabled";
    static constexpr const char* VIBES_STATUS_KEY = "isVibesEnabled";

    // Each carries the new state of its switch.
    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    static inline engine::Event<bool> OnMusicStatusChangedEvent;
    static inline engine::Event<bool> OnVibesStatusChangedEvent;

    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isVibesEnabled = true;

    Ref<AudioSource> audioSource;  // set in the scene; plays the effects
    AudioClipPtr clickSound;
    AudioClipPtr gameOverSound;
    AudioClipPtr gainScoreSound;
    AudioClipPtr dropSound;
    AudioClipPtr pickSound;
    AudioClipPtr breakSound;
    AudioClipPtr newRecordSound;
    AudioClipPtr refreshSound;

    void OnEnable() override;

    // Loads the switches; raises false for each switch that is off (sound, music, vibration).
    void initAudioStatus();
    // Each flips its switch, stores and saves it, and raises its event with the new state.
    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void ToggleVibesStatus();

    void PlayButtonClickSound();
    void PlayPickSound();
    void PlayDropSound();
    void PlayBreakSound();
    void PlayGameOverSound();
    void PlayGainScoreSound();
    void PlayNewRecordSoundSound();
    void PlayRefreshSound();
    // Overlaps earlier sounds; silent while the sound switch is off or without a clip.
    void PlaySound(AudioClipPtr clip);
    // The vibration switch is kept and shown, but the game never makes the device vibrate.
    void PlayVibes();

private:
    static bool ReadSwitch(const char* key);
    static void Toggle(bool& status, const char* key, engine::Event<bool>& changed);
};

}  // namespace game
