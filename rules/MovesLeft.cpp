// The test for a possible move, the end of the game and the rescue operations.
#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"
#include "engine/world/Physics2D.h"
#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "play/PlayGame.h"
#include "score/CurrencyManager.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"
#include "save/GameProgressManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeBlock.h"
#include "shapes/ShapeInfo.h"

namespace game {

bool GamePlay::CanReceiveDrop(const Block& cell) {
    // The drag finds its cell by a ray cast, which passes cells whose collider is off.
    const BoxCollider2D* collider = cell.GetComponent<BoxCollider2D>();
    return !collider || collider->enabled();
}

bool GamePlay::CheckShapeCanPlace(Block* placingBlock, ShapeInfo* placingBlockShape) {
    if (!placingBlockShape) return true;
    if (!placingBlock) return false;
    return OpenBoard().PlaceFor(placingBlockShape->Cells(), placingBlock->rowID, placingBlock->columnID) != nullptr;
}

bool GamePlay::CanExistingBlocksPlaced(std::vector<ShapeInfo*> OnBoardBlockShapes) {
    bool any = false;
    const PlayBoard board = Board();
    for (ShapeInfo* shape : OnBoardBlockShapes) {
        if (!shape) continue;
        const bool fits = board.Fits(shape->Cells());
        shape->canPlace = fits;
        // Once the game is ending no shape can be used, whether it fits or not.
        const Color tint{1, 1, 1, fits && !isRescueOnScreen ? 1.0f : UNPLACEABLE_SHAPE_ALPHA};
        for (GameObject* child : shape->gameObject()->children())
            if (Image* image = child->GetComponent<Image>()) image->SetColor(tint);
        any = any || fits;
    }
    return any;
}

void GamePlay::OnUnableToPlaceShape() {
    if (IsGameEnding()) return;
    if (CanBuyRescue()) {
        isRescuePanelShown = true;
        // The clock waits for the player's choice (and stands still anyway if the game ends).
        if (Timer* timer = timeSlider.get()) timer->PauseTimer();
        bool panelShown = false;
        OnRescueOfferedEvent.Raise(panelShown);
        if (panelShown) return;
        isRescuePanelShown = false;
    }
    StartEndSequence();
}

void GamePlay::OnBombCounterOver() {
    if (IsGameEnding()) return;
    StartEndSequence();
}

void GamePlay::StartEndSequence() {
    isRescueOnScreen = true;
    // The clock stands still from here to the game-over screen.
    if (Timer* timer = timeSlider.get()) timer->PauseTimer();
    OnEndSequenceEvent.Raise();
}

bool GamePlay::CanBuyRescue() const {
    if (GameController::gameMode == GameMode::TUTORIAL) return false;
    return TotalRescueDone < MaxAllowedRescuePerGame &&
           CurrencyManager::Instance()->GetCoinBalance() >= Const::RESCUE_COIN;
}

void GamePlay::OnRescueBought() {
    isRescuePanelShown = false;
    if (!CurrencyManager::Instance()->deductBalance(Const::RESCUE_COIN)) {
        StartEndSequence();
        return;
    }
    OnRescueDone(false);
    if (Timer* timer = timeSlider.get(); timer && Timer::CountsDown(GameController::gameMode)) timer->ResumeTimer();
}

void GamePlay::OnRescueDeclined() {
    isRescuePanelShown = false;
    StartEndSequence();
}

void GamePlay::OnTimeOver() {
    if (isRescueOnScreen || !Timer::CountsDown(GameController::gameMode)) return;
    // The held shape goes back now, like a press the application takes away.
    if (currentShape) OnPointerCancel(PointerEventData{});
    // Time that has run out cannot be bought back: the end, never a rescue offer.
    if (IsGameEnding()) return;
    PlayFeedback::OnPlayed.Raise({PlayEvent{PlayEvent::Kind::TimeOver}});
    StartEndSequence();
}

void GamePlay::ChangeGrey() {
    const auto& sprites = BlockShapeSpawner::Instance()->blockTypeSprites;
    const SpritePtr grey = GREY_SPRITE < static_cast<int>(sprites.size()) ? sprites[GREY_SPRITE] : nullptr;
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (!cell) continue;
        Image* image = cell->blockImage.get();
        if (!image || !image->gameObject()->activeInHierarchy() || !image->sprite()) continue;
        // The bomb that ended the game keeps its look, so the greyed board still shows which one.
        if (cell->isBomb && cell->bombCounter <= 0) continue;
        if (grey) image->SetSprite(grey);
        Tween::ColorTo(image, {GREY_LEVEL, GREY_LEVEL, GREY_LEVEL, image->color().a}, GREY_TIME);
    }
}

