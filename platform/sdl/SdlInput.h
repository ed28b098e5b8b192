#pragma once
// Turns SDL input events into engine input: the mouse is pointer -1 (left button), each touch
// finger its own pointer numbered by finger index (the lowest index free when it went down);
// mouse events SDL makes up from touches are ignored. Escape and the Android back key are
// KeyCode::Escape, F3 is KeyCode::F3.
#include <SDL_events.h>

#include <map>

#include "engine/ui/Input.h"
#include "platform/sdl/Viewport.h"

namespace sdl {

class SdlInput {
public:
    static constexpr int kMousePointer = -1;

    explicit SdlInput(engine::InputQueue& queue) : queue_(queue) {}

    // True when the event was input (consumed).
    bool Handle(const SDL_Event& e, const Viewport& viewport);
    // Releases held pointers and keys (the window lost the game: minimised, closed).
    void ReleaseAll();

    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        int index;
        engine::Vector2 last;
    };
    int FreeFingerIndex() const;
    void Key(SDL_Keycode key, bool down);

    engine::InputQueue& queue_;
    std::map<SDL_FingerID, Finger> fingers_;
    bool mouseDown_ = false;
    engine::Vector2 mouseLast_{};
};

}  // namespace sdl
