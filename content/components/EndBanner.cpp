/*
 * Two paths lead to the banner: played events record a reason in said_ and burst the bomb, while
 * the poll in Update sets ended_ and has the reason shown. Either may come first, so an event that
 * arrives after the end has begun calls Say again and replaces a reason read off the board. The
 * first burst sets burst_ and burstRow_, from which Say decides whether the banner waits and which
 * way it moves. Both paths act only for the live play screen on this object.
 */
#include "content/components/EndBanner.h"

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Scene.h"

#include "audio/AudioManager.h"
#include "board/Block.h"
#include "content/sound/SoundFactory.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"
#include "rules/Timer.h"

namespace content {

using namespace engine;
using game::GameEndReason;

namespace {

// The cell whose bomb counter has run out (-1: none).
int SpentBomb(const game::GamePlay& play) {
    for (size_t i = 0; i < play.blockGrid.size(); ++i)
        if (const game::Block* cell = play.blockGrid[i].get(); cell && cell->isBomb && cell->bombCounter <= 0)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void EndBanner::Awake() {
    // Clears the reason left by an earlier game, which would otherwise stay set until this one
    // ends.
    game::EndReason::Set(GameEndReason::None);
    playedToken_ = game::PlayFeedback::OnPlayed.Subscribe([this](const game::PlayEvents& e) { OnPlayed(e); });
}

void EndBanner::OnDestroy() {
    // The subscribed lambda holds a bare this, so it must not outlive the component.
    game::PlayFeedback::OnPlayed.Unsubscribe(playedToken_);
}

bool EndBanner::ForLivePlayScreen() const {
    const game::GamePlay* live = game::GamePlay::Existing();
    return live && live->gameObject() == gameObject() && gameObject()->activeInHierarchy();
}

GameEndReason EndBanner::ReadOffBoard() {
    const game::GamePlay* play = game::GamePlay::Existing();
    if (!play) return GameEndReason::None;
    // The order decides ties: with a bomb at 0 and the clock at 0 together, the bomb is the
    // reason.
    if (SpentBomb(*play) >= 0) return GameEndReason::BombWentOff;
    if (const game::Timer* timer = play->timeSlider.get();
        timer && game::Timer::CountsDown(game::GameController::gameMode) && timer->remainingSeconds() <= 0)
        return GameEndReason::TimeOver;
    return GameEndReason::NoMoveLeft;
}

void EndBanner::Update() {
    if (ended_) return;
    const game::GamePlay* play = game::GamePlay::Existing();
    if (play && play->isRescueOnScreen && ForLivePlayScreen()) OnEndSequence();
}

void EndBanner::OnEndSequence() {
    ended_ = true;
    // The cell of a bomb that went off still shows its bomb at 0.
    if (const game::GamePlay* play = game::GamePlay::Existing()) OnBombWentOff(SpentBomb(*play));
    // What the rules said comes first; the board tells the rest.
    Say(said_ != GameEndReason::None ? said_ : ReadOffBoard());
}

void EndBanner::OnPlayed(const game::PlayEvents& events) {
    if (!ForLivePlayScreen()) return;
    for (const game::PlayEvent& e : events) {
        switch (e.kind) {
            case game::PlayEvent::Kind::BombWentOff:
                OnBombWentOff(e.cell);
                said_ = GameEndReason::BombWentOff;
                break;
            case game::PlayEvent::Kind::TimeOver: said_ = GameEndReason::TimeOver; break;
            // No move left may still be rescued, and is what an end without a bomb or the clock
            // reads off the board anyway.
            default: break;
        }
    }
    // Before the end the reason is only kept, and OnEndSequence picks it up later.
    if (ended_ && said_ != GameEndReason::None) Say(said_);
}

void EndBanner::OnBombWentOff(int cell) {
    // Both the event and the end sequence come here for the same bomb; only the first bursts it. A
    // call that finds no block leaves burst_ unset, so a later one can still succeed.
    if (burst_) return;
    const game::GamePlay* play = game::GamePlay::Existing();
    // SpentBomb's -1 for no bomb is turned away here.
    if (!play || cell < 0 || cell >= static_cast<int>(play->blockGrid.size())) return;
    const game::Block* block = play->blockGrid[cell].get();
    if (!block) return;
    burst_ = true;
    burstRow_ = block->rowID;
    if (GameObject* parent = effectParent.get(); parent && bombBurst) {
        GameObject* fx = Instantiate(*bombBurst, parent);
        fx->SetWorldPosition(block->gameObject()->worldPosition());
    }
    if (auto* audio = game::AudioManager::Existing()) audio->PlaySound(SoundFactory::BombBurst());
}

void EndBanner::Say(GameEndReason reason) {
    game::EndReason::Set(reason);
    const std::string text = game::EndReason::Text(reason);
    GameObject* banner = bannerObj.get();
    if (!banner || text.empty()) return;
    if (Text* t = txtBanner.get()) t->SetText(text);
    // The text is already replaced by now; a banner that is showing or waiting is neither moved
    // nor popped again.
    if (banner->activeSelf() || IsInvoking(&EndBanner::PopIn)) return;
    if (!burst_) {
        PopIn();
        return;
    }
    // Clear of the bomb: below the middle for a bomb in the upper half, above it otherwise.
    Vector3 at = banner->localPosition();
    // With 9 rows the half would be 4: rows 0 to 3 move the banner down by 190, rows 4 to 8 up.
    at.y += burstRow_ < game::Const::BOARD_ROWS / 2 ? -BOMB_CLEARANCE : BOMB_CLEARANCE;
    banner->SetLocalPosition(at);
    Invoke(&EndBanner::PopIn, AFTER_BURST_DELAY);
}

void EndBanner::PopIn() {
    GameObject* banner = bannerObj.get();
    if (!banner) return;
    banner->SetActive(true);
    banner->SetLocalScale({POP_START_SCALE, POP_START_SCALE, 1});
    Tween::Scale(banner, Vector3::one(), POP_TIME).SetEase(Ease::OutBack);
}

}  // namespace content
