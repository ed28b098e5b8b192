#pragma once
// The list of mode descriptors the mode menu reads; filled in the scene.
#include <vector>

#include "frame/GameModesInfo.h"
#include "frame/Singleton.h"

namespace game {

class GameInfo : public Singleton<GameInfo> {
public:
    std::vector<GameModesInfo> gameModesInfo;

    void Start() override;
};

}  // namespace game
