#pragma once
// The game-over screen of the main scene ("GameOver"): shows the final score with a count-up,
// first a new-best panel with a crown when the score beats the stored best, which only this
// screen writes to "BestScore". Its buttons replay the same mode, go home, share the score (the
// clipboard on a desktop) or open the store page (shown only where the platform has a store).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"
#include "play/GameMode.h"
#include "screens/EndReason.h"
#include "score/NumberCountUp.h"
#include "screens/ReviewScreen.h"
#include "screens/Toast.h"

namespace game {

class GameOver : public Component {
public:
    static constexpr float CROWN_GROW_TIME = 0.5f;
    static constexpr float BEST_SCORE_GROW_DELAY = 0.5f;
    static constexpr float BEST_SCORE_GROW_TIME = 0.5f;
    static constexpr float NEW_BEST_SHOW_TIME = 3.0f;

    Ref<GameObject> gameOverObj;  // the result panel
    Ref<GameObject> newBestObj;   // the new-best panel
    Ref<Image> imgCrown;
    Ref<Text> txtBestScore;       // on the new-best panel
    Ref<Text> txtLevel;           // emptied on every show
    Ref<Text> txtEndReason;       // the mode played and why it ended (optional)
    Ref<Text> txtCurrentScore;
    Ref<Text> txtCurrentBestScore;
    Ref<Animator> aniFrame;
    Ref<Toast> toast;             // says that the share button copied the score
    Ref<ReviewScreen> review;     // set once the review screen is built

    static constexpr const char* SHARE_COPIED_MESSAGE = "Score copied to the clipboard";
    static constexpr const char* CODE_COPIED_MESSAGE = "Game code copied: paste it in STATS";
    static constexpr const char* NOT_RECORDED_MESSAGE = "This game was not recorded";
    // The text the share button puts on the clipboard.
    static std::string ShareText(int score);

    // The line naming the mode and why its game ended: "TIMED - Time's up"; the mode alone when
    // the reason is not known.
    static std::string EndReasonText(GameMode mode, GameEndReason reason);

    // "market://details?id=" + the build's package id.
    static std::string StoreLink();

    // Every show runs ShowGameOver.
    void OnEnable() override;

    // true: the result panel; false: the new-best panel.
    void SelectMenu(bool isGameOver);
    // The back key's replay: ignored while one it started is still running.
    void CallReplayButtonPressed();

    // --- buttons; each passes the touch gate first and does nothing when it refuses ---
    void OnReplayButtonPressed();
    void OnHomeButtonPressed();
    void OnShareButtonPressed();
    void OnAdsButtonPressed();
    void OnMarketButtonPressed();
    // The review of the game just finished (the newest record of the history).
    void OnReviewButtonPressed();
    // The game just finished as a share code, on the clipboard.
    void OnShareCodeButtonPressed();
    void OnCrossVandryButtonPressed();
    void OnCrossOskelButtonPressed();

    // --- timed sequences ---
    Task ShowGameOver();
    // The count-up of txtCurrentScore.
    Task SetScore(int prevScore, int currentScore);
    Task ReplayGame(float delayTime);
    Task ActiveHomeDelay(float delayTime);
    // Waits for the end of the frame, then copies a line with the final score to the clipboard
    // and says so in the toast; where the platform has no clipboard, nothing happens.
    Task TakeSSAndShare();

private:
    bool isClosing = false;
    NumberCountUp scoreCountUp_;
};

}  // namespace game
