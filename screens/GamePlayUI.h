#pragma once
// The play screen's button bar (pause, home, tutorial skip and play, block theme, paid shape
// refresh and undo, tip, ads), how its buttons show whether they can be used, and the two timed
// sequences that run over the board: the end of a game and the level-up pause. One per play
// screen; its sequences stop when the screen is hidden or removed. The chosen block theme is kept
// in the preferences (BLOCK_THEME_KEY) and put back on every play screen.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frame/Singleton.h"
#include "screens/RescuePanel.h"

namespace game {

class TipHint;

class GamePlayUI : public Singleton<GamePlayUI> {
public:
    static constexpr const char* kPlayScreenManager = "GamePlayUI";
    // End of a game: the board greys END_GREY_DELAY after the last move, the game-over screen
    // opens END_GAMEOVER_DELAY after that.
    static constexpr float END_GREY_DELAY = 0.5f;
    static constexpr float END_GAMEOVER_DELAY = 1.75f;
    static constexpr float LEVEL_UP_TIME = 1.0f;
    // The level-up banner pops from this scale to full size over LEVEL_UP_POP_TIME.
    static constexpr float LEVEL_UP_POP_SCALE = 0.6f;
    static constexpr float LEVEL_UP_POP_TIME = 0.25f;

    // The block themes: consecutive groups of blockTypeCount sprites (block sprite first,
    // clear-mark sprite second). Set in the scene.
    std::vector<SpritePtr> blockImageSprites;
    Ref<GameObject> topPanelObj;  // set in the scene; not used
    Ref<TipHint> tipHint;         // set in the scene; shown by the tip button
    // One bomb sprite per theme group of blockImageSprites (set in the scene).
    std::vector<SpritePtr> bombImageSprites;
    // Makes a theme's group and bomb when the scene left them out of blockImageSprites and
    // bombImageSprites (null entries), so that only the theme shown is held: a theme change makes
    // the new group and lets go of the others. Set in the scene; unset, the lists are used as
    // they stand.
    struct ThemeLook {
        std::vector<SpritePtr> sprites;
        SpritePtr bomb;
    };
    std::function<ThemeLook(int theme)> themeMaker;
    Ref<GameObject> levelUpObj;  // the "Level N" banner, shown during the level-up pause
    Ref<Text> txtLevelUp;
    Ref<RescuePanel> rescuePanel;  // the rescue offer (set in the scene)
    // The buttons, dimmed while they cannot be used (set in the scene; each optional): the paid
    // ones when the balance or the undo snapshot says so, all of them once the game is ending.
    Ref<GameObject> undoButton;
    Ref<GameObject> refreshButton;
    Ref<GameObject> pauseButton;
    Ref<GameObject> tipButton;
    Ref<GameObject> themeButton;
    static constexpr float UNAVAILABLE_BUTTON_ALPHA = 0.4f;

    // The preference key of the chosen block theme: the index of its group in blockImageSprites.
    static constexpr const char* BLOCK_THEME_KEY = "BlockTheme";

    // Puts the stored block theme into the spawner's sprites before the board and the shapes are
    // made (an unknown stored value gives the first theme, with an error line). Listens from here
    // to OnDestroy for what the rules and the score raise: the rescue offer, the end sequence and
    // the undo's availability (GamePlay), a reached level (ScoreManager).
    void Awake() override;
    void OnDestroy() override;
    // Follows the coin balance, which decides whether the paid buttons look usable.
    void OnEnable() override;
    void OnDisable() override;

    // --- buttons; each passes the touch gate first and does nothing when it refuses ---
    void OnPauseButtonPressed();
    void OnHomeButtonPressed();
    void OnTutorialSkipButtonPressed();
    // The tutorial is done: a CLASSIC game (the saved one, if any) under a covered screen change.
    void OnTutorialPlayButtonPressed();
    // The next block theme, after the last one the first; the choice is stored.
    void OnChangeBlockImageButtonPressed();
    // Refreshes the waiting shapes for BLOCK_CONTAINER_EXCHANGE_COIN coins; silent when too poor.
    // The tutorial offers no paid button and charges nothing.
    void OnChangeBlockContainerButtonPressed();
    // Takes back the last drop for BLOCK_UNDO_COIN coins; with nothing to take back it only clicks.
    void OnUndoBlockButtonPressed();
    // Free: shows the best placement of a waiting shape (not in the tutorial, which has its own
    // guidance); nothing when no shape fits.
    void OnTipButtonPressed();
    void OnAdsButtonPressed();

    void ShowRescue();
    void ShowLevelUp();
    // Told by the play rules whenever an undo may have become available or used up.
    void SetActiveUndoButton(bool isActive);
    // Shows each button usable or not, from the balance, the undo snapshot and whether the game
    // is ending.
    void ShowButtonLooks();

    // --- timed sequences ---
    // Leaves the game for the main menu under a fade; the game is not saved here, and loses
    // nothing by it: the stored record is the game as of its last landed drop (only a timed
    // game's seconds since that drop are not kept).
    Task ActiveHomeDelay(float delayTime);
    // The end of a game: touch locked, game-over sound, board greyed, record deleted, game-over
    // screen opened. Started when GamePlay raises OnEndSequenceEvent (no waiting shape fits, a bomb
    // went off, the time ran out, the rescue was declined).
    Task ShowRescueScreen();
    Task ShowLevelUpScreen();

    // The theme group shown.
    int themeIndex() const { return blockImageSpriteIndex; }

private:
    // Writes the game a paid button has just changed, then takes its price.
    void PayForChange(int price);
    static void SetDimmed(GameObject* button, bool dimmed);
    // Copies theme group k into the spawner's sprites; false when the group is missing or
    // incomplete.
    bool ApplyTheme(int k);
    // Group k of n sprites (and its bomb) made by themeMaker when the lists leave it out.
    void MakeThemeShown(int k, int n);

    // The theme group shown.
    int blockImageSpriteIndex = 0;
    bool isUndoAvailable = false;
    int coinToken = 0;
    int rescueOfferToken_ = 0, endSequenceToken_ = 0, undoToken_ = 0, levelToken_ = 0;
    bool holdsTouchLock_ = false;  // an end or level-up sequence has locked touch
};

}  // namespace game
