#pragma once
// The countdown of the timed games: a bar on the play screen whose filled part is the time left
// over the full time, counted down in game time, a tenth of a second per tick, from the moment
// its object starts. Each tick is the play screen's core game's (GamePlay::TickCore): the bar
// and the label show the core's clock, and the time runs out when the core says so. The play rules hold it as GamePlay::timeSlider; in TIMED and CHALLENGE the
// pause screen stops and restarts it, a clear adds seconds, and a saved game sets the time.
//
// Not to be confused with engine::Timers (engine/flow/Timer.h), the engine's general one-shot
// and repeating callbacks: this is the game's own countdown component, built on the component's
// named repeating call so that pausing is a cancel and resuming a reschedule.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameMode.h"
#include "frame/Prelude.h"
#include "play/ModeRules.h"
#include "play/PlayState.h"

namespace game {

class Timer : public Component {
public:
    static constexpr float TICK_TIME = ModeRules::TICK_TIME;  // seconds per step of the countdown
    static constexpr int WARNING_SECONDS = 10;      // the bar turns to warningColor below this
    static constexpr int SECONDS_PER_CLEAR = ModeRules::SECONDS_PER_CLEAR;  // per cleared row, column or area
    static constexpr float BONUS_SHOW_TIME = 0.9f;  // the "+5s" label rises and fades this long
    static constexpr float BONUS_RISE = 36.0f;      // canvas units
    // Raised by a countdown that was counting when the application comes back. The screens
    // (StackManager) listen: a listener that shows the pause screen sets the flag, and the
    // countdown then waits for the player to close it; with the flag unset it resumes at once.
    static inline engine::Event<bool&> OnReturnWhileCountingEvent;

    // Written at error level by every ResumeTimer: the established trace of a resume, not a fault.
    static constexpr const char* RESUME_LOG = "Resuming Time Slider.";

    // The modes whose games run against the clock.
    static bool CountsDown(GameMode mode) { return ModeRules::For(mode).clock; }

    // --- set in the template ---
    Ref<Image> imageProgress;  // the bar; the countdown sets its fill amount and colour
    Ref<Text> txtTime;         // the seconds left, beside the bar (optional)
    Ref<Text> txtBonus;        // "+5s" after a clear (optional; hidden between clears)
    Color normalColor = Color::white();
    Color warningColor = Color::white();

    // Begins the countdown.
    void Start() override;
    // A timed game stands still while the application is away; coming back it asks for the
    // pause screen, so the player resumes on purpose.
    void OnApplicationPause(bool paused) override;

    void ElapseTimer();
    void SetTimeSlider(float timeRemaining);
    // Kept between 0 and the full time; the bar follows at the next tick.
    void AddSeconds(int secondsToAdd);
    void PauseTimer();
    void ResumeTimer();
    int GetRemainingTime() const;
    // Kept between 0 and the full time, with an error line for a time outside it.
    void SetTime(int timeSeconds);

    bool isCounting() const { return IsInvoking(&Timer::ElapseTimer); }
    float remainingSeconds() const { return timeRemaining; }
    // Seconds the clears have added so far (what the bar could take, not what they earned).
    float bonusGiven() const { return bonusGiven_; }
    // Shows the core's clock (and keeps its bonus total).
    void ShowClock(const PlayState& state);
    // A clear's reward as the core added it: its clock, and the "+Ns" label of `seconds`.
    void ShowClearBonus(const PlayState& state, int seconds);

private:
    void ShowTimeLabel(float seconds);
    void ShowBonus(int seconds);

    int MaxTimeCounter = ModeRules::CLOCK_SECONDS;
    float timeRemaining = static_cast<float>(ModeRules::CLOCK_SECONDS);
    bool timeOverSent = false;    // the game is told once that its time is up
    bool countOnReturn = false;   // counting when the application went away
    float bonusGiven_ = 0;
};

}  // namespace game
