/*
 * Turns the event list of a move into a callout, a streak line, a sound and a vibration. OnPlayed
 * adds up the cleared lines, keeps the streak count and sizes the callout; Show then runs the same
 * rise, wait and fade for either object. Start records the template's places and sizes, and later
 * shows are computed from those records, so neither growth nor movement adds up from one drop to
 * the next.
 */
#include "content/components/ClearCallout.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/ui/Graphic.h"

#include "audio/AudioManager.h"
#include "content/sound/SoundFactory.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"

namespace content {

using namespace engine;

std::string ClearCallout::CalloutText(int lines) {
    if (lines < 2) return "";
    if (lines == 2) return "DOUBLE!";
    if (lines == 3) return "TRIPLE!";
    return "AMAZING! x" + std::to_string(lines);
}

std::string ClearCallout::StreakText(int drops) { return drops < 2 ? "" : "STREAK x" + std::to_string(drops); }

// The factor is 1.0 for 2 lines, 1.15 for 3 and 1.3 for 4; 7 lines are clamped to 4 and also give
// 1.3, though the text still says x7.
float ClearCallout::CalloutScale(int lines) {
    const int counted = std::clamp(lines, 2, MAX_SCALED_LINES);
    return 1.0f + SCALE_PER_LINE * static_cast<float>(counted - 2);
}

void ClearCallout::Start() {
    if (GameObject* go = calloutObj.get()) {
        calloutHome_ = go->localPosition();
        calloutSize_ = go->rectSize();
    }
    if (Text* t = txtCallout.get()) {
        calloutFont_ = t->fontSize();
        calloutTextSize_ = t->gameObject()->rectSize();
    }
    if (GameObject* go = streakObj.get()) streakHome_ = go->localPosition();
}

void ClearCallout::Awake() {
    token_ = game::PlayFeedback::OnPlayed.Subscribe([this](const game::PlayEvents& events) { OnPlayed(events); });
}

void ClearCallout::OnDestroy() { game::PlayFeedback::OnPlayed.Unsubscribe(token_); }

bool ClearCallout::ForLivePlayScreen() const {
    const game::GamePlay* live = game::GamePlay::Existing();
    return live && live->gameObject() == gameObject() && gameObject()->activeInHierarchy();
}

void ClearCallout::OnPlayed(const game::PlayEvents& events) {
    if (!ForLivePlayScreen()) return;
    bool dropped = false;
    int lines = 0;
    // Rows, columns and areas count alike: two rows and one column make 3, a TRIPLE.
    for (const game::PlayEvent& e : events) {
        if (e.kind == game::PlayEvent::Kind::Filled) dropped = true;
        if (e.kind == game::PlayEvent::Kind::Cleared)
            lines += static_cast<int>(e.rows.size() + e.columns.size() + e.areas.size());
    }
    // A list without a Filled event leaves the streak as it was, neither raised nor broken.
    if (!dropped) return;
    if (lines == 0) {
        streak_ = 0;
        return;
    }
    ++streak_;

    if (lines >= 2) {
        const float scale = CalloutScale(lines);
        // Larger by its size and its font, never by a scale: a scaled text is stretched anew in
        // every frame it shows, where one at its own size is copied.
        if (GameObject* go = calloutObj.get()) go->SetSize({calloutSize_.x * scale, calloutSize_.y * scale});
        if (Text* t = txtCallout.get()) {
            t->SetText(CalloutText(lines));
            t->SetFontSize(static_cast<int>(std::lround(static_cast<float>(calloutFont_) * scale)));
            t->gameObject()->SetSize({calloutTextSize_.x * scale, calloutTextSize_.y * scale});
        }
        Show(calloutObj.get());
        if (auto* audio = game::AudioManager::Existing()) audio->PlaySound(SoundFactory::Chime(lines));
    }
    // A single line raises the streak without a callout, so a second such drop in a row shows the
    // streak line alone.
    if (streak_ >= 2) {
        if (Text* t = txtStreak.get()) t->SetText(StreakText(streak_));
        Show(streakObj.get());
    }
    if (auto* audio = game::AudioManager::Existing(); audio && audio->isVibesEnabled)
        Engine::Get().platform().Vibrate(VIBRATION_MS);
}

void ClearCallout::Show(GameObject* go) {
    if (!go) return;
    // A callout still fading from the drop before gives way to this one.
    Tween::KillAll(go);
    std::vector<Graphic*> graphics;
    go->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) {
        // The fades belong to the graphics, not to the object, so they are stopped here one by
        // one. Alpha goes back to 1 because a fade may have been cut off halfway.
        Tween::KillAll(g);
        g->SetAlpha(1);
    }
    go->SetActive(true);
    // It springs up into place: a text that changed size every frame would be laid out and drawn
    // anew each time, where a moving one is drawn from the same picture.
    const Vector3 home = go == calloutObj.get() ? calloutHome_ : streakHome_;
    go->SetLocalPosition({home.x, home.y - POP_RISE, home.z});
    Tween::MoveLocal(go, home, POP_TIME).SetEase(Ease::OutBack);
    Ref<GameObject> ref = go;
    for (size_t i = 0; i < graphics.size(); ++i) {
        auto fade = Tween::Alpha(graphics[i], 0, FADE_TIME).SetDelay(SHOW_TIME);
        // The fades share delay and length, so the first one's end stands for them all and
        // switches the object off, about 1.2 s after the drop.
        if (i == 0)
            fade.OnComplete([ref] {
                if (GameObject* o = ref.get()) o->SetActive(false);
            });
    }
}

}  // namespace content
