#pragma once
// A UI text label, drawn inside its object's rectangle.
#include <string>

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
};

}  // namespace engine
