#pragma once
// One entry of the mode menu, filled in the scene.
#include <cstdint>
#include <string>

#include "play/GameMode.h"

namespace game {

struct GameModesInfo {
    std::string modeName;
    GameMode gameMode = GameMode::CLASSIC;
    int modeIndex = 0;
    bool isActive = false;
};

}  // namespace game
