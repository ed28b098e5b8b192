/*
 * Buffers pointer and key input between frames and gives game code a stable view of it during a
 * frame. SetKey changes the live state, BeginFrame latches it, and GetKey and GetKeyDown read only
 * the latched copy. The Input facade answers false while no engine exists.
 */
#include "engine/ui/Input.h"

#include "engine/core/EngineImpl.h"
#include "engine/core/Redraw.h"

namespace engine {

namespace {
constexpr int kKeys = 2;
int Index(KeyCode k) {
    const int i = static_cast<int>(k);
    return (i >= 0 && i < kKeys) ? i : -1;
}
}  // namespace

void InputQueue::PushPointer(PointerInput e) {
    pending_.push_back(e);
    Redraw::Mark();
}

bool InputQueue::busy() const {
    if (!pending_.empty()) return true;
    // frameHeld_ counts too: after a quick tap it stays set until another BeginFrame clears it.
    for (int i = 0; i < kKeys; ++i)
        if (held_[i] || pressed_[i] || frameHeld_[i]) return true;
    return false;
}

void InputQueue::SetKey(KeyCode k, bool down) {
    const int i = Index(k);
    if (i < 0) return;
    if (held_[i] != down) Redraw::Mark();
    // Only a change from up to down counts, so key repeats while held add no further key-downs.
    if (down && !held_[i]) pressed_[i] = true;
    held_[i] = down;
}

void InputQueue::BeginFrame() {
    for (int i = 0; i < kKeys; ++i) {
        prevFrameHeld_[i] = frameHeld_[i];
        downThisFrame_[i] = pressed_[i];
        pressed_[i] = false;
        // A tap released before the latch has held_ false but still reads as held for this one
        // frame.
        frameHeld_[i] = held_[i] || downThisFrame_[i];
    }
}

std::vector<PointerInput> InputQueue::TakePointerEvents() {
    std::vector<PointerInput> taken = std::move(pending_);
    pending_.clear();
    pointerDownThisFrame_ = false;
    for (const PointerInput& e : taken) pointerDownThisFrame_ = pointerDownThisFrame_ || e.phase == PointerPhase::Down;
    return taken;
}

bool InputQueue::GetKey(KeyCode k) const {
    const int i = Index(k);
    return i >= 0 && frameHeld_[i];
}

bool InputQueue::GetKeyDown(KeyCode k) const {
    const int i = Index(k);
    return i >= 0 && downThisFrame_[i];
}

bool Input::GetKey(KeyCode k) { return Engine::Exists() && Engine::Get().input().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return Engine::Exists() && Engine::Get().input().GetKeyDown(k); }
bool Input::AnyPointerDown() { return Engine::Exists() && Engine::Get().input().PointerDownThisFrame(); }

}  // namespace engine
