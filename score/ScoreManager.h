#pragma once
// The score of the running game and the best score beside it, their count-ups, the popup of the
// points won at the drop, and in ADVANCE the experience and level. Lives on the play screen: a new
// game starts at 0. The best score of the mode is read at creation (BestScoreKey); only the
// game-over screen writes it back. The best shown is always the larger of the stored best and
// the score shown, whether the score got there by points, a resumed game or an undo.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Text.h"
#include "play/GameMode.h"
#include "play/PlayConst.h"
#include "frame/Singleton.h"
#include "score/NumberCountUp.h"

namespace game {

class ScoreManager : public Singleton<ScoreManager> {
public:
    static constexpr const char* kPlayScreenManager = "ScoreManager";
    // Raised by ShowLevelReached once a level is reached (after its coins), with the new level. The
    // live BlockShapeSpawner deals by the new level's weights and the live GamePlayUI shows the
    // level banner; each listens from its Awake to its OnDestroy.
    static inline engine::Event<int> OnLevelReachedEvent;
    // Popup timing: it shows with the drop, grows over POPUP_GROW_TIME, and fades over
    // POPUP_FADE_TIME once POPUP_GROW_TIME has passed.
    static constexpr float POPUP_GROW_TIME = 1.0f;
    static constexpr float POPUP_FADE_TIME = 0.5f;
    static constexpr Vector3 POPUP_START_SCALE{0.7f, 0.9f, 1.0f};
    // It grows in steps of this share of its way, each kept for a frame or more, so that the
    // software renderer draws it from copies at those sizes instead of stretching it every frame.
    static constexpr float POPUP_SCALE_STEP = 0.05f;
    // The score stops growing here (nine digits: the labels keep their width, and no sum can
    // overflow). A saved score beyond it is a broken record.
    static constexpr int MAX_SCORE = PlayConst::MAX_SCORE;

    Ref<Text> txtScore;
    Ref<Text> txtBestScore;
    Ref<GameObject> scoreActionObj;  // inactive while no popup shows; holds scoreActionTxt
    std::vector<Ref<GameObject>> scoreActionImgs;  // set in the scene; not used
    Ref<Text> scoreActionTxt;
    Ref<GameObject> scoreActionCoin;  // set in the scene; not used
    Ref<Text> txtLevel;               // the top bar's level; shown in ADVANCE only
    int Level = 1;
    int exp = 0;
    int Score = 0;
    int bestScore = 0;        // as shown: the larger of storedBestScore and Score
    int storedBestScore = 0;  // the mode's best in the store, read at creation

    // Own creation step: reads the best score and fills both labels; does not register as the
    // instance (found on first use).
    void Awake() override;

    // Adds the points with count-ups and, when doAnimate is set, the popup at the world position
    // touchUpPos. The tutorial keeps no score: nothing changes and no popup shows; 0 points
    // change nothing either.
    void AddScore(int scoreToAdd, Vector3 touchUpPos, bool doAnimate);
    // The points of a drop as the rules core added them: `score` is the core's new score, shown
    // with count-ups (and the popup of `points` when doAnimate is set); nothing for 0 points.
    void ShowPoints(int points, int score, Vector3 touchUpPos, bool doAnimate);
    // A level the core's game has reached with `experience`: the top bar's level, then the
    // level's listeners (the banner, the spawner's new bag).
    void ShowLevelReached(int level, int experience);
    // Shows the score at once; a count-up of the score label still running is stopped so that
    // it cannot put its own target back. The best shown follows at once: up to a resumed score
    // above it, down after an undo to the stored best or the score, whichever is larger.
    void SetScore(int score);
    int GetLevel() const { return Level; }
    // A resumed ADVANCE game's progress: shown at once, no level-up, no coins.
    void SetLevel(int level, int experience);

    // The preference key of a mode's best score: "BestScore" for CLASSIC (stored files rely on it),
    // "BestScore" + the mode's name for every other mode.
    static std::string BestScoreKey(GameMode mode);

    // Timed sequences started by AddScore.
    Task SetScore(int prevScore, int currentScore);
    Task SetBestScore(int prevScore, int currentScore);
    Task PlayAddScore(int addScore, Vector3 touchUpPos);

private:
    void ShowLevel();
    // Points given by AddScore outside a drop count as ADVANCE's experience: each level reached
    // pays LEVELUP_COIN and shows the level-up (a drop's levels are the core's, ShowLevelReached).
    void AddExperience(int points);

    NumberCountUp scoreCountUp_;
    NumberCountUp bestScoreCountUp_;
};

}  // namespace game
