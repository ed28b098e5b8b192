/*
 * Decides what follows the menu's start: a received share code, the daily reward, or a game in the
 * remembered mode, in that order. The reward path and the play button also lead to
 * ActiveGamePlayDelay, which waits briefly, gives way to an open record screen and otherwise swaps
 * the menu for the play screen.
 */
#include "screens/MainScreen.h"

#include <utility>

#include "engine/flow/Coroutine.h"
#include "engine/services/Application.h"
#include "engine/services/Preferences.h"
#include "engine/ui/EventSystem.h"

#include "audio/AudioManager.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "save/PlaySession.h"
#include "screens/ExtentionMethods.h"
#include "screens/ShareInbox.h"
#include "screens/StackManager.h"
#include "services/AdManager.h"

namespace game {

void MainScreen::Start() {
    // Turns a finger travel in centimetres into pixels, so dragging feels alike on different
    // screens: 0.5 cm at 254 dpi is 50 pixels.
    if (EventSystem* es = eventSystem.get())
        es->pixelDragThreshold = static_cast<int>(Screen::dpi() * DRAG_THRESHOLD_CM / CM_PER_INCH);
    if (!ShareInbox::startCode.empty()) {
        StartCoroutine(ShowStartCode());
        return;
    }
    // A first game starting under the reward panel would hide it: the game waits for its closing.
    if (DailyRewardScreen::IsRewardDue()) {
        StartCoroutine(ShowDailyReward());
        return;
    }
    StartCoroutine(ActiveGamePlayDelay(RememberedMode()));
}

void MainScreen::OnPlayButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    StartCoroutine(ActiveGamePlayDelay());
}

void MainScreen::OnStatsButtonPressed() {
    if (!InputManager::ButtonGate()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (StatsScreen* stats = statsScreen.get()) stats->Open();
}

Task MainScreen::ShowStartCode() {
    // Taking the code empties the inbox, so a later Start does not show it again.
    const std::string code = std::exchange(ShareInbox::startCode, std::string());
    // The wait is bounded; if a screen is still missing afterwards, its branch below does nothing.
    for (int i = 0; i < REVIEW_WAIT_FRAMES && !(reviewScreen.get() && statsScreen.get()); ++i) co_await NextFrame();
    std::string message;
    const std::optional<GameRecord> record = ShareInbox::Decode(code, message);
    if (record) {
        if (ReviewScreen* review = reviewScreen.get()) review->Show(*record);
    } else if (StatsScreen* stats = statsScreen.get()) {
        stats->Open();
        if (Toast* toast = stats->toast.get()) toast->Show(message);
    }
}

Task MainScreen::ShowDailyReward() {
    // The panel is built after the menu's first frame.
    for (int i = 0; i < PANEL_WAIT_FRAMES && !dailyReward.get(); ++i) co_await NextFrame();
    Ref<MainScreen> self(this);
    auto startGame = [self] {
        if (MainScreen* menu = self.get()) menu->StartCoroutine(menu->ActiveGamePlayDelay(RememberedMode()));
    };
    DailyRewardScreen* daily = dailyReward.get();
    // The game starts when the panel closes, or at once if there is no panel or it declines to
    // show.
    if (!daily || !daily->Show(startGame)) startGame();
}

bool MainScreen::LookingBack() const {
    const GameObject* layer = gameObject()->parent();
    if (!layer) return false;
    for (const GameObject* screen : layer->children())
        if (screen->activeSelf() && screen->GetComponent<RecordScreen>()) return true;
    return false;
}

GameMode MainScreen::RememberedMode() {
    const std::optional<GameMode> mode = ParseGameMode(PlayerPrefs::GetString(StackManager::LAST_MODE_KEY));
    // A missing or unreadable mode becomes CLASSIC, and so does the tutorial.
    if (!mode || *mode == GameMode::TUTORIAL) return GameMode::CLASSIC;
    return *mode;
}

Task MainScreen::ActiveGamePlayDelay(GameMode mode) {
    co_await WaitForSeconds(PLAY_START_DELAY);
    // Checked after the delay, since a record screen may have been opened during it.
    if (LookingBack()) co_return;
    AdManager::Instance()->InitAd();
    co_await NextFrame();

    StackManager* stack = StackManager::Instance();
    stack->FadeOut(Const::LOADING_FADE_TIME);
    // Mode and daily flag are set before ActivateGamePlay so that they are in place when the play
    // screen comes up.
    GameController::gameMode = mode;
    PlaySession::daily = false;
    stack->ActivateGamePlay();
    co_await NextFrame();

    ExtentionMethods::Deactivate(StackManager::Instance()->mainMenu.get(), true);
}

}  // namespace game
