#pragma once
// A mode name carried by a scene object; nothing reads it.
#include <string>

#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace game {

class GameModeData : public Component {
public:
    std::string GameModeName;
};

}  // namespace game
