#pragma once
// The pause screen of the main scene ("Paused"): its buttons close it, leave the game for the
// main menu (saving it), restart the game in the same mode, or start the tutorial (saving it). The three ways
// out are covered screen changes; each hides this screen at the covered moment, in the last step
// of its sequence, since hiding the screen stops the sequences it owns.
#include "engine/core/Component.h"
#include "engine/flow/Coroutine.h"
#include "frame/Prelude.h"

namespace game {
class Timer;
}  // namespace game

namespace game {

class PausedScreen : public Component {
public:
    // The countdown of a timed game stands still while this screen is shown.
    void OnEnable() override;
    // Closing the screen restarts the countdown, except for the closing that leaves the game.
    void OnDisable() override;

    // --- buttons; each passes the touch gate first and does nothing when it refuses ---
    void OnCloseButtonPressed();
    void OnHomeButtonPressed();
    void OnResetButtonPressed();
    void OnTutorialButtonPressed();

    // --- timed sequences ---
    // Saves the left game in the frame its play screen's removal is requested, while the board,
    // shapes and score can still be read.
    Task ActiveHomeDelay(float delayTime);
    // Deletes the saved game and starts a new game of the current mode.
    Task ResetGame(float delayTime);
    // Writes the game (its mode resumes it afterwards) and starts the tutorial.
    Task TutorialDelay(float delayTime);

private:
    // The countdown of the running timed game, or null.
    static Timer* Countdown();

    // Set by the home sequence as it hides the screen: that closing leaves the game, so the
    // countdown of the left game is not to be resumed by it. Cleared by that closing.
    bool hasGameExit = false;
};

}  // namespace game
