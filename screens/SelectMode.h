#pragma once
// The mode panel: shows the buttons of the modes the mode list marks active and starts a game in
// the chosen mode.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "play/GameMode.h"
#include "frame/Prelude.h"

namespace game {

class SelectMode : public Component {
public:
    Ref<GameObject> mainContent;  // set in the scene; its direct children are the mode buttons

    // Runs SetUpModeSelection once, when the panel is created.
    void Awake() override;
    // In list order: the entry's button is shown when the entry is active, hidden otherwise;
    // entries without a button (TUTORIAL, no such child) change nothing.
    void SetUpModeSelection();

    void OnClassicButtonPressed();
    void OnTimedButtonPressed();
    void OnBlastButtonPressed();
    void OnAdvanceButtonPressed();
    void OnChallengeButtonPressed();
    void OnCloseButtonPressed();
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
