#include "content/components/DeferredScreens.h"

#include "content/components/CoinBalanceLabel.h"

#include "content/components/AssetWarmup.h"
#include "content/components/ModePanelCloser.h"
#include "content/scenes/ScreensBuilder.h"
#include "engine/core/Lifecycle.h"
#include "screens/DailyRewardScreen.h"
#include "screens/MainScreen.h"
#include "screens/StackManager.h"

namespace content {

engine::GameObject* DeferredScreens::AsSceneBuild(engine::GameObject* (*build)(engine::GameObject*),
                                                 engine::GameObject* layer) {
    engine::detail::BeginBuild();
    engine::Ref<engine::GameObject> screen(build(layer));
    engine::detail::EndBuild({screen.get()});
    return screen.get();
}

void DeferredScreens::Start() { StartCoroutine(Build()); }

engine::Task DeferredScreens::Build() {
    // Start runs in the frame that draws the menu first: the building begins with the next one.
    co_await engine::NextFrame();
    engine::Ref<game::DailyRewardScreen> built;
    if (engine::GameObject* at = layer.get(); at && mainScreen.get())
        built = AsSceneBuild(&ScreensBuilder::DailyRewardScreen, at)->GetComponent<game::DailyRewardScreen>();
    // Stepwise, the menu is told of the panel a frame later: it opens the panel at once, and the
    // opening (the reward stored) is a frame's work of its own.
    if (AssetWarmup::Stepwise()) co_await engine::NextFrame();
    if (mainScreen.get() && built.get()) {
        mainScreen->dailyReward = built.get();
        // The menu's balance shows the reward's coins arriving once the panel has closed.
        if (engine::GameObject* pill = mainScreen->gameObject()->FindChild(ScreensBuilder::kMenuCoinsName))
            if (auto* label = pill->GetComponent<CoinBalanceLabel>()) {
                engine::Ref<game::DailyRewardScreen> panel(mainScreen->dailyReward.get());
                label->hold = [panel] {
                    const game::DailyRewardScreen* d = panel.get();
                    return d && d->IsOpen();
                };
            }
    }
    co_await engine::NextFrame();
    // Stepwise, the pop-ups' icons and faces are made over frames of their own before the
    // pop-ups, so that no frame both builds a pop-up and draws its art (the workers made it long
    // ago). They wait for the frames that open the reward panel and draw it first, long ones already.
    if (AssetWarmup::Stepwise()) {
        for (int i = 0; i < kPanelOpeningFrames; ++i) co_await engine::NextFrame();
        while (!AssetWarmup::StepPopupArt()) co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
    if (engine::GameObject* at = layer.get(); at && modePanelCloser.get())
        modePanelCloser->panel = AsSceneBuild(&ScreensBuilder::ModePanel, at);
    co_await engine::NextFrame();
    if (engine::GameObject* at = layer.get(); at && stack.get())
        stack->pauseScreen = AsSceneBuild(&ScreensBuilder::PauseScreen, at);
    co_await engine::NextFrame();
    if (engine::GameObject* at = layer.get(); at && stack.get())
        stack->gameOverScreen = AsSceneBuild(&ScreensBuilder::GameOverScreen, at);
    done_ = true;
    // Where there are no workers, the play screen's art is made here a piece a frame, not all in
    // the frame that builds the first play screen, and not in the frame of the last pop-up.
    if (!AssetWarmup::Stepwise()) co_return;
    co_await engine::NextFrame();
    while (artMayStart && !artMayStart()) co_await engine::NextFrame();
    while (!AssetWarmup::StepArt()) co_await engine::NextFrame();
}

}  // namespace content
