/*
 * Drives the tutorial's hint as a small sequence of states. Start decides once whether the hint
 * shows, Update pulses the marker while it does, and GamePlay::OnTutorialRowCleared then calls
 * Hide, ShowDone and, if the reward is due, ShowReward. Each widget reference is tested before
 * use, so a template may leave some out.
 */
#include "rules/TutorialHint.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include "board/Block.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"

namespace game {

void TutorialHint::Start() {
    GamePlay* gamePlay = GamePlay::Existing();
    // True only with a live GamePlay, which is why the marker code below uses gamePlay without
    // testing it again.
    showing = GameController::gameMode == GameMode::TUTORIAL && gamePlay && gamePlay->tutorialStep == 0;
    if (Image* image = marker.get()) {
        image->gameObject()->SetActive(showing);
        if (showing)
            if (Block* cell = gamePlay->GetTutorialBlock()) image->gameObject()->SetWorldPosition(cell->gameObject()->worldPosition());
    }
    if (Text* text = hintText.get()) text->gameObject()->SetActive(showing);
    if (Text* text = doneText.get()) text->gameObject()->SetActive(false);
    if (GameObject* button = playButton.get()) button->SetActive(false);
}

void TutorialHint::Update() {
    if (!showing) return;
    Image* image = marker.get();
    if (!image) return;
    const double phase = std::fmod(Time::time(), PULSE_PERIOD) / PULSE_PERIOD;
    // Maps the phase to a smooth 0 to 1 to 0. At 0.35 s the phase is 0.25, the wave 0.5 and the
    // alpha 0.25 + 0.55 * 0.5 = 0.525.
    const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * phase));
    Color c = image->color();
    c.a = PULSE_LOW_ALPHA + (PULSE_HIGH_ALPHA - PULSE_LOW_ALPHA) * wave;
    image->SetColor(c);
}

void TutorialHint::Hide() {
    showing = false;
    if (Image* image = marker.get()) image->gameObject()->SetActive(false);
    if (Text* text = hintText.get()) text->gameObject()->SetActive(false);
}

void TutorialHint::ShowDone() {
    if (GameController::gameMode != GameMode::TUTORIAL) return;
    done = true;
    if (Text* text = doneText.get()) text->gameObject()->SetActive(true);
    if (GameObject* button = playButton.get()) button->SetActive(true);
    if (GameObject* button = skipButton.get()) button->SetActive(false);
}

void TutorialHint::ShowReward() {
    GameObject* target = coinTarget.get();
    Image* from = marker.get();
    if (!target || !from) return;
    // Hide only deactivates the marker, so its position can still be read here.
    const Vector3 start = from->gameObject()->worldPosition();
    for (size_t i = 0; i < rewardCoins.size(); ++i) {
        GameObject* coin = rewardCoins[i].get();
        if (!coin) continue;
        coin->SetWorldPosition(start);
        coin->SetActive(true);
        // The callback runs after the flight and goes through the Ref, not the raw pointer, in
        // case the coin is gone by then.
        Ref<GameObject> ref(coin);
        Tween::MoveWorld(coin, target->worldPosition(), COIN_FLIGHT_TIME)
            .SetDelay(COIN_STAGGER * static_cast<float>(i))
            .OnComplete([ref] {
                if (GameObject* g = ref.get()) g->SetActive(false);
            });
    }
}

}  // namespace game
