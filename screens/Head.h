#pragma once
// The splash scene's only job: load the main scene in the background.
#include "engine/core/Component.h"
#include "engine/flow/Coroutine.h"
#include "frame/Prelude.h"

namespace game {

class Head : public Component {
public:
    static constexpr const char* MAIN_SCENE_NAME = "MainScene";
    // How often the load is looked at.
    static constexpr float LOAD_POLL_INTERVAL = 0.5f;

    // Schedules StartLoading on the first frame.
    void Start() override;
    void StartLoading();
    // Ends once the load reports done; the loaded scene then replaces the splash scene.
    Task LoadMainScene();
};

}  // namespace game
