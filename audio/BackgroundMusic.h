#pragma once
// Drives the music player on its own object from the music switch. The player's playback at
// scene start (at once, looping) is a setting of the scene's AudioSource.
#include "engine/core/Object.h"
#include "engine/services/Audio.h"
#include "frame/Singleton.h"

namespace game {

class BackgroundMusic : public Singleton<BackgroundMusic> {
public:
    Ref<AudioSource> audioSource;  // the music player, taken from this object at creation

    // Own creation step: neither registers nor removes duplicates.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Switched off: pause. Switched on: resume a paused music player.
    void OnMusicStatusChangedEvent(bool isEnabled);
    void PauseBGMusic();
    // Resumes only while the music switch is on.
    void StartBGMusic();
    void ResumeBGMusic();

private:
    int musicToken = 0;
};

}  // namespace game
