#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "platform/sdl/MixerLibrary.h"

namespace sdl {

namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The mixer marks a paused channel with the tick count of the moment, and reads a mark of 0 as
// "not paused": a pause made while SDL's millisecond count still reads 0 (the first millisecond
// after SDL starts, or the moment it wraps after 49 days) is lost and the channel plays on. Wait
// that millisecond out first.
void WaitForNonZeroTicks() {
    while (SDL_GetTicks() == 0) SDL_Delay(1);
}

// The mixer does not say which device it opened; SDL numbers open devices from 1 up and reuses
// the numbers of closed ones, so it is the one open after the opening and not before it.
constexpr SDL_AudioDeviceID kDeviceIdsSearched = 16;

std::vector<bool> OpenDevices() {
    std::vector<bool> open(kDeviceIdsSearched + 1, false);
    for (SDL_AudioDeviceID id = 1; id <= kDeviceIdsSearched; ++id)
        open[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    return open;
}

SDL_AudioDeviceID DeviceOpenedSince(const std::vector<bool>& before) {
    const std::vector<bool> now = OpenDevices();
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= kDeviceIdsSearched; ++id)
        if (now[id] && !before[id]) {
            if (found) return 0;  // another thread opened one too: which is ours cannot be told
            found = id;
        }
    return found;
}

}  // namespace

SdlAudio::SdlAudio(Opening opening) {
    if (opening == Opening::Now) {
        openingStarted_ = true;
        Open();
    }
}

void SdlAudio::OpenInBackground() {
    if (openingStarted_) return;
    openingStarted_ = true;
#ifdef __EMSCRIPTEN__
    Open();  // the page has no threads: the caller picks a frame with time to spare
    return;
#endif
    opening_ = SDL_CreateThread(&SdlAudio::OpenOnThread, "AudioOpening", this);
    if (opening_) return;
    engine::Debug::Log(std::string("Audio: no thread to open the device on (") + SDL_GetError() + "); opening it now");
    Open();
}

int SdlAudio::OpenOnThread(void* self) {
    static_cast<SdlAudio*>(self)->Open();
    return 0;
}

void SdlAudio::Open() {
    std::string why;
    const MixerLibrary* mix = MixerLibrary::Load(&why);
    const bool subsystemWasUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!mix) {
        engine::Debug::Log("Audio: no sound library (" + why + "); the game runs silent");
    } else if (!subsystemWasUp && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::Log(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
    } else if (const std::vector<bool> before = OpenDevices(); mix->OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        engine::Debug::Log(std::string("Audio: no audio device (") + Mix_GetError() + "); the game runs silent");
        if (!subsystemWasUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        ownsSubsystem_ = !subsystemWasUp;
        device_ = DeviceOpenedSince(before);
        mix->QuerySpec(&frequency_, &format_, &channels_);
        reservedChannels_ = kMusicChannelsStep;
        mix->AllocateChannels(kOneShotChannels + reservedChannels_);
        mix->ReserveChannels(reservedChannels_);
        mix_ = mix;
        deviceOpen_ = true;
    }
    opened_.store(true, std::memory_order_release);
}

bool SdlAudio::Settle() const {
    if (!settled_) {
        if (!opened_.load(std::memory_order_acquire)) return false;
        settled_ = true;
    }
    return deviceOpen_ && !silenced_;
}

bool SdlAudio::ready() const {
    Settle();
    return settled_;
}

void SdlAudio::WaitUntilReady() {
    if (opening_) SDL_WaitThread(opening_, nullptr);
    opening_ = nullptr;
    Settle();
}

SdlAudio::~SdlAudio() {
    WaitUntilReady();
    Wake();  // closing waits for the device's thread
    if (deviceOpen_) {
        mix_->HaltChannel(-1);
        mix_->CloseAudio();  // the chunks' samples may be in the buffer in flight until this returns
        for (auto& [key, c] : chunks_) mix_->FreeChunk(c.chunk);
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Silence() {
    const bool playing = Settle();
    silenced_ = true;
    if (playing) mix_->HaltChannel(-1);
}

void SdlAudio::DropExpiredClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.gone()) {
            mix_->FreeChunk(it->second.chunk);  // also halts the channels still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlAudio::ChunkFor(const engine::AudioClipPtr& clip) {
    if (!Settle() || !clip) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    DropExpiredClips();
    it = chunks_.find(clip.get());
    if (it != chunks_.end()) {  // an address reused by a new clip
        mix_->FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }

    Converted c;
    c.clip = clip;
    if (clip->samples.empty() || clip->sampleRate <= 0) {
        engine::Debug::LogError("Audio: clip \"" + clip->name + "\" has no playable samples");
    } else {
        SDL_AudioCVT cvt;
        const int len = static_cast<int>(clip->samples.size() * sizeof(int16_t));
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
            engine::Debug::LogError("Audio: cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
        } else {
            if (!cvt.needed) {
                // The mixer only reads a chunk's samples.
                c.playsFrom = clip;
                c.chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples.data())),
                                              static_cast<Uint32>(len));
                return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
            }
            c.samples.resize(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
            std::memcpy(c.samples.data(), clip->samples.data(), static_cast<size_t>(len));
            cvt.buf = c.samples.data();
            cvt.len = len;
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
                engine::Debug::LogError("Audio: cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
                c.samples.clear();
            } else {
                c.samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : len));
                c.chunk = mix_->QuickLoad_RAW(c.samples.data(), static_cast<Uint32>(c.samples.size()));
            }
        }
    }
    // A clip that cannot play is remembered too, so that it is reported once.
    return chunks_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

