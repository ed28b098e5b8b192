#pragma once
// Sound through SDL2_mixer: one-shots on any free channel, and one reserved channel per music
// source. Clips (mono 16-bit PCM at their own rate) are converted to the mixer's format once and
// kept while the clip lives. Without an audio device everything is silent (logged once).
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace sdl {

class SdlAudio : public engine::IAudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChunkSize = 1024;
    static constexpr int kOneShotChannels = 16;
    static constexpr int kMusicChannelsStep = 4;

    SdlAudio();  // opens the device (and SDL's audio subsystem when nobody did)
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(const engine::AudioClipPtr& clip, float volume) override;
    void PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float volume) override;
    void PauseMusic(int sourceId) override;
    void ResumeMusic(int sourceId) override;
    void StopMusic(int sourceId) override;

    // The application went to the background: everything audible stops where it is, and only
    // that resumes when it comes back (music the game had paused stays paused).
    void Suspend();
    void Resume();
    // At exit: silences everything at once and closes the device on a thread of its own, so
    // that the wait for the audio thread overlaps the rest of the shutdown (the destructor
    // joins it). Later calls do nothing.
    void BeginClose();

    bool silent() const { return !open_; }
    int convertedClips() const { return static_cast<int>(chunks_.size()); }
    // The channel a music source plays on, or -1.
    int musicChannelOf(int sourceId) const;

private:
    struct Converted {
        std::weak_ptr<const engine::AudioClip> clip;
        std::vector<unsigned char> samples;  // the chunk plays straight from this buffer
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip);
    void DropExpiredClips();
    int AcquireMusicChannel(int sourceId);

    bool open_ = false;
    bool ownsSubsystem_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    unsigned short format_ = 0;
    int reservedChannels_ = 0;
    std::unordered_map<const engine::AudioClip*, Converted> chunks_;
    std::map<int, int> musicChannels_;  // source id -> channel
    std::vector<int> suspended_;        // channels Suspend paused
    // SDL's own thread, so that SDL frees what it keeps per thread when the thread ends.
    SDL_Thread* closer_ = nullptr;
    std::vector<Mix_Chunk*> closing_;  // freed by the closer once the device is closed
};

}  // namespace sdl
