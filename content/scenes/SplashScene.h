#pragma once
// The splash scene "Splash": one object whose Head loads the main scene (where the art is made
// stepwise, once MenuArtSteps has made the main menu's art).
#include "engine/core/Scene.h"

namespace content {

class SplashScene {
public:
    static constexpr const char* kName = "Splash";
    static void Build(engine::Scene& scene);
};

}  // namespace content
