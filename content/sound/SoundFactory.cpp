#include "content/sound/SoundFactory.h"

#include "engine/services/Audio.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/Synth.h"

namespace content {
namespace {
using engine::AudioClipPtr;
using Tone = Synth::Tone;

constexpr float kEffectPeak = 0.7f;
constexpr float kMusicPeak = 0.45f;  // music sits well under the effects

// Note numbers (MIDI) of the pitches used below.
enum : int { C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71,
             C5 = 72, E5 = 76, G5 = 79, A5 = 81, B5 = 83, C6 = 84, E6 = 88, G6 = 91, C7 = 96 };

float N(int midi) { return Synth::Note(midi); }

AudioClipPtr MakeClick() {
    Synth s(0.06f, false);
    s.Add({.start = 0, .duration = 0.05f, .freq = 1760, .freqEnd = 1500, .amp = 0.6f, .attack = 0.001f, .decay = 70});
    s.Noise(0, 0.012f, 0.25f, 6000, 3000, 200);
    return s.Finish("click", kEffectPeak);
}

AudioClipPtr MakePick() {
    Synth s(0.12f, false);
    s.Add({.start = 0, .duration = 0.11f, .freq = 520, .freqEnd = 880, .amp = 0.6f, .attack = 0.004f, .decay = 22,
           .overtone = 0.2f});
    return s.Finish("pick", kEffectPeak);
}

AudioClipPtr MakeDrop() {
    Synth s(0.16f, false);
    s.Add({.start = 0, .duration = 0.15f, .freq = 190, .freqEnd = 110, .amp = 0.8f, .attack = 0.002f, .decay = 24,
           .overtone = 0.3f});
    s.Noise(0, 0.03f, 0.3f, 2500, 800, 90);
    return s.Finish("drop", kEffectPeak);
}

AudioClipPtr MakeBreak() {
    Synth s(0.55f, false);
    const int notes[] = {E6, G6, C7};
    for (int i = 0; i < 3; ++i)
        s.Add({.start = i * 0.06f, .duration = 0.4f, .freq = N(notes[i]), .amp = 0.45f, .attack = 0.002f,
               .decay = 9, .release = 0.1f, .overtone = 0.25f});
    s.Noise(0, 0.35f, 0.25f, 9000, 3000, 10);
    return s.Finish("break", kEffectPeak);
}

AudioClipPtr MakeGameOver() {
    Synth s(1.5f, false);
    const int notes[] = {G4, E4 - 1, C4};  // a falling minor triad
    for (int i = 0; i < 3; ++i)
        s.Add({.start = i * 0.3f, .duration = 0.9f, .freq = N(notes[i]), .amp = 0.5f, .attack = 0.02f, .decay = 2.5f,
               .release = 0.3f, .overtone = 0.15f, .detune = 1.5f});
    return s.Finish("gameover", kEffectPeak);
}

AudioClipPtr MakeGainScore() {
    Synth s(0.3f, false);
    s.Add({.start = 0, .duration = 0.1f, .freq = N(B5), .amp = 0.5f, .attack = 0.002f, .decay = 18});
    s.Add({.start = 0.07f, .duration = 0.22f, .freq = N(E6), .amp = 0.5f, .attack = 0.002f, .decay = 12,
           .release = 0.06f});
    return s.Finish("gainscore", kEffectPeak);
}

AudioClipPtr MakeNewRecord() {
    Synth s(1.3f, false);
    const int run[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i)
        s.Add({.start = i * 0.11f, .duration = 0.3f, .freq = N(run[i]), .amp = 0.4f, .attack = 0.003f, .decay = 8,
               .overtone = 0.2f});
    for (int note : {C5, E5, G5, C6})
        s.Add({.start = 0.46f, .duration = 0.8f, .freq = N(note), .amp = 0.25f, .attack = 0.01f, .decay = 2.8f,
               .release = 0.25f, .overtone = 0.15f, .detune = 2});
    return s.Finish("newrecord", kEffectPeak);
}

AudioClipPtr MakeRefresh() {
    Synth s(0.35f, false);
    s.Noise(0, 0.3f, 0.5f, 400, 5000, 4);
    s.Add({.start = 0.02f, .duration = 0.28f, .freq = 300, .freqEnd = 900, .amp = 0.35f, .attack = 0.03f, .decay = 6,
           .release = 0.08f});
    return s.Finish("refresh", kEffectPeak);
}

// A clear of several lines at once: a run up a major chord on top of the break sound, one
// step higher and one note longer for every line more.
AudioClipPtr MakeChime(int lines) {
    Synth s(0.7f, false);
    const int run[] = {C6, E6, G6, C7};
    const int notes = lines < 2 ? 2 : (lines > 4 ? 4 : lines);
    const int lift = 2 * (notes - 2);  // semitones
    for (int i = 0; i < notes; ++i)
        s.Add({.start = i * 0.05f, .duration = 0.45f, .freq = N(run[i] + lift), .amp = 0.3f, .attack = 0.002f,
               .decay = 7, .release = 0.1f, .overtone = 0.2f, .detune = 1.5f});
    return s.Finish("chime" + std::to_string(notes), kEffectPeak * 0.8f);
}
AudioClipPtr MakeChime2() { return MakeChime(2); }
AudioClipPtr MakeChime3() { return MakeChime(3); }
AudioClipPtr MakeChime4() { return MakeChime(4); }

// The last seconds of a countdown: a short, soft wooden knock.
AudioClipPtr MakeTick() {
    Synth s(0.08f, false);
    s.Add({.start = 0, .duration = 0.07f, .freq = 1200, .freqEnd = 900, .amp = 0.35f, .attack = 0.001f,
           .decay = 60});
    return s.Finish("tick", kEffectPeak * 0.5f);
}

// A bomb going off: a low thump under a burst of noise that falls away.
AudioClipPtr MakeBombBurst() {
    Synth s(0.9f, false);
    s.Add({.start = 0, .duration = 0.6f, .freq = 120, .freqEnd = 45, .amp = 0.9f, .attack = 0.002f, .decay = 6,
           .overtone = 0.4f});
    s.Noise(0, 0.7f, 0.6f, 5000, 300, 5);
    return s.Finish("bomb", kEffectPeak);
}

// A shape that does not fit: two soft low knocks, quieter than a drop.
AudioClipPtr MakeMisfit() {
    Synth s(0.2f, false);
    s.Add({.start = 0, .duration = 0.08f, .freq = 260, .freqEnd = 200, .amp = 0.3f, .attack = 0.002f, .decay = 40});
    s.Add({.start = 0.09f, .duration = 0.08f, .freq = 220, .freqEnd = 170, .amp = 0.25f, .attack = 0.002f,
           .decay = 40});
    return s.Finish("misfit", kEffectPeak * 0.45f);
}

constexpr float kMusicBar = 2.0f;
constexpr int kMusicBars = 4;
// A pad tone covers a bar and more: one is about a frame's spare time on a slow phone.
constexpr int kMusicTonesPerStep = 1;
// Samples converted to the clip's format per step once the tones are in (about a second's worth).
constexpr size_t kMusicSamplesPerStep = 48000;

// The music's tones, in the order they are rendered.
std::vector<Tone> MusicTones() {
    constexpr float kStep = kMusicBar / 8;
    constexpr float kOverlap = 0.5f;
    // Cmaj7, Am7, Fmaj7, G6: one bar each.
    const std::vector<std::vector<int>> chords = {
        {C4, E4, G4, B4}, {A4 - 12, C4, E4, G4}, {F4 - 12, A4 - 12, C4, E4}, {G4 - 12, B4 - 12, D4, E4}};
    std::vector<Tone> tones;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float t0 = bar * kMusicBar;
        // The pad swells in before the bar line and lets go after it; the loop wraps the tails.
        for (int note : chords[bar])
            tones.push_back({.start = t0 - kOverlap / 2, .duration = kMusicBar + kOverlap, .freq = N(note), .amp = 0.12f,
                             .attack = 0.6f, .decay = 0, .release = 0.7f});
        tones.push_back({.start = t0 - kOverlap / 2, .duration = kMusicBar + kOverlap, .freq = N(chords[bar][0] - 12),
                         .amp = 0.14f, .attack = 0.4f, .decay = 0, .release = 0.6f});
        // Arpeggio an octave up: up the chord and back.
        const int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i)
            tones.push_back({.start = t0 + i * kStep, .duration = 0.4f, .freq = N(chords[bar][order[i]] + 12),
                             .amp = 0.1f, .attack = 0.004f, .decay = 6, .release = 0.1f, .overtone = 0.1f});
    }
    return tones;
}

