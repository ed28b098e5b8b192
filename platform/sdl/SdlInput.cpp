/*
 * Translates SDL events into calls on the engine's input queue, keeping just enough state to pair
 * each pointer's Down with one Up. Handle maps positions through the viewport passed with the
 * event, then updates the mouse flag or finger map that decides whether later moves and releases
 * count. ReleaseAll ends whatever that state still holds.
 */
#include "platform/sdl/SdlInput.h"

namespace sdl {

using engine::PointerPhase;

// Tries 0, 1, 2... against the held fingers. With 0 and 2 down it returns 1; n fingers occupy at
// most n indices, so the search ends by n.
int SdlInput::FreeFingerIndex() const {
    for (int i = 0;; ++i) {
        bool used = false;
        for (auto& [id, f] : fingers_) used = used || f.index == i;
        if (!used) return i;
    }
}

void SdlInput::Key(SDL_Keycode key, bool down) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) queue_.SetKey(engine::KeyCode::Escape, down);
    else if (key == SDLK_F3) queue_.SetKey(engine::KeyCode::F3, down);
}

bool SdlInput::Handle(const SDL_Event& e, const Viewport& v) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Ignored mouse events still return true: they are input, just not for the game.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vector2 p = v.FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (down == mouseDown_) return true;  // a release after a press we never saw
            mouseDown_ = down;
            mouseLast_ = p;
            queue_.PushPointer({kMousePointer, down ? PointerPhase::Down : PointerPhase::Up, p});
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Hovering is no pointer event: the game only follows a pressed pointer.
            if (!mouseDown_) return true;
            mouseLast_ = v.FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            queue_.PushPointer({kMousePointer, PointerPhase::Move, mouseLast_});
            return true;
        }
        case SDL_FINGERDOWN: {
            // A second down for a held finger would replace its index, leaving the first pointer
            // without an Up.
            if (fingers_.count(e.tfinger.fingerId)) return true;
            // The index is picked before the map gains this finger, so the new entry cannot count
            // as used.
            const Finger f{FreeFingerIndex(), v.FromNormalized(e.tfinger.x, e.tfinger.y)};
            fingers_[e.tfinger.fingerId] = f;
            queue_.PushPointer({f.index, PointerPhase::Down, f.last});
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // Also drops what a finger still touching sends after ReleaseAll, so it gets no second
            // Up.
            if (it == fingers_.end()) return true;
            it->second.last = v.FromNormalized(e.tfinger.x, e.tfinger.y);
            const bool up = e.type == SDL_FINGERUP;
            queue_.PushPointer({it->second.index, up ? PointerPhase::Up : PointerPhase::Move, it->second.last});
            if (up) fingers_.erase(it);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            Key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return true;
        default:
            return false;
    }
}

// Uses the last known positions, as no event supplies one here. Clearing the state makes a
// repeated call push no further pointer Ups.
void SdlInput::ReleaseAll() {
    if (mouseDown_) queue_.PushPointer({kMousePointer, PointerPhase::Up, mouseLast_});
    mouseDown_ = false;
    for (auto& [id, f] : fingers_) queue_.PushPointer({f.index, PointerPhase::Up, f.last});
    fingers_.clear();
    queue_.SetKey(engine::KeyCode::Escape, false);
    queue_.SetKey(engine::KeyCode::F3, false);
}

}  // namespace sdl
