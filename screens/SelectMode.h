#pragma once
// The mode panel: shows the buttons of the modes the mode list marks active and starts a game in
// the chosen mode. Each time it opens, a mode button's "txtBest" child (if any) shows the mode's
// stored best and its "Resume" child (if any) shows while the mode has a saved game waiting.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "play/GameMode.h"
#include "frame/Prelude.h"

namespace game {

class SelectMode : public Component {
public:
    Ref<GameObject> mainContent;  // set in the scene; its direct children are the mode buttons
    Ref<GameObject> dailyScreen;  // the daily challenge's screen, set once it is built

    static constexpr const char* BEST_LABEL_NAME = "txtBest";
    static constexpr const char* RESUME_TAG_NAME = "Resume";
    // The store key of a mode's saved game: this prefix and the mode's name.
    static constexpr const char* SAVED_GAME_KEY_PREFIX = "GameProgress";

    // Runs SetUpModeSelection once, when the panel is created.
    void Awake() override;
    void OnEnable() override;
    // The best and the saved-game tag of every mode button, from the store.
    void ShowModeRecords();
    // In list order: the entry's button is shown when the entry is active, hidden otherwise;
    // entries without a button (TUTORIAL, no such child) change nothing.
    void SetUpModeSelection();

    void OnClassicButtonPressed();
    void OnTimedButtonPressed();
    void OnBlastButtonPressed();
    void OnAdvanceButtonPressed();
    void OnChallengeButtonPressed();
    void OnCloseButtonPressed();
    // Opens the daily challenge's screen over the panel.
    void OnDailyButtonPressed();
    // The back key on the open panel: closes it as its close button does (the key has passed the
    // touch gate already).
    void OnBackPressed();

    // The button object name of a mode, or null for a mode without a button.
    static const char* ButtonName(GameMode mode);

private:
    void StartMode(GameMode mode);
    GameObject* DirectChild(const char* name) const;
};

}  // namespace game