void SdlAudio::PlayOneShot(const engine::AudioClipPtr& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // All free channels busy: the effect is dropped, as on a phone with every voice in use.
    const int channel = mix_->PlayChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) mix_->Volume(channel, MixVolume(volume));
    Wake();
}

int SdlAudio::musicChannelOf(int sourceId) const {
    auto it = musicChannels_.find(sourceId);
    return it == musicChannels_.end() ? -1 : it->second;
}

int SdlAudio::AcquireMusicChannel(int sourceId) {
    if (int ch = musicChannelOf(sourceId); ch >= 0) return ch;
    for (int ch = 0; ch < reservedChannels_; ++ch) {
        bool used = false;
        for (auto& [id, c] : musicChannels_) used = used || c == ch;
        if (!used) return musicChannels_[sourceId] = ch;
    }
    const int ch = reservedChannels_;
    reservedChannels_ += kMusicChannelsStep;
    mix_->AllocateChannels(kOneShotChannels + reservedChannels_);
    mix_->ReserveChannels(reservedChannels_);
    return musicChannels_[sourceId] = ch;
}

void SdlAudio::PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float volume) {
    if (!Settle()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        StopMusic(sourceId);
        return;
    }
    const int channel = AcquireMusicChannel(sourceId);
    mix_->HaltChannel(channel);
    mix_->Volume(channel, MixVolume(volume));
    mix_->PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
    Wake();
}

void SdlAudio::PauseMusic(int sourceId) {
    if (int ch = musicChannelOf(sourceId); Settle() && ch >= 0) {
        WaitForNonZeroTicks();
        mix_->Pause(ch);
    }
}

void SdlAudio::ResumeMusic(int sourceId) {
    if (int ch = musicChannelOf(sourceId); Settle() && ch >= 0) {
        mix_->Resume(ch);
        Wake();
    }
}

void SdlAudio::Suspend() {
    if (!Settle() || !suspended_.empty()) return;
    const int channels = mix_->AllocateChannels(-1);
    WaitForNonZeroTicks();
    for (int ch = 0; ch < channels; ++ch)
        if (mix_->Playing(ch) && !mix_->Paused(ch)) {
            mix_->Pause(ch);
            suspended_.push_back(ch);
        }
}

void SdlAudio::Resume() {
    if (!Settle()) return;
    for (int ch : suspended_) mix_->Resume(ch);
    if (!suspended_.empty()) Wake();
    suspended_.clear();
}

void SdlAudio::SleepWhenQuiet() {
#ifdef __EMSCRIPTEN__
    return;  // the page mixes on its own audio thread, which no lock of ours holds back
#endif
    if (asleep_ || device_ == 0 || !Settle()) return;
    const int channels = mix_->AllocateChannels(-1);
    for (int ch = 0; ch < channels; ++ch)
        if (mix_->Playing(ch) && !mix_->Paused(ch)) return;
    // Waits for a buffer being mixed, so the thread stops between two buffers of silence.
    SDL_LockAudioDevice(device_);
    asleep_ = true;
}

void SdlAudio::Wake() {
    if (!asleep_) return;
    asleep_ = false;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::StopMusic(int sourceId) {
    auto it = musicChannels_.find(sourceId);
    if (it == musicChannels_.end()) return;
    if (Settle()) mix_->HaltChannel(it->second);
    musicChannels_.erase(it);
}

}  // namespace sdl
