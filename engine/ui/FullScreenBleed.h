#pragma once
// On a stretched child of the canvas (a backdrop, a fade): reaches past the canvas's safe area to
// the whole screen, under the insets, so that the notch bands show the backdrop, not a gap. Its
// object must draw nothing the player needs to see or touch.
#include "engine/core/Component.h"

namespace engine {

class FullScreenBleed : public Component {
public:
    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    // The canvas may change size in any frame (a rotation, new insets).
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace engine
