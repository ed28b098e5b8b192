#pragma once
// The UI canvas: the root of the screens. It covers the screen's safe area (the whole screen less
// the platform's insets, Screen::safeAreaInsets) and its rectangle in canvas units comes from the
// scaler: scaleFactor = (safeW / refW)^(1 - match) * (safeH / refH)^match (match 0 = follow
// width, 1 = follow height); canvas size = safe size / scaleFactor. The canvas object is laid out
// in world space over the safe area at the camera's scale: world units per canvas unit =
// scaleFactor * (2 * camera orthographic size) / screen height (0.01 at the reference height of
// 1280 without insets).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 1.0f;

    float scaleFactor() const;      // screen pixels per canvas unit
    Vector2 canvasSize() const;     // in canvas units
    // The whole screen in canvas units, and where its centre lies from the canvas's centre: what
    // a backdrop needs to reach under the insets.
    Vector2 screenSizeInUnits() const;
    Vector2 screenCentreInUnits() const;
    // Applies size, scale and position to the canvas object; the engine calls it every frame
    // before Update, so a changed match or screen size takes effect at once.
    void Layout();

    // Conversions between canvas units (origin at the canvas centre, y up) and screen pixels
    // (origin top-left, y down).
    Vector2 CanvasToScreen(Vector2 canvasPos) const;
    Vector2 ScreenToCanvas(Vector2 screenPos) const;

    // The first canvas of the loaded scene; registered while live, like Camera::main.
    static Canvas* main();

    void Awake() override { Layout(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
