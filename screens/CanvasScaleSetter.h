#pragma once
// On the UI canvas: very tall screens scale the UI with the screen width instead. The choice is
// made again whenever the screen's size or its safe area changes (a resized window, a rotation,
// split screen).
#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "frame/Prelude.h"

namespace game {

class CanvasScaleSetter : public Component {
public:
    // Screens taller than this (height / width) follow the width.
    static constexpr float TALL_SCREEN_ASPECT = 1.86f;
    static constexpr float MATCH_WIDTH = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Choose();

    float sceneMatch = 1.0f;  // the scene's own setting, for screens that are not tall
    int screenWidth = 0, screenHeight = 0;
    SafeAreaInsets insets;
};

}  // namespace game
