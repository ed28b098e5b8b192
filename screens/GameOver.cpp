/*
 * Runs the end-of-game screen. Enabling it starts ShowGameOver, which compares the final score
 * with the stored best, holds the new-best panel for a while if it was beaten, then switches to
 * the result panel and counts the score up. ReplayGame and ActiveHomeDelay leave the screen, both
 * swapping screens halfway through a StackManager fade. The review and share-code buttons work
 * from the newest history record, while the plain share button reads the live ScoreManager.
 */
#include "screens/GameOver.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/flow/Coroutine.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "audio/AudioManager.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "records/ShareCode.h"
#include "save/HistoryStore.h"
#include "score/ScoreManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/StackManager.h"

namespace game {

namespace {
const char* const kStoreLinkPrefix = "market://details?id=";
const char* const kFrameShowState = "FadeIn";
}  // namespace

std::string GameOver::StoreLink() { return std::string(kStoreLinkPrefix) + BP_PACKAGE_ID; }

void GameOver::OnEnable() { StartCoroutine(ShowGameOver()); }

// Switches both panels in one call so that they are not left visible together; an unset panel is
// skipped.
void GameOver::SelectMenu(bool isGameOver) {
    if (GameObject* result = gameOverObj.get()) result->SetActive(isGameOver);
    if (GameObject* newBest = newBestObj.get()) newBest->SetActive(!isGameOver);
}

// Asks neither the touch gate nor the stack, so isClosing is its only guard. It is set before the
// coroutine starts and cleared by ReplayGame halfway through the fade, which lets a later game
// over be replayed this way again.
void GameOver::CallReplayButtonPressed() {
    if (isClosing) return;
    isClosing = true;
    StartCoroutine(ReplayGame(Const::LOADING_FADE_TIME));
}

void GameOver::OnReplayButtonPressed() {
    // A closing screen (its replay already under way) takes no second press.
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ReplayGame(Const::LOADING_FADE_TIME));
}

void GameOver::OnHomeButtonPressed() {
    // A closing screen (its replay already under way) takes no second press.
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveHomeDelay(Const::LOADING_FADE_TIME));
}

void GameOver::OnShareButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(TakeSSAndShare());
}

void GameOver::OnAdsButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
}

void GameOver::OnMarketButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    Application::OpenURL(StoreLink());
}

void GameOver::OnReviewButtonPressed() {
    // Deactivate pops the screen's name at once although its closing animation may still run;
    // IsSeen turns away presses made in that time.
    if (!StackManager::Instance()->IsSeen(gameObject()) || !InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    const GameRecord* last = HistoryStore::Instance()->Last();
    ReviewScreen* screen = review.get();
    if (last && screen) screen->Show(*last);
    else if (Toast* t = toast.get()) t->Show(NOT_RECORDED_MESSAGE);
}

void GameOver::OnShareCodeButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    const GameRecord* last = HistoryStore::Instance()->Last();
    Toast* t = toast.get();
    if (!last) {
        if (t) t->Show(NOT_RECORDED_MESSAGE);
        return;
    }
    // The copy is tried even without a toast; the message appears only once the clipboard has
    // accepted the code.
    if (Application::SetClipboardText(ShareCode::Encode(*last)) && t) t->Show(CODE_COPIED_MESSAGE);
}

void GameOver::OnCrossVandryButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    Application::OpenURL(StoreLink());
}

void GameOver::OnCrossOskelButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    Application::OpenURL(StoreLink());
}

