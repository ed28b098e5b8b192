#pragma once
// Orthographic 2D camera centred at its object's world position. World units are those of the
// canvas layout (see Canvas.h): 100 canvas units are one world unit at the reference height.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 6.4f;
    float orthographicSize = kDefaultOrthographicSize;  // half the view height in world units

    // Screen pixels (origin top-left, y down) to world (y up); z of the result is 0.
    Vector3 ScreenToWorldPoint(Vector2 screenPos) const;
    Vector2 WorldToScreenPoint(Vector3 worldPos) const;

    // The first camera of the loaded scene. Cameras register while live, so the usual scene with
    // one camera needs no search.
    static Camera* main();
    // Through the main camera; without one, through a default camera at the origin.
    static Vector3 MainScreenToWorldPoint(Vector2 screenPos);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
