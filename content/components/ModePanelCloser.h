#pragma once
// The mode panel is opened from the main menu and belongs to it: when the menu is hidden because a
// game starts (the first game starts by itself, even while the panel is open), an open panel is
// closed with it instead of staying behind the play screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/Prelude.h"

namespace content {

class ModePanelCloser : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

    void OnDisable() override;
};

}  // namespace content