Task GameOver::ShowGameOver() {
    const ScoreManager* scoreManager = ScoreManager::Existing();
    // Without a ScoreManager the score counts as 0.
    const int finalScore = scoreManager ? scoreManager->Score : 0;
    // Read now: the play screen may be gone once the new-best panel has shown. The level only
    // means something in ADVANCE.
    std::string levelText;
    if (GameController::gameMode == GameMode::ADVANCE && scoreManager)
        levelText = "Level " + std::to_string(scoreManager->Level);
    if (Text* t = txtEndReason.get()) t->SetText(EndReasonText(GameController::gameMode, EndReason::Last()));
    const std::string bestKey = ScoreManager::BestScoreKey(GameController::gameMode);
    const int storedBest = PlayerPrefs::GetInt(bestKey, 0);

    if (Text* t = txtCurrentScore.get()) t->SetText("0");
    if (Text* t = txtCurrentBestScore.get()) t->SetText(std::to_string(storedBest));
    if (Animator* animator = aniFrame.get()) animator->Play(kFrameShowState);

    // The comparison is strict: with 500 stored, a score of 500 goes straight to the result panel
    // and 501 is a new best. A first game ending on 0 is none either, because the missing key
    // reads as 0.
    if (storedBest < finalScore) {
        AudioManager::Instance()->PlayNewRecordSoundSound();
        // Stored before the wait below, so the record is kept even if this sequence is stopped
        // while the panel shows.
        PlayerPrefs::SetInt(bestKey, finalScore);
        PlayerPrefs::Save();
        if (Text* t = txtBestScore.get()) t->SetText(std::to_string(finalScore));
        if (Text* t = txtCurrentBestScore.get()) t->SetText(std::to_string(finalScore));
        SelectMenu(false);
        if (Image* crown = imgCrown.get()) {
            crown->gameObject()->SetLocalScale(Vector3::zero());
            Tween::Scale(crown->gameObject(), Vector3::one(), CROWN_GROW_TIME);
        }
        if (Text* best = txtBestScore.get()) {
            // Scaled to zero now, so the number stays invisible during its delay. The crown grows
            // from 0 to 0.5 s and the number from 0.5 to 1.0 s, which leaves two of the panel's
            // three seconds with both at full size.
            best->gameObject()->SetLocalScale(Vector3::zero());
            Tween::Scale(best->gameObject(), Vector3::one(), BEST_SCORE_GROW_TIME).SetDelay(BEST_SCORE_GROW_DELAY);
        }
        co_await WaitForSeconds(NEW_BEST_SHOW_TIME);
    }

    // Started on its own rather than awaited, so the sound, the panel switch and the level text do
    // not wait for the count to finish.
    StartCoroutine(SetScore(0, finalScore));
    AudioManager::Instance()->PlayGainScoreSound();
    SelectMenu(true);
    // Outside ADVANCE the text is empty, which clears a level left by an earlier show.
    if (Text* t = txtLevel.get()) t->SetText(levelText);
    co_await NextFrame();
}

// Not a coroutine itself: it hands back the Task of the count-up for the caller to start.
Task GameOver::SetScore(int prevScore, int currentScore) {
    return scoreCountUp_.Run(txtCurrentScore, prevScore, currentScore, Const::NUMBER_CAHNGE_TIME);
}

Task GameOver::ReplayGame(float delayTime) {
    StackManager* stack = StackManager::Instance();
    // The finished play screen goes before the fade starts, and ActivateGamePlay brings up the
    // next one at the midpoint. GameController::gameMode is not touched in between, so the mode
    // stays the same.
    stack->DeactivateGamePlay();
    stack->Fade(delayTime);
    // The fade covers the screen at its midpoint: the screens change unseen.
    co_await WaitForSeconds(delayTime * 0.5f);
    isClosing = false;
    AudioManager::Instance()->PlayRefreshSound();
    stack->ActivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), true);
}

Task GameOver::ActiveHomeDelay(float delayTime) {
    StackManager* stack = StackManager::Instance();
    stack->Fade(delayTime);
    // The fade covers the screen at its midpoint: the screens change unseen.
    co_await WaitForSeconds(delayTime * 0.5f);
    // The menu is activated before the play screen and this one go, so a screen is already up when
    // they leave.
    ExtentionMethods::Activate(stack->mainMenu.get());
    stack->DeactivateGamePlay();
    ExtentionMethods::Deactivate(gameObject(), true);
}

std::string GameOver::EndReasonText(GameMode mode, GameEndReason reason) {
    const std::string name = GameModeName(mode);
    const std::string why = EndReason::Text(reason);
    return why.empty() ? name : name + " - " + why;
}

std::string GameOver::ShareText(int score) {
    return "I scored " + std::to_string(score) + " in Block Puzzle!";
}

Task GameOver::TakeSSAndShare() {
    co_await Const::WAIT_FOR_END_OF_FRAME;
    // The score comes from the live manager, not from the history; without a manager nothing is
    // copied and no toast appears.
    ScoreManager* score = ScoreManager::Existing();
    if (!score || !Application::SetClipboardText(ShareText(score->Score))) co_return;
    if (Toast* t = toast.get()) t->Show(SHARE_COPIED_MESSAGE);
}

}  // namespace game
