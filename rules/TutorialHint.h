#pragma once
// What the tutorial shows over its board until the player has cleared its row: a gentle pulse on
// the one cell that takes a drop and a line of text above the board; then a line saying that the
// tutorial is done with a button to play, and the coins the first clear earns flying to the
// balance. Idle (and hidden) in every other mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"

namespace game {

class TutorialHint : public Component {
public:
    static constexpr float PULSE_PERIOD = 1.4f;     // seconds per breath of the marker
    static constexpr float PULSE_LOW_ALPHA = 0.25f;
    static constexpr float PULSE_HIGH_ALPHA = 0.8f;
    static constexpr float COIN_FLIGHT_TIME = 0.6f;
    static constexpr float COIN_STAGGER = 0.08f;    // between the coins of the reward

    // --- set in the template ---
    Ref<Image> marker;        // over the cell that takes the drop; placed there at the start
    Ref<Text> hintText;
    Ref<Text> doneText;            // hidden until the row has been cleared
    Ref<GameObject> playButton;    // hidden until then; starts a CLASSIC game
    Ref<GameObject> skipButton;    // hidden from then on: the play button is the way on
    std::vector<Ref<GameObject>> rewardCoins;  // hidden until the reward flies
    Ref<GameObject> coinTarget;                // the balance the coins fly to

    // After the play rules' start, which makes the cells.
    void Start() override;
    void Update() override;

    // The tutorial's row has been cleared: the hint goes.
    void Hide();
    // The tutorial is done: its line and the play button show in place of the hint and the skip.
    void ShowDone();
    // The coins of the reward fly from the marked cell to the balance.
    void ShowReward();

    bool isShowing() const { return showing; }
    bool isDone() const { return done; }

private:
    bool showing = false;
    bool done = false;
};

}  // namespace game
