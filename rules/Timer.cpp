// The countdown: ticks, the bar, the clear bonus, pausing and the application going away.
#include "rules/Timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "frame/GameController.h"
#include "rules/GamePlay.h"

namespace game {

void Timer::Start() {
    if (!IsInvoking(&Timer::ElapseTimer)) InvokeRepeating(&Timer::ElapseTimer, TICK_TIME, TICK_TIME);
    ShowTimeLabel(timeRemaining);
}

void Timer::ElapseTimer() {
    // Without a game of its own the countdown stands still.
    GamePlay* gamePlay = GamePlay::Existing();
    if (!gamePlay || !gamePlay->Core() || gamePlay->timeSlider.get() != this) return;
    RecordedGame& core = *gamePlay->Core();
    if (core.state().clockSeconds != timeRemaining || core.state().bonusGiven != bonusGiven_) {
        // A time set on the bar from outside the rules (a test's) is the game's.
        PlayState state = core.state();
        state.clockSeconds = timeRemaining;
        state.bonusGiven = bonusGiven_;
        core.game().Restore(std::move(state));
    }
    const PlayEvents events = gamePlay->TickCore();
    ShowClock(core.state());
    const bool over = std::any_of(events.begin(), events.end(),
                                  [](const PlayEvent& e) { return e.kind == PlayEvent::Kind::TimeOver; });
    if (over && !timeOverSent) {
        timeOverSent = true;
        PauseTimer();
        gamePlay->OnTimeOver();
    }
}

void Timer::SetTimeSlider(float t) {
    Image* bar = imageProgress.get();
    if (bar) {
        bar->SetFillAmount(t / static_cast<float>(MaxTimeCounter));
        const Color wanted = t < WARNING_SECONDS ? warningColor : normalColor;
        if (bar->color() != wanted) bar->SetColor(wanted);
    }
    ShowTimeLabel(t);
}

void Timer::AddSeconds(int secondsToAdd) {
    timeRemaining = ModeRules::ClockWith(timeRemaining, static_cast<float>(secondsToAdd), MaxTimeCounter);
}

void Timer::ShowClock(const PlayState& state) {
    timeRemaining = state.clockSeconds;
    bonusGiven_ = state.bonusGiven;
    SetTimeSlider(timeRemaining);
}

void Timer::ShowClearBonus(const PlayState& state, int seconds) {
    if (timeOverSent) return;
    // The bar follows at the next tick, as it always has.
    timeRemaining = state.clockSeconds;
    bonusGiven_ = state.bonusGiven;
    ShowBonus(seconds);
}

void Timer::PauseTimer() {
    if (IsInvoking(&Timer::ElapseTimer)) CancelInvoke(&Timer::ElapseTimer);
}

void Timer::ResumeTimer() {
    Debug::LogError(RESUME_LOG);
    // A game whose time is up stays ended.
    if (timeOverSent) return;
    if (!IsInvoking(&Timer::ElapseTimer)) InvokeRepeating(&Timer::ElapseTimer, TICK_TIME, TICK_TIME);
}

int Timer::GetRemainingTime() const {
    return static_cast<int>(std::clamp(timeRemaining, 0.0f, static_cast<float>(MaxTimeCounter)));
}

void Timer::SetTime(int timeSeconds) {
    // A saved time beyond the full time (a damaged record) would run for hours, or stand still
    // once a tick no longer changes the float.
    if (timeSeconds < 0 || timeSeconds > MaxTimeCounter)
        Debug::LogError("Countdown: " + std::to_string(timeSeconds) + " s is outside 0 to " +
                        std::to_string(MaxTimeCounter) + " s; kept within it.");
    timeRemaining = static_cast<float>(std::clamp(timeSeconds, 0, MaxTimeCounter));
}

void Timer::OnApplicationPause(bool paused) {
    if (paused) {
        countOnReturn = isCounting();
        PauseTimer();
        return;
    }
    if (!countOnReturn) return;
    countOnReturn = false;
    // The pause screen, when a listener shows it, restarts the countdown as the player closes it.
    bool pauseScreenShown = false;
    OnReturnWhileCountingEvent.Raise(pauseScreenShown);
    if (!pauseScreenShown) ResumeTimer();
}

void Timer::ShowTimeLabel(float seconds) {
    Text* label = txtTime.get();
    if (!label) return;
    // The label shows the seconds still to run, so "0" means the time is up.
    const float bounded = std::clamp(seconds, 0.0f, static_cast<float>(MaxTimeCounter));
    const int shown = std::max(0, static_cast<int>(std::ceil(bounded - TICK_TIME * 0.5f)));
    const std::string text = std::to_string(shown);
    if (label->text() != text) label->SetText(text);
    const Color wanted = seconds < WARNING_SECONDS ? warningColor : normalColor;
    if (label->color() != wanted) label->SetColor(wanted);
}

void Timer::ShowBonus(int seconds) {
    Text* label = txtBonus.get();
    if (!label) return;
    GameObject* go = label->gameObject();
    Tween::KillAll(go);
    Tween::KillAll(label);
    go->SetLocalPosition({go->localPosition().x, 0, 0});
    Color c = label->color();
    c.a = 1;
    label->SetColor(c);
    label->SetText("+" + std::to_string(seconds) + "s");
    go->SetActive(true);
    Tween::MoveLocal(go, {go->localPosition().x, BONUS_RISE, 0}, BONUS_SHOW_TIME);
    Ref<GameObject> ref(go);
    Tween::Alpha(label, 0, BONUS_SHOW_TIME).OnComplete([ref] {
        if (GameObject* g = ref.get()) g->SetActive(false);
    });
}

}  // namespace game
