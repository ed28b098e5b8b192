/*
 * Collects labels in one function-local list that Label appends to, labels() exposes by reference
 * and BeginFrame empties for the next frame.
 */
#include "engine/ui/GUI.h"

namespace engine {
namespace {
std::vector<GUILabel>& FrameLabels() {
    static std::vector<GUILabel> labels;
    return labels;
}
}  // namespace

void GUI::Label(Rect rect, const std::string& text, const GUIStyle& style) {
    FrameLabels().push_back({rect, text, style});
}

const std::vector<GUILabel>& GUI::labels() { return FrameLabels(); }

void GUI::BeginFrame() { FrameLabels().clear(); }

}  // namespace engine
