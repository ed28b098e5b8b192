#pragma once
// Turns pointer input into UI events (frame step 1).
// A press goes to the first object with a press handler in the ancestry of the topmost
// touch-receiving graphic under the pointer (later in draw order = on top; only active, enabled
// graphics with raycastTarget). Once the pointer has moved farther than dragThreshold pixels from
// the press, begin-drag and then drag (in the same frame) go to the first drag handler in the
// pressed object's ancestry, and drag follows every later move. The release goes to the handler
// that got the press, wherever the pointer is; a click goes to the pressed click handler when the
// release is over the pressed object (or a descendant of it). Each pointer id is tracked on its
// own. While the event system is disabled nothing is delivered. Disabling it cancels the held
// presses: the cancel goes to the press handlers that take one (then the end of drag); other
// presses are forgotten. A press of a pointer that is still down ends the old press the same way,
// with the release for handlers that take no cancel; never a click.
#include <map>

#include "engine/core/Component.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    static EventSystem* current();  // the enabled one of the loaded scene, or null

    // Engine: frame step 1.
    void Process(const PointerInput& e);
    // Topmost touch-receiving object at a screen point, or null.
    static GameObject* RaycastUI(Vector2 screenPos);

    // Cancels every held press as disabling does (the application going to the background).
    void CancelAll();
    void OnDisable() override;

private:
    // Ends the pointer's press: release, then (when `mayClick`) click, then end of drag.
    void Release(int pointerId, Vector2 position, bool mayClick);
    // Cancels the pointer's press; a press handler without a cancel handler gets the release
    // when `releaseOtherwise` is set, and nothing (nor the end of drag) otherwise.
    void Cancel(int pointerId, bool releaseOtherwise);

    struct PointerState {
        PointerEventData data;
        Ref<GameObject> pressHandler, dragHandler, clickHandler, pressedObject;
    };
    std::map<int, PointerState> pointers_;
};

}  // namespace engine
