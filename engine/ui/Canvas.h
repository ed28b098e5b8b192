#pragma once
// The UI canvas: the root of the screens. Its rectangle in canvas units comes from the scaler:
// scaleFactor = (screenW / refW)^(1 - match) * (screenH / refH)^match (match 0 = follow width,
// 1 = follow height); canvas size = screen size / scaleFactor. The canvas object is laid out in
// world space so that its height spans the camera's view: world units per canvas unit =
// (2 * camera orthographic size) / canvas height (0.01 at the reference height of 1280).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 1.0f;

    float scaleFactor() const;      // screen pixels per canvas unit
    Vector2 canvasSize() const;     // in canvas units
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
