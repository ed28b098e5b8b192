#pragma once
// Shows a mode's stored best score in a label each time it is enabled (the menu comes back after
// every game, whose game-over screen may have raised it).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "play/GameMode.h"

namespace content {

class StoredBestLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // set by the template
    game::GameMode mode = game::GameMode::CLASSIC;

    void OnEnable() override;
};

}  // namespace content
