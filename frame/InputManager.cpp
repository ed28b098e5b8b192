/*
 * Locks and unlocks touch through SetTouch, which keeps the flag and the event system in step. A
 * timed lock is ended by a coroutine whose handle is kept so that a newer lock can cancel it.
 * Update separately adds up the locked time, and WatchTouch forces touch back on once that passes
 * the limit.
 */
#include "frame/InputManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace game {

void InputManager::Awake() {
    Singleton<InputManager>::Awake();
    // A duplicate stops here: isTouchAvailable is static, so resetting it would undo a lock taken
    // through the live manager.
    if (instance.get() != this) return;
    touchDisableTime = 0;
    SetTouch(true);
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    // Saved first, because SetTouch(false) below overwrites the flag being reported.
    const bool result = isTouchAvailable;
    if (result && disableOnAvailable) {
        SetTouch(false);
        RestartEnableTouch(delay);
    }
    return result;
}

void InputManager::DisableTouch() {
    // A re-enable still pending from a timed lock would otherwise end this open-ended one early.
    CancelEnableTouch();
    SetTouch(false);
}

void InputManager::EnableTouch() { SetTouch(true); }

void InputManager::DisableTouchForDelay(float delay) {
    SetTouch(false);
    RestartEnableTouch(delay);
}

Task InputManager::EnbaleTouchAfterDelay(float delay) {
    co_await WaitForSeconds(delay);
    // Drops the handle of this coroutine, which is about to finish, so a later cancel has nothing
    // stale to stop.
    enableTouchRoutine = {};
    EnableTouch();
}

void InputManager::Update() {
    if (Input::GetKey(KeyCode::Escape)) OnBackButtonPressedEvent.Raise();

    if (isTouchAvailable) {
        touchDisableTime = 0;
        if (watchdogDue_) {
            watchdogDue_ = false;
            CancelInvoke(&InputManager::WatchTouch);
        }
        return;
    }
    touchDisableTime += Time::deltaTime();
    WatchTouch();
}

void InputManager::WatchTouch() {
    watchdogDue_ = false;
    if (isTouchAvailable) return;
    if (touchDisableTime > TOUCH_WATCHDOG_TIME) {
        Debug::LogError(TOUCH_WATCHDOG_ERROR);
        EnableTouch();
        CancelInvoke(&InputManager::WatchTouch);
        return;
    }
    // A loop that sleeps while nothing is due must wake when the count runs out. Until the
    // count has passed the limit the call comes back, a frame later at most.
    watchdogDue_ = true;
    // After 10 counted seconds the call is set 20 seconds ahead; one already pending is kept, so
    // locked frames do not pile up calls.
    if (!IsInvoking(&InputManager::WatchTouch)) Invoke(&InputManager::WatchTouch, TOUCH_WATCHDOG_TIME - touchDisableTime);
}

void InputManager::SetTouch(bool available) {
    isTouchAvailable = available;
    if (EventSystem* es = eventSystem.get()) es->SetEnabled(available);
}

void InputManager::RestartEnableTouch(float delay) {
    CancelEnableTouch();
    enableTouchRoutine = StartCoroutine(EnbaleTouchAfterDelay(delay));
}

void InputManager::CancelEnableTouch() {
    if (enableTouchRoutine) StopCoroutine(enableTouchRoutine);
    enableTouchRoutine = {};
}

}  // namespace game
