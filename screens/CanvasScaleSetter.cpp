#include "engine/ui/Canvas.h"
#include "screens/CanvasScaleSetter.h"

#include "frame/GameController.h"

namespace game {

void CanvasScaleSetter::Start() {
    if (GameController::Instance()->screenAspect <= TALL_SCREEN_ASPECT) return;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->matchWidthOrHeight = MATCH_WIDTH;
}

}  // namespace game
