/*
 * Shows frame statistics. Update folds each frame's time into a moving average, and OnGUI turns
 * that into milliseconds and a rate, lowers worstFps if needed and draws the label in the style
 * Awake prepared.
 */
#include "effects/FrameChecker.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/flow/Coroutine.h"
#include "engine/services/Application.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace game {

void FrameChecker::Awake() {
    size = 2;
    // The cast cuts the fraction: a height of 1080 with size 2 gives 21.6, so 21.
    const int fontSize = static_cast<int>(Screen::height() * size * 0.01f);
    rect = Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(fontSize)};
    style.alignment = TextAlign::UpperLeft;
    style.fontSize = fontSize;
    style.textColor = Color{0, 1, 1, 1};
}

void FrameChecker::OnEnable() {
    StartCoroutine(worstReset());
}

void FrameChecker::Update() {
    deltaTime += (Time::deltaTime() - deltaTime) * SMOOTHING;
}

void FrameChecker::OnGUI() {
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    if (fps < worstFps) worstFps = fps;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.1fms(%.1fFPS) [worst:%.1fFPS]", msec, fps, worstFps);
    text = buffer;
    GUI::Label(rect, text, style);
}

Task FrameChecker::worstReset() {
    for (;;) {
        co_await WaitForSeconds(WORST_RESET_TIME);
        // Also the highest value worstFps can show, since OnGUI only lowers it.
        worstFps = WORST_FPS_START;
    }
}

}  // namespace game
