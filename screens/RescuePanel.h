#pragma once
// The rescue offer of the play screen, shown when no waiting shape fits and a rescue can be bought:
// "Continue for 100 coins" pays and clears the middle of the board, "No thanks", the back key or
// DECISION_TIME seconds without a choice run the ordinary end of the game. Its dimming layer takes
// every touch meant for the board behind it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "frame/Prelude.h"

namespace game {

class RescuePanel : public Component {
public:
    static constexpr const char* SCREEN_NAME = "Rescue";
    static constexpr float DECISION_TIME = 10.0f;

    Ref<Image> timeBar;  // set in the scene: its fill shows the time left to choose

    // Opens the panel (pushing SCREEN_NAME for the back key) and starts the time to choose.
    void Show();
    void OnContinueButtonPressed();
    void OnNoThanksButtonPressed();
    // The back key on the panel: the same as "No thanks", its gate already passed.
    void OnBackPressed();

    void Update() override;

private:
    void OnDecisionTimeOver();
    void Close();
    double shownAt_ = 0;
};

}  // namespace game
