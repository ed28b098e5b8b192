/*
 * Offers the player a timed choice and reports the outcome to the running GamePlay, if there is
 * one. Show notes the start time and schedules the timeout, and Update drains the bar from that
 * same start. Each way out calls Close before telling the game, which cancels the timeout, so it
 * cannot decline an offer already answered.
 */
#include "screens/RescuePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "audio/AudioManager.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "screens/ExtentionMethods.h"

namespace game {

void RescuePanel::Show() {
    shownAt_ = Time::time();
    ExtentionMethods::Activate(gameObject());
    // A timeout left over from an earlier showing would cut this one short.
    CancelInvoke(&RescuePanel::OnDecisionTimeOver);
    Invoke(&RescuePanel::OnDecisionTimeOver, DECISION_TIME);
    Update();
}

void RescuePanel::Update() {
    if (Image* bar = timeBar.get()) {
        // After 2.5 s, left is 7.5 and the fill 0.75; the clamp keeps a late frame from going
        // below 0.
        const float left = DECISION_TIME - static_cast<float>(Time::time() - shownAt_);
        bar->SetFillAmount(std::clamp(left / DECISION_TIME, 0.0f, 1.0f));
    }
}

void RescuePanel::OnContinueButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    Close();
    if (GamePlay* play = GamePlay::Existing()) play->OnRescueBought();
}

void RescuePanel::OnNoThanksButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    Close();
    if (GamePlay* play = GamePlay::Existing()) play->OnRescueDeclined();
}

void RescuePanel::OnBackPressed() {
    Close();
    if (GamePlay* play = GamePlay::Existing()) play->OnRescueDeclined();
}

void RescuePanel::OnDecisionTimeOver() {
    Close();
    if (GamePlay* play = GamePlay::Existing()) play->OnRescueDeclined();
}

void RescuePanel::Close() {
    CancelInvoke(&RescuePanel::OnDecisionTimeOver);
    // Hidden at once: the end sequence or the rescue starts over the board right away.
    ExtentionMethods::Deactivate(gameObject(), false);
}

}  // namespace game
