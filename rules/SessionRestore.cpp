/*
 * Copies the generator's saved record into the score manager, the play rules and the countdown,
 * and touches none of them when there is no record.
 */
#include "rules/SessionRestore.h"

#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/PreviousSessionData.h"
#include "score/ScoreManager.h"

namespace game {

void SessionRestore::Apply(const GameBoardGenerator& board, GamePlay& gamePlay) {
    const PreviousSessionData* record = board.previousSessionData.get();
    if (!record) return;
    ScoreManager* score = ScoreManager::Instance();
    score->SetScore(record->score);
    if (GameController::gameMode == GameMode::ADVANCE) score->SetLevel(record->level, record->exp);
    gamePlay.MoveCount = record->movesCount;
    // The same game goes on: a rescue it has used stays used.
    gamePlay.TotalRescueDone = record->totalRescueDone;
    gamePlay.TotalFreeRescueDone = record->totalFreeRescueDone;
    // A record without a time holds NO_REMAINING_TIME, and the countdown then keeps the time it
    // has. Any other value goes through SetTime, which holds it between 0 and the full time.
    if (Timer* timer = gamePlay.timeSlider.get(); timer && Timer::CountsDown(GameController::gameMode) &&
                                                     record->remainingTime != PreviousSessionData::NO_REMAINING_TIME)
        timer->SetTime(record->remainingTime);
}

}  // namespace game
