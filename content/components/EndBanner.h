#pragma once
// Says why the game is ending, over the board, as the end sequence starts: "Time's up", "No
// moves left" or "A bomb went off", and bursts a bomb that went off (its own effect and sound)
// as the board greys. Keeps the reason in EndReason for the game-over screen. Never delays the
// rules: everything here runs beside the end sequence.
//
// The end sequence is seen starting from GamePlay::isRescueOnScreen, looked at every frame (the
// rules' own end events have their fixed listeners). The reason is what the rules said
// (PlayFeedback::OnPlayed: BombWentOff, TimeOver); without that it is read off the board as the
// end starts: a bomb at 0, else a countdown at 0, else no move left (a NoMoveLeft alone may still
// be rescued).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"
#include "play/PlayEvent.h"
#include "screens/EndReason.h"

namespace content {

class EndBanner : public engine::Component {
public:
    static constexpr float POP_TIME = 0.3f;
    static constexpr float POP_START_SCALE = 0.6f;
    // After a bomb's burst the banner waits this long, so the burst is seen first.
    static constexpr float AFTER_BURST_DELAY = 0.45f;
    // Distance of the banner from the board's middle, to the side away from a bomb that went off.
    static constexpr float BOMB_CLEARANCE = 190.0f;

    // --- set in the template ---
    engine::Ref<engine::GameObject> bannerObj;  // inactive until the end
    engine::Ref<engine::Text> txtBanner;
    engine::Ref<engine::GameObject> effectParent;  // where the bomb's burst is made
    const engine::Template* bombBurst = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The reason the board shows now (the end sequence has started or not).
    static game::GameEndReason ReadOffBoard();

private:
    bool ForLivePlayScreen() const;
    void OnEndSequence();
    void OnBombWentOff(int cell);
    void OnPlayed(const game::PlayEvents& events);
    void Say(game::GameEndReason reason);
    void PopIn();

    int playedToken_ = 0;
    bool ended_ = false;
    bool burst_ = false;
    int burstRow_ = -1;
    game::GameEndReason said_ = game::GameEndReason::None;  // a bomb or the clock, as the rules said
};

}  // namespace content
