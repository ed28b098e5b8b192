/*
 * Voices are mixed by addition into one float buffer, sized when a Synth is built, and become
 * 16-bit samples only at the end. Add and Noise compute a voice sample by sample and hand each
 * value to Put, which does the writing. Sums may pass 1.0 while mixing, because BeginFinish
 * derives one scale from the loudest sample and Convert applies it. Every tone and burst must
 * therefore be in before the peak is measured.
 */
#include "content/sound/Synth.h"

#include "engine/services/Audio.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cmath>
#include <cstdint>

namespace content {
namespace {
// Must stay 2 to the power kTableBits, since Sine takes its index from that many top bits of the
// phase.
constexpr int kTableSize = 4096;
constexpr float kNoiseAttack = 0.002f;  // seconds
constexpr double kTwoPi = 6.283185307179586;

// Never freed: the warm-up thread may still read it while the program exits.
const std::array<float, kTableSize + 1>& SineTable() {
    // The extra entry closes the cycle, so interpolating from index 4095 can read its neighbour
    // without wrapping.
    static const auto* table = new std::array<float, kTableSize + 1>([] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }());
    return *table;
}

// Phase as a 32-bit fraction of a cycle: it wraps by itself and indexes the table directly.
constexpr int kTableBits = 12;
constexpr double kPhaseScale = 4294967296.0;  // 2^32

inline float Sine(uint32_t phase) {
    const auto& t = SineTable();
    // The top 12 bits pick the entry and the low 20 the fraction: phase 0x40000000, a quarter
    // cycle, gives entry 1024 exactly.
    const uint32_t i = phase >> (32 - kTableBits);
    const float frac = static_cast<float>(phase & ((1u << (32 - kTableBits)) - 1)) / static_cast<float>(1u << (32 - kTableBits));
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// A small deterministic generator: the sounds are identical on every run.
struct Lcg {
    uint32_t state = 0x2545F491u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }
};

// Atomic: the start-up warm-up may synthesise on another thread.
std::atomic<int> gSampleRate{Synth::kSampleRate};
}  // namespace

void Synth::SetSampleRate(int hz) {
    if (hz > 0) gSampleRate = hz;
}

int Synth::SampleRate() { return gSampleRate; }

// The rate is taken once, so a later SetSampleRate leaves this buffer and its timing alone; a
// negative length gives an empty buffer.
Synth::Synth(float seconds, bool loop)
    : rate_(gSampleRate), buffer_(static_cast<size_t>(std::max(seconds, 0.0f) * rate_), 0.0f), loop_(loop) {}

float Synth::Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// Outside the buffer a one-shot sound drops the sample, while a loop wraps it: with 352800
// samples, index -11025 lands on 341775. The % operator keeps the sign, hence the added n.
void Synth::Put(long i, float v) {
    const long n = static_cast<long>(buffer_.size());
    if (i < 0 || i >= n) {
        if (!loop_ || n == 0) return;
        i %= n;
        if (i < 0) i += n;
    }
    buffer_[static_cast<size_t>(i)] += v;
}

void Synth::Add(const Tone& t) {
    const long first = std::lround(t.start * rate_);
    const long count = std::lround(t.duration * rate_);
    uint32_t phase = 0, phase2 = 0;
    // The decay runs as a per-sample factor: exp once per tone, not once per sample.
    const float decayStep = t.decay > 0 ? std::exp(-t.decay / rate_) : 1.0f;
    float decayEnv = 1.0f;
    const long attackEnd = std::lround(t.attack * rate_);
    const long releaseStart = count - std::lround(t.release * rate_);
    const double glide = t.freqEnd > 0 ? (t.freqEnd - t.freq) / static_cast<double>(count) : 0.0;
    const double toStep = kPhaseScale / rate_;
    for (long k = 0; k < count; ++k) {
        const double freq = t.freq + glide * k;
        // With an attack or release of zero the matching branch is never entered, so neither
        // division meets a zero.
        float env = decayEnv;
        if (k < attackEnd) env *= static_cast<float>(k) / static_cast<float>(attackEnd);
        if (k >= releaseStart) env *= static_cast<float>(count - k) / static_cast<float>(count - releaseStart);
        float v = Sine(phase);
        if (t.overtone > 0) v += t.overtone * Sine(phase * 2u);
        // Averaging keeps two voices at the level of one; they beat `detune` times a second, and
        // the second carries no overtone.
        if (t.detune > 0) v = 0.5f * (v + Sine(phase2));
        Put(first + k, v * env * t.amp);
        phase += static_cast<uint32_t>(freq * toStep);
        phase2 += static_cast<uint32_t>((freq + t.detune) * toStep);
        decayEnv *= decayStep;
    }
}

void Synth::Noise(float start, float duration, float amp, float fromHz, float toHz, float decay) {
    const long first = std::lround(start * rate_);
    const long count = std::lround(duration * rate_);
    // Seeded alike for every burst, so two bursts with the same arguments and rate are identical.
    Lcg random;
    float low = 0;
    for (long k = 0; k < count; ++k) {
        const float progress = static_cast<float>(k) / static_cast<float>(count);
        const float cutoff = fromHz + (toHz - fromHz) * progress;
        const float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / rate_);
        low += alpha * (random.Next() - low);
        const float time = static_cast<float>(k) / rate_;
        // A short rise and fall at the ends keeps the burst from clicking.
        const float env = std::exp(-decay * time) * std::min(1.0f, (1.0f - progress) * 10.0f) *
                          std::min(1.0f, time / kNoiseAttack);
        Put(first + k, low * env * amp);
    }
}

engine::AudioClipPtr Synth::Finish(std::string name, float peak) const {
    float scale = 0;
    std::shared_ptr<engine::AudioClip> clip = BeginFinish(std::move(name), peak, &scale);
    Convert(*clip, scale, 0, buffer_.size());
    return clip;
}

std::shared_ptr<engine::AudioClip> Synth::BeginFinish(std::string name, float peak, float* scale) const {
    return BeginFinish(std::move(name), peak, Loudest(0, buffer_.size()), scale);
}

float Synth::Loudest(size_t from, size_t to) const {
    to = std::min(to, buffer_.size());
    float max = 0;
    for (size_t i = from; i < to; ++i) max = std::max(max, std::fabs(buffer_[i]));
    return max;
}

// A silent buffer gets scale 0 instead of a division by zero; a peak of 0.7 over a loudest sample
// of 1.4 gives 0.5.
std::shared_ptr<engine::AudioClip> Synth::BeginFinish(std::string name, float peak, float loudest, float* scale) const {
    *scale = loudest > 0 ? peak / loudest : 0.0f;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate_;
    clip->samples.resize(buffer_.size());
    return clip;
}

// `to` may lie past the end, so callers can advance in fixed slices. Clamping before the cast
// keeps a value beyond full scale from overflowing int16_t.
void Synth::Convert(engine::AudioClip& clip, float scale, size_t from, size_t to) const {
    to = std::min({to, buffer_.size(), clip.samples.size()});
    for (size_t i = from; i < to; ++i)
        clip.samples[i] = static_cast<int16_t>(std::lround(std::clamp(buffer_[i] * scale, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace content
