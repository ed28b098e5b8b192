#pragma once
// The game's sounds, synthesised on first use and kept: short effects and a calm music
// loop. Mono 16-bit PCM at the synthesiser's rate (Synth::SampleRate); every clip peaks below
// full scale.
#include "engine/services/Audio.h"

namespace content {

class SoundFactory {
public:
    static engine::AudioClipPtr Click();
    static engine::AudioClipPtr Pick();
    static engine::AudioClipPtr Drop();
    static engine::AudioClipPtr Break();
    static engine::AudioClipPtr GameOver();
    static engine::AudioClipPtr GainScore();
    static engine::AudioClipPtr NewRecord();
    static engine::AudioClipPtr Refresh();
    // Over the break sound of a clear of `lines` lines at once (2, 3, 4 or more): higher and
    // fuller with every line.
    static engine::AudioClipPtr Chime(int lines);
    // One second of a countdown's last seconds.
    static engine::AudioClipPtr Tick();
    static engine::AudioClipPtr BombBurst();
    // A held shape let go where it does not fit: a soft low knock under its slide home.
    static engine::AudioClipPtr Misfit();
    // Eight seconds that loop without a seam: soft pads under a slow arpeggio.
    static engine::AudioClipPtr Music();
    // For a platform without threads: makes the music a few tones per call, so that no frame
    // carries all of it (it is by far the longest sound to make). True once it is made; Music()
    // then returns it at once. Main thread only.
    static bool MakeMusicStep();
};

}  // namespace content
