#pragma once
// Diagnostic overlay: the smoothed frame time, the frame rate and the worst frame rate of the
// last 15 s, in the top-left corner of the screen.
#include <string>

#include "frame/Prelude.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/GUI.h"

namespace game {

class FrameChecker : public Component {
public:
    static constexpr float SMOOTHING = 0.1f;         // share of each new frame in deltaTime
    static constexpr float WORST_RESET_TIME = 15.0f;
    static constexpr float WORST_FPS_START = 100.0f;

    float deltaTime = 0;  // smoothed frame time, seconds
    GUIStyle style;
    Rect rect;
    int size = 2;  // font size in percent of the screen height
    float msec = 0;
    float fps = 0;
    float worstFps = WORST_FPS_START;
    std::string text;

    void Awake() override;
    // worstReset runs while the overlay is shown; hiding it stops the sequence, showing restarts it.
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;

    Task worstReset();
};

}  // namespace game
