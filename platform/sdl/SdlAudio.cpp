#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"

namespace sdl {

namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Debug::Log(std::string("Audio: no audio device (") + SDL_GetError() + "); the game runs silent");
            return;
        }
        ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
        engine::Debug::Log(std::string("Audio: no audio device (") + Mix_GetError() + "); the game runs silent");
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return;
    }
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    open_ = deviceOpen_ = true;
    reservedChannels_ = kMusicChannelsStep;
    Mix_AllocateChannels(kOneShotChannels + reservedChannels_);
    Mix_ReserveChannels(reservedChannels_);
}

SdlAudio::~SdlAudio() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();  // the chunks' samples may be in the buffer in flight until this returns
        for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Silence() {
    if (!open_) return;
    open_ = false;
    Mix_HaltChannel(-1);
}

void SdlAudio::DropExpiredClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);  // also halts the channels still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlAudio::ChunkFor(const engine::AudioClipPtr& clip) {
    if (!open_ || !clip) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    DropExpiredClips();
    it = chunks_.find(clip.get());
    if (it != chunks_.end()) {  // an address reused by a new clip
        Mix_FreeChunk(it->second.chunk);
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
            c.samples.resize(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
            std::memcpy(c.samples.data(), clip->samples.data(), static_cast<size_t>(len));
            cvt.buf = c.samples.data();
            cvt.len = len;
            if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
                engine::Debug::LogError("Audio: cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
                c.samples.clear();
            } else {
                c.samples.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : len));
                c.chunk = Mix_QuickLoad_RAW(c.samples.data(), static_cast<Uint32>(c.samples.size()));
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
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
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
    Mix_AllocateChannels(kOneShotChannels + reservedChannels_);
    Mix_ReserveChannels(reservedChannels_);
    return musicChannels_[sourceId] = ch;
}

void SdlAudio::PlayMusic(int sourceId, const engine::AudioClipPtr& clip, bool loop, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        StopMusic(sourceId);
        return;
    }
    const int channel = AcquireMusicChannel(sourceId);
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::PauseMusic(int sourceId) {
    if (int ch = musicChannelOf(sourceId); open_ && ch >= 0) Mix_Pause(ch);
}

void SdlAudio::ResumeMusic(int sourceId) {
    if (int ch = musicChannelOf(sourceId); open_ && ch >= 0) Mix_Resume(ch);
}

void SdlAudio::Suspend() {
    if (!open_ || !suspended_.empty()) return;
    const int channels = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < channels; ++ch)
        if (Mix_Playing(ch) && !Mix_Paused(ch)) {
            Mix_Pause(ch);
            suspended_.push_back(ch);
        }
}

void SdlAudio::Resume() {
    if (!open_) return;
    for (int ch : suspended_) Mix_Resume(ch);
    suspended_.clear();
}

void SdlAudio::StopMusic(int sourceId) {
    auto it = musicChannels_.find(sourceId);
    if (it == musicChannels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    musicChannels_.erase(it);
}

}  // namespace sdl
