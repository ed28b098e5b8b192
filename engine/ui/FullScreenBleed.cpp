/*
 * Sizes and centres its object from the parent canvas's screen measurements, doing nothing without
 * such a parent.
 */
#include "engine/ui/FullScreenBleed.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void FullScreenBleed::Fit() {
    GameObject* go = gameObject();
    const Canvas* canvas = go && go->parent() ? go->parent()->GetComponent<Canvas>() : nullptr;
    if (!canvas) return;
    const Vector2 screen = canvas->screenSizeInUnits();
    const Vector2 safe = canvas->canvasSize();
    const Vector2 centre = canvas->screenCentreInUnits();
    go->SetStretch(true);
    // Only the excess is set: screen 720 x 1400 over safe 720 x 1280 gives (0, 120).
    go->SetSize({screen.x - safe.x, screen.y - safe.y});
    go->SetLocalPosition({centre.x, centre.y, go->localPosition().z});
}

}  // namespace engine
