#pragma once
// Pointer event data and the handler interfaces a component implements to receive them.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // screen pixels, origin top-left
    Vector2 pressPosition;  // where the press happened
    Vector2 delta;          // movement since the last event of this pointer
    // Topmost touch-receiving object under the pointer at the press.
    GameObject* pointerPressRaycast = nullptr;
    bool dragging = false;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(const PointerEventData&) = 0; };
// A press that ends without a release: the event system was disabled, or the pointer was lost
// (pressed again without a release). A handler that implements it gets it instead of the release.
struct IPointerCancelHandler { virtual ~IPointerCancelHandler() = default; virtual void OnPointerCancel(const PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(const PointerEventData&) = 0; };

}  // namespace engine
