#pragma once
// Builds the screens that look back on games (statistics, daily challenge, review) once the
// deferred screens are built, one a frame, and hands them to the menu, the mode panel and the
// game-over screen that open them. None shows before the player asks for it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"

namespace content {

class DeferredScreens;

class DeferredRecordScreens : public engine::Component {
public:
    engine::Ref<DeferredScreens> after;  // waits for these to be built
    engine::Ref<engine::GameObject> layer;

    // Puts the builder on `host`, and the keeper of finished games (save/HistoryStore) beside it
    // for the whole run.
    static void AddTo(engine::GameObject* host, DeferredScreens* after, engine::GameObject* layer);

    void Start() override;
    bool done() const { return done_; }
    // The building has ended, with the screens built or not (no layer or stack to build on).
    bool ended() const { return ended_; }

private:
    engine::Task Build();
    bool done_ = false;
    bool ended_ = false;
};

}  // namespace content
