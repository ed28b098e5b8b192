#pragma once
// Sound through SDL2_mixer: one-shots on any free channel, and one reserved channel per music
// source. Clips (mono 16-bit PCM at their own rate) are converted to the mixer's format once and
// kept while the clip lives; a clip already in that format plays from its own samples. The mixer
// is opened mono, as every clip is: a stereo mix would only hold each sample twice. Without an audio device everything is silent (logged once).
//
// The mixer library and the device may come up on a thread of their own (see MixerLibrary), so
// that the window and the main menu need not wait for them. Until then the device is not ready()
// and plays nothing; the game hands its clips over once it is.
#include <SDL_audio.h>
#include <SDL_thread.h>

#include <atomic>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;

namespace sdl {

struct MixerLibrary;

class SdlAudio : public engine::IAudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 1;
    // Samples per mixer buffer (11.6 ms): much shorter and a busy phone or desktop starts to
    // crackle, and the audio thread wakes hundreds of times a second. Closing the device waits
    // for the buffer in flight and then twice its length, which is why the program's exit
    // leaves the device open (see Silence).
    static constexpr int kChunkSize = 512;
    static constexpr int kOneShotChannels = 16;
    static constexpr int kMusicChannelsStep = 4;

    enum class Opening { Now, Later };
    // Loads the mixer and opens the device (and SDL's audio subsystem when nobody did), now or
    // when OpenInBackground() is called.
    explicit SdlAudio(Opening opening = Opening::Now);
    ~SdlAudio() override;  // closes the device: waits for the opening and the audio thread
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(const engine::AudioClipPtr& clip, float volume) override;
    void PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float volume) override;
    void PauseMusic(int sourceId) override;
    void ResumeMusic(int sourceId) override;
    void StopMusic(int sourceId) override;
    // Starts the opening on a thread of its own (at once when there is no thread). Loading the
    // library maps some thirty files into the process, which slows down whatever else the
    // process does meanwhile: the desktop loop asks once the main menu is on screen. Only the
    // first call counts.
    void OpenInBackground();
    // Whether the opening has ended (with a device or without one). Never waits.
    bool ready() const override;
    // Waits for an opening under way to end.
    void WaitUntilReady();

    // The application went to the background: everything audible stops where it is, and only
    // that resumes when it comes back (music the game had paused stays paused).
    void Suspend();
    void Resume();
    // At exit: everything stops at once and nothing plays from then on. The device stays open
    // until destruction, so that a process ending right after need not wait for its thread.
    void Silence();

    // While nothing is heard (no channel plays, or every one that does is paused) the device's
    // thread would still wake some ninety times a second to mix silence, pause or no pause, so
    // the device is put to sleep: its thread waits for the mixer's lock, which this holds. The
    // next sound started wakes it: the sound is set going first and mixed from its first sample
    // in the thread's next buffer, and the device only ever went quiet on silence, so nothing
    // clicks. The desktop loop asks after every step (at least three times a second).
    void SleepWhenQuiet();
    bool asleep() const { return asleep_; }

    // Nothing is heard: no device, not open yet, or silenced.
    bool silent() const { return !Settle(); }
    // The rate the mixer opened at, which may differ from kFrequency (0 when silent).
    int frequency() const { return frequency_; }
    int convertedClips() const { return static_cast<int>(chunks_.size()); }
    // The channel a music source plays on, or -1.
    int musicChannelOf(int sourceId) const;

private:
    struct Converted {
        std::weak_ptr<const engine::AudioClip> clip;
        std::vector<unsigned char> samples;  // the chunk plays straight from this buffer
        // Or from the clip's own samples, when they need no conversion: held until nobody else
        // holds the clip.
        std::shared_ptr<const engine::AudioClip> playsFrom;
        Mix_Chunk* chunk = nullptr;
        bool gone() const { return playsFrom ? playsFrom.use_count() == 1 : clip.expired(); }
    };
    // The opening: what runs on the opening thread, and its end seen from the main thread.
    void Open();
    static int OpenOnThread(void* self);
    // True when sound plays (the device open, not silenced); the first call after the opening
    // ended takes its results.
    bool Settle() const;
    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip);
    void DropExpiredClips();
    int AcquireMusicChannel(int sourceId);
    void Wake();

    // Written by the opening, read once `opened_` is set.
    const MixerLibrary* mix_ = nullptr;
    bool deviceOpen_ = false;
    bool ownsSubsystem_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    unsigned short format_ = 0;
    SDL_AudioDeviceID device_ = 0;  // the mixer's device, 0 when it cannot be told
    std::atomic<bool> opened_{false};
    bool openingStarted_ = false;
    SDL_Thread* opening_ = nullptr;
    // Main thread only.
    mutable bool settled_ = false;  // the opening's results have been taken
    bool silenced_ = false;
    int reservedChannels_ = 0;
    std::unordered_map<const engine::AudioClip*, Converted> chunks_;
    std::map<int, int> musicChannels_;  // source id -> channel
    std::vector<int> suspended_;        // channels Suspend paused
    bool asleep_ = false;               // this thread holds the device's lock
};

}  // namespace sdl
