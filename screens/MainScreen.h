#pragma once
// The main menu. The first time it is active it starts a game by itself, in the mode the player
// was last in (after the daily reward panel, when today brings one, has been closed), so that a
// restarted game resumes what was interrupted; later visits wait for its play button, which runs
// the same play sequence in CLASSIC.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/EventSystem.h"
#include "play/GameMode.h"
#include "frame/Prelude.h"
#include "screens/DailyRewardScreen.h"
#include "screens/StatsScreen.h"

namespace game {

class MainScreen : public Component {
public:
    // Finger travel before a press becomes a drag, and the inch it is measured against.
    static constexpr float DRAG_THRESHOLD_CM = 0.5f;
    static constexpr float CM_PER_INCH = 2.54f;
    // Wait between the start of the play sequence and the banner advert.
    static constexpr float PLAY_START_DELAY = 1.0f;

    Ref<EventSystem> eventSystem;  // set in the scene; its drag threshold is set here
    // Frames the reward panel may take to be built before the first game starts without it.
    static constexpr int PANEL_WAIT_FRAMES = 10;

    Ref<DailyRewardScreen> dailyReward;  // set once the panel is built
    // Set once the screens that look back on games are built (after the menu's first frames).
    Ref<StatsScreen> statsScreen;
    Ref<ReviewScreen> reviewScreen;
    // Frames a shared game's review may wait for its screen to be built.
    static constexpr int REVIEW_WAIT_FRAMES = 30;

    // Runs once in the life of the main menu: the drag threshold and the first play sequence.
    void Start() override;

    void OnPlayButtonPressed();
    void OnStatsButtonPressed();
    // The review of the code the program was started with (ShareInbox::startCode), instead of the
    // first game; a code that does not decode opens the statistics with the reason.
    Task ShowStartCode();
    // Banner, fade, a new play screen in `mode`, then the main menu closes; nothing when, by the
    // end of the wait, the player has opened a screen that looks back on games over the menu.
    Task ActiveGamePlayDelay(GameMode mode = GameMode::CLASSIC);
    // The mode the last game was started in ("LastGameMode"); CLASSIC when none was stored or
    // the stored text names no mode that a game can be started in from the menu.
    static GameMode RememberedMode();
    // Opens the daily reward panel over the menu once it has been built (a frame or two after
    // the menu's first); the first game follows the panel's closing.
    Task ShowDailyReward();
    // A statistics, daily challenge or review screen is open over the menu.
    bool LookingBack() const;
};

}  // namespace game
