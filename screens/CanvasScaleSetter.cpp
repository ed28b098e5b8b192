/*
 * Switches the canvas between the scene's own match value and matching by width, depending on the
 * screen's aspect. Start records the scene's value, the screen size and the insets; Update
 * compares size and insets with the current ones and, on a change, has GameController measure the
 * screen again before Choose reads screenAspect.
 */
#include "screens/CanvasScaleSetter.h"

#include "engine/services/Application.h"
#include "engine/ui/Canvas.h"

#include "frame/GameController.h"

namespace game {

void CanvasScaleSetter::Start() {
    if (Canvas* canvas = GetComponent<Canvas>()) sceneMatch = canvas->matchWidthOrHeight;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    insets = Screen::safeAreaInsets();
    Choose();
}

void CanvasScaleSetter::Update() {
    const SafeAreaInsets now = Screen::safeAreaInsets();
    const bool sameInsets = now.left == insets.left && now.top == insets.top && now.right == insets.right &&
                            now.bottom == insets.bottom;
    if (Screen::width() == screenWidth && Screen::height() == screenHeight && sameInsets) return;
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    insets = now;
    GameController::Instance()->MeasureScreen();
    Choose();
}

void CanvasScaleSetter::Choose() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    // A 1080 by 2400 screen has an aspect of 2.22 and follows the width; 1080 by 1920 gives 1.78
    // and keeps sceneMatch.
    const bool tall = GameController::Instance()->screenAspect > TALL_SCREEN_ASPECT;
    canvas->matchWidthOrHeight = tall ? MATCH_WIDTH : sceneMatch;
    // The canvas laid itself out before this frame's updates; the new match is drawn at once.
    canvas->Layout();
}

}  // namespace game
