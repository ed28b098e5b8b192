#pragma once
// The main scene "MainScene": camera, UI canvas with its screens, event system and the managers
// that live for the whole run.
//
// The canvas holds the backdrop, then the screens layer (every screen and each play screen lives
// there, so GameController::UICanvas points at it), then the fade image: screens brought to the
// front inside the layer can never rise above the fade.
#include "engine/core/Scene.h"

namespace content {

class MainSceneBuilder {
public:
    static constexpr const char* kName = "MainScene";
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kScreensName = "Screens";
    static constexpr const char* kFadeName = "FadeImage";
    static constexpr const char* kSaveFailureToastName = "SaveFailureToast";

    static void Build(engine::Scene& scene);
};

}  // namespace content
