/*
 * Turns pointer events into calls on component interfaces, with one entry in pointers_ for each
 * held pointer id. A Down hit-tests the point, walks up the parents to pick the press, click and
 * drag objects and stores them; later events of that pointer go to those stored objects. An entry
 * ends through Release or Cancel, which both take it out of the table before calling handlers.
 * Since handlers may change the scene or re-enter this class, objects are held as Ref and event
 * data is copied before it is delivered.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <vector>

#include "engine/world/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

bool Receives(const Component& c) { return c.enabled() && c.gameObject() && c.gameObject()->activeInHierarchy(); }

// The handler interfaces do not derive from Component, so a dynamic_cast is needed to find them. A
// disabled handler does not count, which lets the ancestry search go on to a parent.
template <class Handler>
bool HasHandler(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<Handler*>(c.get()) && Receives(*c)) return true;
    return false;
}

// The object itself first, then up its parents.
template <class Handler>
GameObject* FindHandlerInAncestry(GameObject* go) {
    for (; go; go = go->parent())
        if (HasHandler<Handler>(*go)) return go;
    return nullptr;
}

// Every receiving handler of the object. Taken as weak references first, so a handler that
// destroys or disables another is safe.
template <class Handler, class Fn>
void Deliver(GameObject* go, Fn&& fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        // Tested at call time, not when the list was made: an earlier handler may have destroyed
        // this one or switched it off.
        if (!c || !Receives(*c)) continue;
        fn(*dynamic_cast<Handler*>(c));
    }
}

bool IsSelfOrDescendant(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->parent())
        if (go == ancestor) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    EventSystem* found = nullptr;
    detail::ForEachActiveComponent([&](Component& c) {
        if (auto* es = dynamic_cast<EventSystem*>(&c); es && es->enabled()) {
            found = es;
            return false;
        }
        return true;
    });
    return found;
}

GameObject* EventSystem::RaycastUI(Vector2 screenPos) {
    const Vector3 world = Camera::MainScreenToWorldPoint(screenPos);
    GameObject* top = nullptr;
    // Scene order is draw order, so the last hit is the topmost.
    detail::ForEachActiveComponent([&](Component& c) {
        auto* graphic = dynamic_cast<Graphic*>(&c);
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget()) return true;
        GameObject* go = graphic->gameObject();
        if (go == top) return true;
        const Vector3 pos = go->worldPosition();
        const Vector3 scale = go->worldScale();
        const Vector2 size = go->rectSize();
        // The object's position is the centre of its rectangle. A mirrored object has a negative
        // scale, hence fabs: size 200 at scale -0.01 gives 1, where -1 would make the test below
        // fail everywhere.
        const float halfW = std::fabs(size.x * scale.x) / 2;
        const float halfH = std::fabs(size.y * scale.y) / 2;
        if (world.x >= pos.x - halfW && world.x <= pos.x + halfW && world.y >= pos.y - halfH && world.y <= pos.y + halfH)
            top = go;
        return true;
    });
    return top;
}

void EventSystem::Process(const PointerInput& e) {
    if (!isActiveAndEnabled()) return;

    if (e.phase == PointerPhase::Down) {
        // A press without a release of the same pointer (a lost touch): the old press is cancelled.
        if (pointers_.count(e.pointerId)) Cancel(e.pointerId, true);
        GameObject* hit = RaycastUI(e.position);
        PointerState& s = pointers_[e.pointerId];
        s.data = PointerEventData{};
        s.data.pointerId = e.pointerId;
        s.data.position = e.position;
        s.data.pressPosition = e.position;
        s.data.pointerPressRaycast = hit;
        s.pressedObject = hit;
        s.pressHandler = FindHandlerInAncestry<IPointerDownHandler>(hit);
        s.clickHandler = FindHandlerInAncestry<IPointerClickHandler>(hit);
        s.dragHandler = nullptr;
        // One object serves both drag interfaces, so a child with only IBeginDragHandler still
        // keeps the drag from its parents.
        for (GameObject* go = hit; go; go = go->parent())
            if (HasHandler<IBeginDragHandler>(*go) || HasHandler<IDragHandler>(*go)) {
                s.dragHandler = go;
                break;
            }
        const PointerEventData data = s.data;
        Deliver<IPointerDownHandler>(s.pressHandler.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }

    auto it = pointers_.find(e.pointerId);
    if (it == pointers_.end()) return;  // hover, or a press that went before the system woke
    PointerState& s = it->second;
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    s.data.pointerPressRaycast = s.pressedObject.get();

    if (e.phase == PointerPhase::Move) {
        if (!s.data.dragging) {
            // Exactly the threshold is not yet a drag. With 10, a press at (0, 0) moved to (6, 8)
            // has length 10 and stays a press; a next move to (6, 9) starts the drag with delta
            // (0, 1), as the earlier move already advanced the position.
            if (!s.dragHandler || (e.position - s.data.pressPosition).Length() <= static_cast<float>(pixelDragThreshold))
                return;
            s.data.dragging = true;
            const PointerEventData data = s.data;
            GameObject* target = s.dragHandler.get();
            Deliver<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        // Handlers above may have released this pointer (a disabled event system drops them).
        auto again = pointers_.find(e.pointerId);
        if (again == pointers_.end()) return;
        const PointerEventData data = again->second.data;
        Deliver<IDragHandler>(again->second.dragHandler.get(), [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }

    Release(e.pointerId, e.position, true);
}

void EventSystem::Release(int pointerId, Vector2 position, bool mayClick) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The state leaves the table before any handler runs, so a handler may press again.
    PointerState released = std::move(it->second);
    pointers_.erase(it);
    const PointerEventData data = released.data;
    Deliver<IPointerUpHandler>(released.pressHandler.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Read after the up handlers ran, so a click object they destroyed is null here. Dragging does
    // not rule out a click, and the release may land on a different child of the click object than
    // the press did.
    if (GameObject* clickObject = released.clickHandler.get(); clickObject && mayClick) {
        GameObject* over = RaycastUI(position);
        if (over && IsSelfOrDescendant(over, clickObject))
            Deliver<IPointerClickHandler>(clickObject, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        Deliver<IEndDragHandler>(released.dragHandler.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Cancel(int pointerId, bool releaseOtherwise) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerState cancelled = std::move(it->second);
    pointers_.erase(it);
    const PointerEventData data = cancelled.data;
    GameObject* pressed = cancelled.pressHandler.get();
    // The press object gets the cancel or the release, not both. If it is null, releaseOtherwise
    // still decides whether the end of drag follows, since Deliver ignores null.
    if (pressed && HasHandler<IPointerCancelHandler>(*pressed))
        Deliver<IPointerCancelHandler>(pressed, [&](IPointerCancelHandler& h) { h.OnPointerCancel(data); });
    else if (releaseOtherwise)
        Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    else
        return;
    if (data.dragging)
        Deliver<IEndDragHandler>(cancelled.dragHandler.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::CancelAll() {
    // Handlers may press or disable again; each pointer is taken out before its handlers run.
    while (!pointers_.empty()) Cancel(pointers_.begin()->first, false);
}

// A finger still down now has no entry left, so its later Move and Up are ignored until it presses
// again.
void EventSystem::OnDisable() { CancelAll(); }

}  // namespace engine
