/*
 * Keeps the running score, the best score beside it and the ADVANCE level, and writes them to
 * their labels. Points come in through AddScore, which works out a capped total, or through
 * ShowPoints, which takes a total already worked out; ShowPoints stores the new values at once and
 * leaves the labels to count up to them. SetScore(int) is the direct path and cancels the score's
 * count-up before it writes. storedBestScore stays as Awake read it, so the best shown can fall
 * back to it.
 */
#include "score/ScoreManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/Const.h"
#include "frame/GameController.h"
#include "play/LevelRules.h"
#include "score/CurrencyManager.h"

namespace game {

void ScoreManager::Awake() {
    Level = 1;
    exp = 0;
    if (Text* t = txtScore.get()) t->SetText(std::to_string(Score));
    storedBestScore = PlayerPrefs::GetInt(BestScoreKey(GameController::gameMode), 0);
    bestScore = std::max(storedBestScore, Score);
    if (Text* t = txtBestScore.get()) t->SetText(std::to_string(bestScore));
    ShowLevel();
}

std::string ScoreManager::BestScoreKey(GameMode mode) {
    const std::string key = "BestScore";
    return mode == GameMode::CLASSIC ? key : key + GameModeName(mode);
}

void ScoreManager::SetLevel(int level, int experience) {
    // Out-of-range progress is raised to level 1 and experience 0. OnLevelReachedEvent is not
    // raised here, so its listeners do not react.
    Level = std::max(1, level);
    exp = std::max(0, experience);
    ShowLevel();
}

void ScoreManager::ShowLevel() {
    if (Text* t = txtLevel.get()) t->SetText("Level " + std::to_string(Level));
}

void ScoreManager::ShowLevelReached(int level, int experience) {
    Level = std::max(1, level);
    exp = std::max(0, experience);
    ShowLevel();
    // Level, exp and the label are set first, so a listener that asks for GetLevel already gets
    // the new level.
    OnLevelReachedEvent.Raise(Level);
}

// The ceiling test compares scoreToAdd with the room left, so the sum is formed only once it is
// known to fit: with room for 30, 40 points give MAX_SCORE and 20 are simply added.
void ScoreManager::AddScore(int scoreToAdd, Vector3 touchUpPos, bool doAnimate) {
    // The tutorial shows no score, so a popup of points would promise what it does not count.
    if (GameController::gameMode == GameMode::TUTORIAL || scoreToAdd == 0) return;
    // Points are never negative; the sum stops at the ceiling instead of overflowing.
    const int score = scoreToAdd >= MAX_SCORE - Score ? MAX_SCORE : Score + std::max(scoreToAdd, 0);
    ShowPoints(scoreToAdd, score, touchUpPos, doAnimate);
    if (GameController::gameMode == GameMode::ADVANCE) AddExperience(scoreToAdd);
}

void ScoreManager::AddExperience(int points) {
    if (points <= 0) return;
    // Added in 64 bits and then clipped to INT32_MAX, so a huge total cannot wrap to a negative
    // experience.
    const int experience = static_cast<int>(std::min<long long>(static_cast<long long>(exp) + points, INT32_MAX));
    const int reached = LevelRules::LevelForExp(experience);
    // A Level already above what the experience earns, as SetLevel can leave it, is kept and pays
    // nothing.
    if (reached <= Level) {
        exp = experience;
        return;
    }
    // A jump over several levels pays for each one but raises the event once: from level 2 to 4 it
    // pays twice LEVELUP_COIN and announces 4.
    CurrencyManager::Instance()->AddCoinBalance((reached - Level) * Const::LEVELUP_COIN);
    ShowLevelReached(reached, experience);
}

void ScoreManager::ShowPoints(int points, int score, Vector3 touchUpPos, bool doAnimate) {
    if (points == 0) return;
    // The old score is the count-up's starting number and must be taken before Score changes.
    // Score itself jumps to the total, so other code never reads a value in between.
    const int prev = Score;
    Score = score;
    StartCoroutine(SetScore(prev, Score));
    if (Score > bestScore) {
        StartCoroutine(SetBestScore(bestScore, Score));
        bestScore = Score;
    }
    // One popup object serves every drop; a popup takes it over when it shows (PlayAddScore).
    if (doAnimate) StartCoroutine(PlayAddScore(points, touchUpPos));
}

void ScoreManager::SetScore(int score) {
    Score = score;
    scoreCountUp_.Cancel();
    if (Text* t = txtScore.get()) t->SetText(std::to_string(Score));
    // With a stored best of 500 and a score of 620, the best shown is 620; an undo to 560 shows
    // 560, and one to 480 shows 500. When the best does not change, its label and count-up are
    // left alone.
    const int best = std::max(storedBestScore, Score);
    if (best == bestScore) return;
    bestScore = best;
    // A count-up still running would end on the best that is no longer shown.
    bestScoreCountUp_.Cancel();
    if (Text* t = txtBestScore.get()) t->SetText(std::to_string(bestScore));
}

Task ScoreManager::SetScore(int prevScore, int currentScore) {
    // Run has to go through the member scoreCountUp_, because SetScore(int) can only cancel
    // count-ups started on that same object.
    return scoreCountUp_.Run(txtScore, prevScore, currentScore, Const::NUMBER_CAHNGE_TIME);
}

Task ScoreManager::SetBestScore(int prevScore, int currentScore) {
    return bestScoreCountUp_.Run(txtBestScore, prevScore, currentScore, Const::NUMBER_CAHNGE_TIME);
}

Task ScoreManager::PlayAddScore(int addScore, Vector3 touchUpPos) {
    GameObject* popup = scoreActionObj.get();
    if (!popup) co_return;
    if (Text* t = scoreActionTxt.get()) t->SetText("+" + std::to_string(addScore));

    std::vector<Graphic*> graphics;
    popup->GetComponentsInChildren<Graphic>(graphics, true);
    // The fades of an earlier popup would otherwise hide this one before its time.
    Tween::KillAll(popup);
    for (Graphic* g : graphics) Tween::KillAll(g);

    popup->SetWorldPosition(touchUpPos);
    popup->SetLocalScale(Vector3::zero());
    // An earlier fade ended at alpha 0 or was killed on its way there, so the graphics are made
    // opaque again.
    for (Graphic* g : graphics) g->SetAlpha(1.0f);
    popup->SetActive(true);
    popup->SetLocalScale(POPUP_START_SCALE);
    // The tween callbacks run after this function has ended, so they hold a Ref and check it on
    // each call instead of keeping the raw pointer.
    Ref<GameObject> popupRef = popup;
    Tween::Float(popup, 0, 1, POPUP_GROW_TIME, [popupRef](float eased) {
        GameObject* p = popupRef.get();
        if (!p) return;
        // Rounds to the nearest step: 0.52 becomes 0.50, which gives an x scale of 0.85 and a y
        // scale of 0.95.
        const float stepped = std::round(eased / POPUP_SCALE_STEP) * POPUP_SCALE_STEP;
        p->SetLocalScale(Vector3::Lerp(POPUP_START_SCALE, Vector3::one(), stepped));
    }).SetEase(Ease::OutElastic);

    bool first = true;
    for (Graphic* g : graphics) {
        TweenHandle fade = Tween::Alpha(g, 0.0f, POPUP_FADE_TIME).SetDelay(POPUP_GROW_TIME);
        if (first) {
            // All the fades share one delay and one length, so the first one's end, 1.5 s after
            // the start, can switch off the whole popup.
            fade.OnComplete([popupRef] {
                if (GameObject* p = popupRef.get()) p->SetActive(false);
            });
            first = false;
        }
    }
}

}  // namespace game
