#pragma once
// The play screen template "Prefabs/GamePlay": board, shape containers, score bar, tool bar and a
// banner zone kept clear at the bottom. Its components are created in the order their starts must
// run: the board generator (with the saved-game reader), then GamePlay on the root, then the
// spawner, the score manager and the button bar.
#include "engine/core/Template.h"

namespace content {

class GamePlayTemplate {
public:
    static constexpr const char* kPath = "Prefabs/GamePlay";
    // Object names tests and tools look for.
    static constexpr const char* kBoardName = "Board";
    static constexpr const char* kBoardFrameName = "BoardFrame";  // a child of the board
    static constexpr const char* kBoardContentName = "BoardContent";
    static constexpr const char* kContainerPrefix = "ShapeContainer-";
    static constexpr const char* kBannerZoneName = "BannerZone";
    static constexpr const char* kEffectPanelName = "EffectPanel";

    // Registers the template on first use.
    static const engine::Template* Get();
};

}  // namespace content
