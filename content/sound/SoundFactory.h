#pragma once
// The game's sounds, synthesised on first use and kept: eight short effects and a calm music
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
    // Eight seconds that loop without a seam: soft pads under a slow arpeggio.
    static engine::AudioClipPtr Music();
};

}  // namespace content
