#pragma once
// The button icons and the crown, drawn in white on transparent so an Image's colour tints them.
// The set is made on first use and kept.
#include "engine/ui/Sprite.h"

namespace content {

enum class Icon {
    Pause, Home, Theme, Refresh, Undo, SoundOn, SoundOff, VibrationOn, VibrationOff,
    Play, Close, Replay, Share, Star, Market, Crown, Coin, Tutorial, Modes, MusicOn, MusicOff, Tip,
    Check, Clock, Bomb, LevelUp,
};
inline constexpr int kIconCount = static_cast<int>(Icon::LevelUp) + 1;

class Icons {
public:
    static constexpr int kPixels = 96;
    static engine::SpritePtr Get(Icon icon);
};

}  // namespace content
