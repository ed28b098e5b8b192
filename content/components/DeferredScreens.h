#pragma once
// Builds the screens the main menu's first frame does not show (the daily reward panel, the mode
// panel, the pause and game-over screens) after that frame, one per frame, so that the menu
// appears and takes input sooner and no frame carries all of them. The reward panel comes first:
// the menu opens it as soon as it is there. The others are built long before a game can ask for
// them: the first game starts a second after launch. Where the art is made stepwise (no
// threads), the reward panel reaches the menu a frame after its build (the menu opens it at
// once), the icons and faces of the pop-ups are made over frames of their own before the pop-ups
// once the panel has opened, and the rest of the play screen's art follows, a piece a frame,
// from the frame after the last pop-up.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"

namespace game {
class MainScreen;
class StackManager;
}

namespace content {

class ModePanelCloser;

class DeferredScreens : public engine::Component {
public:
    // Stepwise, the frames after the menu is told of the reward panel that carry nothing else:
    // the menu opens the panel in the first, and the second draws it whole for the first time.
    static constexpr int kPanelOpeningFrames = 2;

    engine::Ref<engine::GameObject> layer;  // where the screens go
    engine::Ref<game::StackManager> stack;
    engine::Ref<ModePanelCloser> modePanelCloser;
    engine::Ref<game::MainScreen> mainScreen;  // told of the reward panel
    // Stepwise, the rest of the play screen's art waits until this says yes (null: at once), so
    // that screens built after these (a frame each) get frames without art of their own.
    std::function<bool()> artMayStart;

    void Start() override;
    bool done() const { return done_; }
    // Builds a screen as the scene's own objects are built: one that ends up hidden wakes at its
    // first showing, exactly as it would have had it been built with the scene.
    static engine::GameObject* AsSceneBuild(engine::GameObject* (*build)(engine::GameObject*), engine::GameObject* layer);

private:
    engine::Task Build();
    bool done_ = false;
};

}  // namespace content
