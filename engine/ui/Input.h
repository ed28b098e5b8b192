#pragma once
// Pointer and key input. Backends push raw events into the queue; frame step 1 hands pointer
// events to the EventSystem and latches key states for the frame.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, F3 };
enum class PointerPhase { Down, Move, Up };

struct PointerInput {
    int pointerId;        // mouse = -1, touches = finger index
    PointerPhase phase;
    Vector2 position;     // screen pixels, origin top-left, y down
};

class InputQueue {
public:
    // Input marks the picture changed (see Redraw): what it does shows in the next frame.
    void PushPointer(PointerInput e);
    void SetKey(KeyCode k, bool down);
    // Engine: takes the events of this frame.
    // Events waiting for the next frame, or a key held (games poll held keys every frame).
    bool busy() const;
    std::vector<PointerInput> TakePointerEvents();
    bool PointerDownThisFrame() const { return pointerDownThisFrame_; }
    void BeginFrame();  // latches key states
    bool GetKey(KeyCode k) const;
    bool GetKeyDown(KeyCode k) const;

private:
    std::vector<PointerInput> pending_;
    bool pointerDownThisFrame_ = false;
    bool held_[2] = {false, false};
    bool frameHeld_[2] = {false, false};
    bool prevFrameHeld_[2] = {false, false};
    // A press since the last BeginFrame, so that a press and release within one frame still
    // counts as a key-down.
    bool pressed_[2] = {false, false};
    bool downThisFrame_[2] = {false, false};
};

// Facade for game code.
struct Input {
    static bool GetKey(KeyCode k);      // held during this frame
    static bool GetKeyDown(KeyCode k);  // went down in this frame
    // A pointer went down in this frame, anywhere, whether or not the event system took it (a
    // touch gate may have it disabled).
    static bool AnyPointerDown();
};

}  // namespace engine
