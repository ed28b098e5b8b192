#pragma once
// Audio clips (PCM data) and sources. The backend's IAudioDevice does the playing; the headless
// one records what was played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void PlayOneShot(const AudioClipPtr& clip, float volume) = 0;
    // One music channel per source id.
    virtual void PlayMusic(int sourceId, const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void PauseMusic(int sourceId) = 0;
    virtual void ResumeMusic(int sourceId) = 0;
    virtual void StopMusic(int sourceId) = 0;
    // Whether the device has finished opening (a backend may open it in the background); what
    // is played before is not heard.
    virtual bool ready() const { return true; }
};

// Whether the platform's audio device has finished opening (true with no engine running).
bool AudioDeviceReady();

class AudioSource : public Component {
public:
    AudioSource();
    int id() const { return id_; }  // the source's music channel on the device
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);  // overlapping effects
    void Play();   // restarts the clip (music channel)
    void Pause();
    void UnPause();
    void Stop();
    // A clip played without loop stops playing once its length of game time has passed.
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;

private:
    int id_;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // game time of the last Play / UnPause
    double playedBefore_ = 0;  // seconds played before the last pause
    double length_ = -1;       // of the clip being played; negative = until stopped
};

}  // namespace engine
