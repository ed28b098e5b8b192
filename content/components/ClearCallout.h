#pragma once
// The play screen's answer to a clearing drop, beside the rules' own popup and break: a callout
// over the board that grows with the lines cleared at once (2, 3, 4 or more), a streak line for
// clearing drops in a row, a chime over the break sound that rises with the lines, and a short
// pulse of the vibration switch's device. Listens to PlayFeedback::OnPlayed from Awake to
// OnDestroy; only drops count (a rescue's band is not the player's clear).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "frame/Prelude.h"
#include "play/PlayEvent.h"

namespace content {

class ClearCallout : public engine::Component {
public:
    static constexpr float POP_TIME = 0.25f;    // the callout springs up into its place
    static constexpr float POP_RISE = 60.0f;    // from this far below it
    static constexpr float SHOW_TIME = 0.9f;    // it stays this long after the drop
    static constexpr float FADE_TIME = 0.3f;    // then fades
    static constexpr float SCALE_PER_LINE = 0.15f;  // a 2-line callout at its size, each line more 15 % larger
    static constexpr int MAX_SCALED_LINES = 4;
    static constexpr int VIBRATION_MS = 30;

    // --- set in the template ---
    engine::Ref<engine::GameObject> calloutObj;  // inactive while nothing shows
    engine::Ref<engine::Text> txtCallout;
    engine::Ref<engine::GameObject> streakObj;   // inactive while nothing shows
    engine::Ref<engine::Text> txtStreak;

    // What the callout says for `lines` cleared at once; "" below 2.
    static std::string CalloutText(int lines);
    // What the streak line says after `drops` clearing drops in a row; "" below 2.
    static std::string StreakText(int drops);
    // How much larger than its template size the callout shows for `lines` cleared at once.
    static float CalloutScale(int lines);

    int streak() const { return streak_; }

    void Awake() override;
    // Where the template put the callouts: each springs up into that place.
    void Start() override;
    void OnDestroy() override;

    void OnPlayed(const game::PlayEvents& events);

private:
    void Show(engine::GameObject* go);
    bool ForLivePlayScreen() const;

    engine::Vector3 calloutHome_, streakHome_;
    engine::Vector2 calloutSize_, calloutTextSize_;
    int calloutFont_ = 0;
    int token_ = 0;
    int streak_ = 0;
};

}  // namespace content
