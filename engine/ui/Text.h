#pragma once
// A UI text label, drawn inside its object's rectangle.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, MiddleRight, LowerCenter };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (text_ == t) return;
        text_ = std::move(t);
        Redraw::Mark();
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { Assign(fontSize_, s); }
    TextAlign alignment() const { return alignment_; }
    void SetAlignment(TextAlign a) { Assign(alignment_, a); }
    bool bold() const { return bold_; }
    void SetBold(bool b) { Assign(bold_, b); }
    // A rim of `width` canvas units around the glyphs (none at width 0), so a label reads on any
    // background. Drawn with the outline colour's alpha times the label's, so it fades with it.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        Assign(outlineColor_, color);
        Assign(outlineWidth_, width);
    }
    // A line wider than the rectangle is drawn smaller until it fits (a score as it grows),
    // rather than running over what lies beside it.
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool on) { Assign(shrinkToFit_, on); }

private:
    template <class V>
    static void Assign(V& field, V value) {
        if (field == value) return;
        field = value;
        Redraw::Mark();
    }
    std::string text_;
    int fontSize_ = 32;
    TextAlign alignment_ = TextAlign::MiddleCenter;
    bool bold_ = false;
    Color outlineColor_{};
    float outlineWidth_ = 0;
    bool shrinkToFit_ = false;
};

}  // namespace engine
