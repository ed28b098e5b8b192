#pragma once
// A game of any mode on the game's own main scene: the first (classic) game that the main menu
// starts by itself is left through the pause screen, and the mode is started from the mode panel,
// as a player does. The program-wide mode is put back to CLASSIC when the fixture goes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "board/Block.h"
#include "frame/GameController.h"
#include "frame/GameMode.h"
#include "rules/GamePlay.h"
#include "rules_fixture.h"
#include "score/CurrencyManager.h"
#include "screens/GamePlayUI.h"

namespace modes_test {

using namespace rules_test;
using game::GameMode;

inline const char* ModeButton(GameMode mode) {
    switch (mode) {
        case GameMode::CLASSIC: return "btn_classic";
        case GameMode::TIMED: return "btn_timed";
        case GameMode::BLAST: return "btn_blast";
        case GameMode::ADVANCE: return "btn_advance";
        case GameMode::CHALLENGE: return "btn_challenge";
        default: return "";
    }
}

class ModeGame {
public:
    explicit ModeGame(GameMode mode, std::map<std::string, IPreferenceStore::Value> prefs = {})
        : screen_(std::make_unique<PlayScreen>(std::move(prefs))) {
        if (mode != GameMode::CLASSIC) SwitchTo(mode);
    }
    ~ModeGame() {
        screen_.reset();
        game::GameController::gameMode = GameMode::CLASSIC;
    }

    // Home through the pause screen (which saves the game being left), then the mode's button.
    void SwitchTo(GameMode mode) {
        auto& g = s().game();
        g.Tap("btn_pause");
        g.StepSeconds(0.6);
        g.Tap("btn_home");
        g.StepSeconds(1.2);
        ASSERT_EQ(GamePlay::Existing(), nullptr) << "the pause screen's home left no main menu";
        g.Tap("btn_modes");
        g.StepSeconds(0.6);
        g.Tap(ModeButton(mode));
        g.StepSeconds(1.0);
        ASSERT_NE(GamePlay::Existing(), nullptr) << "no game of the mode started";
        ASSERT_EQ(game::GameController::gameMode, mode);
    }

    PlayScreen& s() { return *screen_; }
    testkit::TestGame& game() { return screen_->game(); }
    GamePlay* play() { return screen_->play(); }
    game::GamePlayUI* ui() { return game::GamePlayUI::Existing(); }
    int balance() { return game::CurrencyManager::Instance()->GetCoinBalance(); }

    std::vector<Block*> Bombs() {
        std::vector<Block*> bombs;
        for (const auto& ref : play()->blockGrid)
            if (ref->isBomb) bombs.push_back(ref.get());
        return bombs;
    }
    bool GameOverShown() { return screen_->gameOverScreen()->activeSelf(); }
    GameObject* RescuePanel() { return game().FindIncludingInactive(game::RescuePanel::SCREEN_NAME); }

private:
    std::unique_ptr<PlayScreen> screen_;
};

// Every third diagonal filled: no row, column or area is complete and no 3 x 3 square is free,
// so a single dropped on an empty cell clears nothing and leaves a 3 x 3 square without a move.
inline void FillDiagonals(PlayScreen& s) {
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if ((r + c) % 3 == 0) s.Fill({{r, c}});
}

}  // namespace modes_test
