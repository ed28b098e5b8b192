#pragma once
// Immediate-mode drawing from OnGUI: labels in screen rectangles, drawn over the scene and
// collected per frame (the headless backend keeps them for tests).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

struct GUIStyle {
    TextAlign alignment = TextAlign::UpperLeft;
    int fontSize = 14;
    Color textColor{1, 1, 1, 1};
};

struct GUILabel {
    Rect rect;  // screen pixels, origin top-left
    std::string text;
    GUIStyle style;
};

struct GUI {
    static void Label(Rect rect, const std::string& text, const GUIStyle& style);
    // Engine / backends: the labels of the current frame (cleared at the start of each render).
    static const std::vector<GUILabel>& labels();
    static void BeginFrame();
};

}  // namespace engine
