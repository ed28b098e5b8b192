// The events through which the board, the shapes, the score, the saved game and the countdown
// reach the folders above them: every play screen's managers listen while the screen lives and
// leave nothing behind, and a question nobody answers falls back as the direct call did without
// a listener.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "shapes/BlockShapeSpawner.h"

namespace modes_test {
namespace {

using game::Const;

struct Listened {
    const char* event;
    std::function<int()> count;
    int perPlayScreen;  // listeners a play screen adds: its managers that answer the event
};

std::vector<Listened> Events() {
    return {
        {"Block::OnBombWentOffEvent", [] { return Block::OnBombWentOffEvent.count(); }, 1},
        {"Block::OnAskThemeSpritesEvent", [] { return Block::OnAskThemeSpritesEvent.count(); }, 1},
        {"ScoreManager::OnLevelReachedEvent", [] { return game::ScoreManager::OnLevelReachedEvent.count(); }, 2},
        {"BlockShapeSpawner::OnCheckShapesEvent", [] { return game::BlockShapeSpawner::OnCheckShapesEvent.count(); }, 1},
        {"BlockShapeSpawner::OnRefreshEvent", [] { return game::BlockShapeSpawner::OnRefreshEvent.count(); }, 1},
        {"BlockShapeSpawner::OnBreakEffectsEvent", [] { return game::BlockShapeSpawner::OnBreakEffectsEvent.count(); }, 1},
        {"GamePlay::OnRescueOfferedEvent", [] { return GamePlay::OnRescueOfferedEvent.count(); }, 1},
        {"GamePlay::OnEndSequenceEvent", [] { return GamePlay::OnEndSequenceEvent.count(); }, 1},
        {"GamePlay::OnUndoAvailabilityEvent", [] { return GamePlay::OnUndoAvailabilityEvent.count(); }, 1},
        {"GameProgressManager::OnGatherRecordEvent", [] { return game::GameProgressManager::OnGatherRecordEvent.count(); }, 1},
        {"GameProgressManager::OnAskInProgressEvent", [] { return game::GameProgressManager::OnAskInProgressEvent.count(); }, 1},
        // The screen stack belongs to the main scene, not to the play screen.
        {"GamePlay::OnGameOverFadeEvent", [] { return GamePlay::OnGameOverFadeEvent.count(); }, 0},
        {"GamePlay::OnGameOverScreenEvent", [] { return GamePlay::OnGameOverScreenEvent.count(); }, 0},
        {"Timer::OnReturnWhileCountingEvent", [] { return game::Timer::OnReturnWhileCountingEvent.count(); }, 0},
    };
}

std::vector<int> Counts() {
    std::vector<int> counts;
    for (const Listened& e : Events()) counts.push_back(e.count());
    return counts;
}

TEST(LayerEvents, APlayScreensListenersGoWithItAndTheNextScreenHasTheSameNumber) {
    ModeGame m(GameMode::CLASSIC);
    const std::vector<int> playing = Counts();
    menu_walk::HomeThroughPause(m.game());
    const std::vector<int> home = Counts();
    menu_walk::StartFromModePanel(m.game(), GameMode::TIMED);
    const std::vector<int> playingAgain = Counts();
    const std::vector<Listened> events = Events();
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].event);
        EXPECT_EQ(playing[i] - home[i], events[i].perPlayScreen) << "listeners of the play screen";
        EXPECT_EQ(playingAgain[i], playing[i]) << "a second play screen adds no more than the first";
    }
}

TEST(LayerEvents, ARescueOfferWithoutAPanelEndsTheGameAsIfNoRescueCouldBeBought) {
    ModeGame m(GameMode::CLASSIC, {{"coinBalance", 500}});
    ASSERT_NE(m.ui(), nullptr);
    m.ui()->rescuePanel = nullptr;
    FillDiagonals(m.s());
    m.s().SetShapes({kSingle, kSquare3, 0});
    m.s().Drop(0, 0, 1);
    EXPECT_FALSE(m.play()->isRescuePanelShown) << "nobody showed the offer";
    EXPECT_TRUE(m.play()->isRescueOnScreen) << "the end sequence runs instead";
    m.game().StepSeconds(game::GamePlayUI::END_GREY_DELAY + game::GamePlayUI::END_GAMEOVER_DELAY + 0.05);
    EXPECT_TRUE(m.GameOverShown());
    EXPECT_EQ(m.balance(), 500) << "no rescue was bought";
}

}  // namespace
}  // namespace modes_test
