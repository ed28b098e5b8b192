#pragma once
// On the UI canvas: very tall screens scale the UI with the screen width instead.
#include "engine/core/Component.h"
#include "frame/Prelude.h"

namespace game {

class CanvasScaleSetter : public Component {
public:
    // Screens taller than this (height / width) follow the width.
    static constexpr float TALL_SCREEN_ASPECT = 1.86f;
    static constexpr float MATCH_WIDTH = 0.0f;

    void Start() override;
};

}  // namespace game
