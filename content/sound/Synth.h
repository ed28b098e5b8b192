#pragma once
// A tiny additive synthesiser for the generated sounds: tones with a pitch glide and an
// attack / exponential-decay envelope, filtered noise bursts, and a loop mode in which sound
// running past the end wraps to the start (so a music loop has no seam). Sines come from a table,
// which keeps a cold start fast.
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace content {

class Synth {
public:
    static constexpr int kSampleRate = 44100;  // until the output device reports its own

    // The rate every later synth renders at: the output device's, so that its sounds play without
    // resampling. Set it before the first sound is made; a rate of 0 or less keeps the current one.
    static void SetSampleRate(int hz);
    static int SampleRate();

    struct Tone {
        float start = 0;       // seconds
        float duration = 0.1f; // seconds until the release ends
        float freq = 440;      // Hz at the start
        float freqEnd = 0;     // Hz at the end (0 = no glide)
        float amp = 0.5f;
        float attack = 0.005f; // seconds
        float decay = 8;       // exponential decay per second (0 = flat)
        float release = 0.02f; // fade to silence over the last seconds of `duration`
        float overtone = 0;    // level of the second harmonic
        float detune = 0;      // Hz of a second, slightly detuned voice (chorus)
    };

    Synth(float seconds, bool loop);

    void Add(const Tone& t);
    // White noise through a one-pole low-pass whose cutoff glides from `fromHz` to `toHz`.
    void Noise(float start, float duration, float amp, float fromHz, float toHz, float decay);
    // Scales the peak to `peak` (0..1 of full scale) and converts to a clip.
    engine::AudioClipPtr Finish(std::string name, float peak) const;
    // Finish in slices, for a caller that spreads a long sound over frames: Begin makes the clip
    // (its samples silent) and the scale, each Convert fills samples [from, to) of it; the clip
    // equals Finish's once every sample is converted.
    std::shared_ptr<engine::AudioClip> BeginFinish(std::string name, float peak, float* scale) const;
    // BeginFinish with the loudest sample's magnitude already found, by Loudest over slices that
    // cover every sample: a long sound's scan for its peak is a frame's work of its own too.
    std::shared_ptr<engine::AudioClip> BeginFinish(std::string name, float peak, float loudest, float* scale) const;
    float Loudest(size_t from, size_t to) const;
    void Convert(engine::AudioClip& clip, float scale, size_t from, size_t to) const;
    size_t size() const { return buffer_.size(); }

    static float Note(int midi);  // equal temperament, A4 = 69 = 440 Hz

private:
    void Put(long i, float v);
    int rate_;  // before buffer_: its size follows the rate
    std::vector<float> buffer_;
    bool loop_;
};

}  // namespace content
