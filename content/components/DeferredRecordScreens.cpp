/*
 * Runs one coroutine that waits for the deferred screens and then builds the review, statistics
 * and daily screens with a frame between them. Review comes first because the game-over and
 * statistics screens are given a reference to it; the menu's links are made last, once all three
 * are built. done_ means the whole path was walked, ended_ that nothing more will be built, and
 * the stepwise art of DeferredScreens waits on the latter.
 */
#include "content/components/DeferredRecordScreens.h"

#include "content/components/DeferredScreens.h"
#include "content/components/ModePanelCloser.h"
#include "content/scenes/RecordScreensBuilder.h"
#include "content/scenes/ScreensBuilder.h"
#include "engine/core/Scene.h"
#include "save/HistoryStore.h"
#include "screens/DailyScreen.h"
#include "screens/GameOver.h"
#include "screens/MainScreen.h"
#include "screens/ReviewScreen.h"
#include "screens/SelectMode.h"
#include "screens/StackManager.h"
#include "screens/StatsScreen.h"

namespace content {


void DeferredRecordScreens::AddTo(engine::GameObject* host, DeferredScreens* after, engine::GameObject* layer) {
    auto* builder = host->AddComponent<DeferredRecordScreens>();
    builder->after = after;
    builder->layer = layer;
    // Stepwise, the art after the screens waits for these too: no frame builds a screen and makes art.
    if (after) {
        engine::Ref<DeferredRecordScreens> built(builder);
        after->artMayStart = [built] {
            // A builder that is gone counts as ended, or the art would wait forever.
            const DeferredRecordScreens* b = built.get();
            return !b || b->ended();
        };
    }
    host->scene()->CreateObject("HistoryStore")->AddComponent<game::HistoryStore>();
}

void DeferredRecordScreens::Start() { StartCoroutine(Build()); }

engine::Task DeferredRecordScreens::Build() {
    while (after.get() && !after->done()) co_await engine::NextFrame();
    // DeferredScreens sets its done_ in the frame that builds its last screen, so this extra frame
    // keeps the two builds apart.
    co_await engine::NextFrame();
    engine::GameObject* at = layer.get();
    game::StackManager* stack = game::StackManager::Existing();
    if (!at || !stack) {
        // ended_ is set on the early exits as well, since artMayStart would otherwise hold the art
        // back for good.
        ended_ = true;
        co_return;
    }
    engine::Ref<game::ReviewScreen> review(
        DeferredScreens::AsSceneBuild(&RecordScreensBuilder::ReviewScreen, at)->GetComponent<game::ReviewScreen>());
    if (engine::GameObject* over = stack->gameOverScreen.get())
        if (auto* gameOver = over->GetComponent<game::GameOver>()) gameOver->review = review;
    co_await engine::NextFrame();
    // The layer may have been destroyed during the wait, so its Ref is read again after each
    // build's frame.
    if (!(at = layer.get())) {
        ended_ = true;
        co_return;
    }
    auto* stats = DeferredScreens::AsSceneBuild(&RecordScreensBuilder::StatsScreen, at)->GetComponent<game::StatsScreen>();
    stats->review = review;
    co_await engine::NextFrame();
    if (!(at = layer.get())) {
        ended_ = true;
        co_return;
    }
    engine::GameObject* daily = DeferredScreens::AsSceneBuild(&RecordScreensBuilder::DailyScreen, at);
    engine::GameObject* menu = stack->mainMenu.get();
    // A mode panel that was not built leaves this link out; the menu's own links below do not
    // depend on it.
    if (auto* closer = menu ? menu->GetComponent<ModePanelCloser>() : nullptr)
        if (engine::GameObject* panel = closer->panel.get()) {
            if (auto* select = panel->GetComponent<game::SelectMode>()) select->dailyScreen = daily;
            daily->GetComponent<game::DailyScreen>()->panelToClose = panel;
        }
    if (auto* main = menu ? menu->GetComponent<game::MainScreen>() : nullptr) {
        main->reviewScreen = review;
        main->statsScreen = stats;
        // Opened over the menu, they close with it when a game starts (the first starts by itself).
        for (engine::GameObject* screen : {stats->gameObject(), daily, review->gameObject()})
            menu->AddComponent<ModePanelCloser>()->panel = screen;
    }
    done_ = true;
    ended_ = true;
}

}  // namespace content