bool GamePlay::isFreeRescueAvailable() {
    return MaxAllowedVideoWatchRescue < 0 || TotalFreeRescueDone < MaxAllowedVideoWatchRescue;
}

void GamePlay::OnRescueDone(bool isFreeRescue) {
    if (isFreeRescue)
        ++TotalFreeRescueDone;
    else
        ++TotalRescueDone;
    DropUndoSnapshot();
    Invoke(&GamePlay::ExecuteRescue, RESCUE_DELAY);
}

void GamePlay::ExecuteRescue() {
    if (!core_) return;
    AdoptScene();
    bool done = false;
    PlayEvents events = core_->Rescue(&done);
    if (!done) {
        // A free rescue beyond the paid ones the core counts: the core's count makes room for it.
        PlayState state = core_->state();
        state.rescuesUsed = std::max(0, core_->game().rules().rescuesPerGame - 1);
        core_->game().Restore(std::move(state));
        events = core_->Rescue(&done);
    }
    LineList rows, columns;
    const auto cleared = std::find_if(events.begin(), events.end(),
                                      [](const PlayEvent& e) { return e.kind == PlayEvent::Kind::Cleared; });
    if (cleared != events.end())
        for (size_t i = 0; i < cleared->rows.size() && i < cleared->columns.size(); ++i) {
            columns.push_back(GetEntireColumnForRescue(cleared->columns[i]));
            rows.push_back(GetEntireRowForRescue(cleared->rows[i]));
        }
    // The feedback names the whole band, filled or not.
    PlayEvents played = FeedbackOf(events);
    for (PlayEvent& e : played)
        if (e.kind == PlayEvent::Kind::Cleared) {
            e.cells = 0;
            for (int row : e.rows) e.cells |= BoardMask::Row(row);
            for (int column : e.columns) e.cells |= BoardMask::Column(column);
        }
    StartCoroutine(BreakAllCompletedBlocks(std::move(rows), std::move(columns), {}, 0));
    PlayFeedback::OnPlayed.Raise(played);
}

GamePlay::BlockList GamePlay::GetEntireColumnForRescue(int columnID) {
    BlockList result;
    const int rows = GameBoardGenerator::Instance()->TotalRows;
    for (int r = 0; r < rows; ++r)
        if (Block* cell = GetBlockAt(r, columnID)) result.push_back(cell);
    return result;
}

GamePlay::BlockList GamePlay::GetEntireRowForRescue(int rowID) {
    BlockList result;
    const int columns = GameBoardGenerator::Instance()->TotalColumns;
    for (int c = 0; c < columns; ++c)
        if (Block* cell = GetBlockAt(rowID, c)) result.push_back(cell);
    return result;
}

void GamePlay::OnRescueDiscarded() {
    Debug::Log("GameOver Called..");
    StartCoroutine(GameOverDelay(Const::GAMEOVER_FADE_TIME));
}

void GamePlay::OnGameOver() {
    StartCoroutine(GameOverDelay(Const::GAMEOVER_FADE_TIME));
}

Task GamePlay::GameOverDelay(float delayTime) {
    OnGameOverFadeEvent.Raise(delayTime);
    co_await WaitForSeconds(delayTime * 0.5f);
    if (IsLeaving(gameObject())) co_return;
    AudioManager::Instance()->PlayGainScoreSound();
    GameProgressManager::Instance()->ClearProgress();
    RaiseGameFinished();
    OnGameOverScreenEvent.Raise();
}

}  // namespace game
