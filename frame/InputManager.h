#pragma once
// The global touch gate. Every button asks canInput before acting; an accepted press locks all UI
// input (the flag and the event system together) for the press's delay, so a second tap cannot
// start a second action while the first runs. A watchdog restores touch after a long lock.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/EventSystem.h"
#include "frame/Singleton.h"

namespace game {

class InputManager : public Singleton<InputManager> {
public:
    // The lock every button and the back key ask for.
    static constexpr float BUTTON_INPUT_DELAY = 0.25f;
    // Touch locked longer than this without a break is taken for a lost re-enable.
    static constexpr float TOUCH_WATCHDOG_TIME = 30.0f;
    static constexpr const char* TOUCH_WATCHDOG_ERROR = "Touch Error! : Force Touch Activation.";

    // Raised every frame the back key is held, without the touch gate.
    static inline engine::Event<> OnBackButtonPressedEvent;
    // True while UI touches are accepted; changes together with eventSystem's enabled state.
    static inline bool isTouchAvailable = true;

    // One-pointer latch of the play surface (set and cleared by the placement rules).
    bool isTouching = false;
    Ref<EventSystem> eventSystem;  // set in the scene
    float touchDisableTime = 0;

    // Returns whether touch was available; when it was and disableOnAvailable is set, locks touch
    // for `delay` seconds.
    bool canInput(float delay, bool disableOnAvailable);
    // The gate every button handler passes first: canInput with the button delay, locking.
    static bool ButtonGate() { return Instance()->canInput(BUTTON_INPUT_DELAY, true); }
    // Locks until EnableTouch (cancels a pending re-enable).
    void DisableTouch();
    void EnableTouch();
    void DisableTouchForDelay(float delay);
    // At most one runs: every start cancels the running one.
    Task EnbaleTouchAfterDelay(float delay);

    // Besides registering, a new scene's manager starts with touch available, so a lock left by
    // an earlier scene cannot outlive it.
    void Awake() override;
    void Update() override;

private:
    void SetTouch(bool available);
    void RestartEnableTouch(float delay);
    void CancelEnableTouch();
    // Trips the watchdog once the lock has lasted too long; until then keeps itself due as a
    // delayed call for the moment it will.
    void WatchTouch();

    Coroutine enableTouchRoutine;
    bool watchdogDue_ = false;  // a WatchTouch call may be pending
};

}  // namespace game
