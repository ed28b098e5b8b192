// The tutorial's board: the middle row filled but for its middle cell, which alone takes drops.
#include "engine/services/Preferences.h"
#include "engine/world/Physics2D.h"
#include "rules/GamePlay.h"

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/Const.h"
#include "rules/TutorialHint.h"
#include "score/CurrencyManager.h"

namespace game {

void GamePlay::SetTutorial() {
    if (tutorialStep != 0) return;
    const PlayBoard board = PlayGame::TutorialBoard();
    BoardMask::ForEach(board.filled, [&](int i) {
        if (Block* cell = GetBlockAt(i / BoardMask::COLUMNS, i % BoardMask::COLUMNS))
            cell->SetBlockImage(TUTORIAL_BLOCK_ID, board.blockType[i]);
    });
}

void GamePlay::BlockPlaceDisable() {
    const PlayBoard board = PlayGame::TutorialBoard();
    for (const Ref<Block>& ref : blockGrid)
        if (Block* cell = ref.get(); cell && BoardMask::OnBoard(cell->rowID, cell->columnID))
            if (auto* collider = cell->GetComponent<BoxCollider2D>())
                collider->SetEnabled(!BoardMask::Has(board.closed, cell->rowID, cell->columnID));
}

Block* GamePlay::GetTutorialBlock() const {
    return blockGrid.empty() ? nullptr : blockGrid[blockGrid.size() / 2].get();
}

void GamePlay::OnTutorialRowCleared() {
    TutorialHint* hint = GetComponent<TutorialHint>();
    if (hint && hint->isShowing()) hint->Hide();
    if (hint) hint->ShowDone();
    // A stored flag that cannot be read counts as set: the reward is paid once, and the entry
    // stays as it was.
    if (PlayerPrefs::HasKey(TUTORIAL_REWARD_KEY) && PlayerPrefs::GetInt(TUTORIAL_REWARD_KEY, 1) != 0) return;
    PlayerPrefs::SetInt(TUTORIAL_REWARD_KEY, 1);
    // The balance writes and flushes the store, the flag with it.
    CurrencyManager::Instance()->AddCoinBalance(Const::TUTORIAL_REWARD_COIN);
    if (hint) hint->ShowReward();
}

}  // namespace game
