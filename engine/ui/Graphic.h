#pragma once
// Base of everything drawn in the UI: a colour (tint and alpha) and whether it receives touches.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Redraw.h"

namespace engine {

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) {
        if (color_ == c) return;
        color_ = c;
        Redraw::Mark();
    }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) {
        Color c = color_;
        c.a = a;
        SetColor(c);
    }
    // Whether this graphic is a target of pointer hit tests.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

private:
    Color color_{};
    bool raycastTarget_ = false;
};

}  // namespace engine
