#include "screens/CanvasScaleSetter.h"

#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"

#include "frame/GameController.h"

namespace game {

void CanvasScaleSetter::Start() {
    if (Canvas* canvas = GetComponent<Canvas>()) sceneMatch = canvas->matchWidthOrHeight;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    Choose();
}

void CanvasScaleSetter::Update() {
    if (Screen::width() == screenWidth && Screen::height() == screenHeight) return;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    GameController::Instance()->MeasureScreen();
    Choose();
}

void CanvasScaleSetter::Choose() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const bool tall = GameController::Instance()->screenAspect > TALL_SCREEN_ASPECT;
    canvas->matchWidthOrHeight = tall ? MATCH_WIDTH : sceneMatch;
    // The canvas laid itself out before this frame's updates; the new match is drawn at once.
    canvas->Layout();
}

}  // namespace game
