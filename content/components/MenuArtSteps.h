#pragma once
// On the splash scene where the art is made stepwise (a page without threads): makes the main
// menu's art over the splash's frames, a few milliseconds a frame, and only then sets the main
// scene loading (it adds the splash's Head), so that the frame that builds the main scene finds
// the menu's art made and stays short.
#include "engine/core/Component.h"

namespace content {

class MenuArtSteps : public engine::Component {
public:
    void Update() override;

private:
    bool done_ = false;
};

}  // namespace content