AudioClipPtr MakeMusic() {
    Synth s(kMusicBar * kMusicBars, true);
    for (const Tone& t : MusicTones()) s.Add(t);
    return s.Finish("music", kMusicPeak);
}

// The music made a few tones at a time (MakeMusicStep); never freed, like the other clips.
struct SteppedMusic {
    std::unique_ptr<Synth> synth;
    std::vector<Tone> tones;
    size_t next = 0;
    size_t scanned = 0;  // samples searched for the loudest
    float loudest = 0;
    std::shared_ptr<engine::AudioClip> converting;  // the clip while its samples are converted
    float scale = 0;
    size_t converted = 0;
    AudioClipPtr clip;
};
SteppedMusic& Stepped() {
    static auto* music = new SteppedMusic;
    return *music;
}

// Made once, possibly on the warm-up thread, and never freed (see AssetWarmup).
template <AudioClipPtr (*Make)()>
AudioClipPtr Once() {
    static const auto* clip = new AudioClipPtr(Make());
    return *clip;
}
}  // namespace

AudioClipPtr SoundFactory::Click() { return Once<MakeClick>(); }
AudioClipPtr SoundFactory::Pick() { return Once<MakePick>(); }
AudioClipPtr SoundFactory::Drop() { return Once<MakeDrop>(); }
AudioClipPtr SoundFactory::Break() { return Once<MakeBreak>(); }
AudioClipPtr SoundFactory::GameOver() { return Once<MakeGameOver>(); }
AudioClipPtr SoundFactory::GainScore() { return Once<MakeGainScore>(); }
AudioClipPtr SoundFactory::NewRecord() { return Once<MakeNewRecord>(); }
AudioClipPtr SoundFactory::Refresh() { return Once<MakeRefresh>(); }
AudioClipPtr SoundFactory::Chime(int lines) {
    if (lines >= 4) return Once<MakeChime4>();
    return lines == 3 ? Once<MakeChime3>() : Once<MakeChime2>();
}
AudioClipPtr SoundFactory::Tick() { return Once<MakeTick>(); }
AudioClipPtr SoundFactory::BombBurst() { return Once<MakeBombBurst>(); }
AudioClipPtr SoundFactory::Misfit() { return Once<MakeMisfit>(); }
AudioClipPtr SoundFactory::Music() {
    if (AudioClipPtr stepped = Stepped().clip) return stepped;
    return Once<MakeMusic>();
}

bool SoundFactory::MakeMusicStep() {
    SteppedMusic& m = Stepped();
    if (m.clip) return true;
    if (!m.synth) {
        m.tones = MusicTones();
        m.synth = std::make_unique<Synth>(kMusicBar * kMusicBars, true);
        return false;
    }
    for (int i = 0; i < kMusicTonesPerStep && m.next < m.tones.size(); ++i) m.synth->Add(m.tones[m.next++]);
    if (m.next < m.tones.size()) return false;
    // The conversion of the whole loop is too long for one step: it takes steps of its own.
    if (m.scanned < m.synth->size()) {
        m.loudest = std::max(m.loudest, m.synth->Loudest(m.scanned, m.scanned + kMusicSamplesPerStep));
        m.scanned += kMusicSamplesPerStep;
        return false;
    }
    if (!m.converting) {
        m.converting = m.synth->BeginFinish("music", kMusicPeak, m.loudest, &m.scale);
        return false;
    }
    m.synth->Convert(*m.converting, m.scale, m.converted, m.converted + kMusicSamplesPerStep);
    m.converted += kMusicSamplesPerStep;
    if (m.converted < m.synth->size()) return false;
    m.clip = std::move(m.converting);
    m.synth.reset();
    return true;
}

}  // namespace content
