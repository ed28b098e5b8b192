/*
 * Plays clips through the platform's audio device and tracks playback in game time, without asking
 * the device how far it is. Play starts a stretch of playback, Pause adds its length to
 * playedBefore_, UnPause starts another, and isPlaying compares the sum with the clip's length.
 * Without a device, Play changes nothing.
 */
#include "engine/services/Audio.h"

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

int NextSourceId() {
    static int last = 0;
    return ++last;
}

IAudioDevice* Device() { return Engine::Exists() ? &Engine::Get().platform().audio() : nullptr; }

}  // namespace

bool AudioDeviceReady() {
    IAudioDevice* device = Device();
    return !device || device->ready();
}

AudioSource::AudioSource() : id_(NextSourceId()) {}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    if (auto* device = Device()) device->PlayOneShot(c, volume * volumeScale);
}

void AudioSource::Play() {
    if (!clip) return;
    auto* device = Device();
    if (!device) return;
    device->PlayMusic(id_, clip, loop, volume);
    playing_ = true;
    paused_ = false;
    startedAt_ = Time::time();
    playedBefore_ = 0;
    // 88200 samples at 44100 give 2 seconds; a looping clip or one without a positive rate gets -1
    // and counts as playing until paused or stopped.
    length_ = loop || clip->sampleRate <= 0 ? -1 : static_cast<double>(clip->samples.size()) / clip->sampleRate;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (length_ < 0) return true;
    return playedBefore_ + (Time::time() - startedAt_) + Time::kEpsilon < length_;
}

void AudioSource::Pause() {
    // A clip that has run out is not marked paused, so UnPause cannot revive it.
    if (!isPlaying()) return;
    if (auto* device = Device()) device->PauseMusic(id_);
    playedBefore_ += Time::time() - startedAt_;
    playing_ = false;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    if (auto* device = Device()) device->ResumeMusic(id_);
    playing_ = true;
    paused_ = false;
    startedAt_ = Time::time();
}

void AudioSource::Stop() {
    if (!playing_ && !paused_) return;
    if (auto* device = Device()) device->StopMusic(id_);
    playing_ = false;
    paused_ = false;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
