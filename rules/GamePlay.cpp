// Fields, start step and the undo snapshot of the play-rules controller.
#include "rules/GamePlay.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "frame/ProgramRandom.h"
#include "records/DailyDeal.h"
#include "save/PlaySession.h"
#include "rules/SessionRecordWriter.h"
#include "rules/SessionRestore.h"
#include "save/PreviousSessionData.h"
#include "score/ScoreManager.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

engine::Random& GamePlay::Random = ProgramRandom::generator;

// The generator is shared by the whole program, so the static flag lets only the first instance
// reseed it. A later play screen goes on from wherever the sequence stands.
GamePlay::GamePlay() {
    static bool seeded = false;
    if (!seeded) {
        Random = engine::Random();
        seeded = true;
    }
}

// The handlers capture this, so each token is kept for OnDestroy to unsubscribe. Each handler
// first compares Existing() with this, because an instance that is not the live one may still be
// subscribed when an event is raised.
void GamePlay::Awake() {
    Singleton<GamePlay>::Awake();
    bombToken_ = Block::OnBombWentOffEvent.Subscribe([this] {
        if (Existing() == this) OnBombCounterOver();
    });
    gatherToken_ = GameProgressManager::OnGatherRecordEvent.Subscribe([this](GameProgressManager::RecordGathering& gathering) {
        if (Existing() == this) SessionRecordWriter::Gather(gathering, *this);
    });
    checkShapesToken_ = BlockShapeSpawner::OnCheckShapesEvent.Subscribe([this](const std::vector<ShapeInfo*>& shapes) {
        if (Existing() == this && !CanExistingBlocksPlaced(shapes)) OnUnableToPlaceShape();
    });
    // A refresh changes the waiting shapes, so the core takes over the scene first. The snapshot
    // is then dropped, or an undo could bring the old shapes back.
    refreshToken_ = BlockShapeSpawner::OnRefreshEvent.Subscribe([this] {
        if (Existing() != this) return;
        AdoptScene();
        DropUndoSnapshot();
    });
    breakEffectsToken_ = BlockShapeSpawner::OnBreakEffectsEvent.Subscribe([this](BlockShapeSpawner::BreakEffects& effects) {
        if (Existing() != this) return;
        effects.panels = &actionPanels;
        effects.templates = &breakEffectObjs;
    });
    // The query is only ever set to true here, never to false, so an answer another listener has
    // given stays. A game whose end sequence has started does not count as running.
    inProgressToken_ = GameProgressManager::OnAskInProgressEvent.Subscribe([this](GameProgressManager::InProgressQuery& query) {
        if (Existing() == this && !isRescueOnScreen) query.gameRunning = true;
    });
}

void GamePlay::OnDestroy() {
    // The spawner holds a plain pointer to the core that this object owns, so it must be cleared
    // before core_ is destroyed. The comparison leaves the pointer alone when it already belongs
    // to another GamePlay's core.
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Existing(); spawner && core_ && spawner->core == core_.get())
        spawner->core = nullptr;
    Block::OnBombWentOffEvent.Unsubscribe(bombToken_);
    GameProgressManager::OnGatherRecordEvent.Unsubscribe(gatherToken_);
    GameProgressManager::OnAskInProgressEvent.Unsubscribe(inProgressToken_);
    BlockShapeSpawner::OnCheckShapesEvent.Unsubscribe(checkShapesToken_);
    BlockShapeSpawner::OnRefreshEvent.Unsubscribe(refreshToken_);
    BlockShapeSpawner::OnBreakEffectsEvent.Unsubscribe(breakEffectsToken_);
}

// Picks the seed in a fixed order: the daily date, then the seed in the saved record, then a fresh
// draw. A record without a seed falls through to the draw. Start calls this before MakeCore, so
// the seed is settled when the core's game is made.
void GamePlay::SeedGame() {
    const PreviousSessionData* record = GameBoardGenerator::Instance()->previousSessionData.get();
    if (PlaySession::daily) {
        // The daily challenge deals from its date alone. The program's generator is drawn from
        // all the same, so that what draws from it after the start does not depend on the mode.
        Random.Range(0, INT32_MAX);
        gameSeed_ = DailyDeal::SeedFor(PlaySession::dailyDate);
    } else if (record && record->seed) {
        gameSeed_ = *record->seed;
    } else {
        gameSeed_ = static_cast<uint32_t>(Random.Range(0, INT32_MAX));
    }
}

// The order matters: the cells must exist before SessionRestore fills in the saved game, and
// MakeCore reads the restored cells and counters for a resumed game. The steps after MakeCore read
// core_, which is not set before it.
void GamePlay::Start() {
    GameBoardGenerator* board = GameBoardGenerator::Instance();
    SeedGame();
    board->GenerateBoard(blockGrid);
    SessionRestore::Apply(*board, *this);
    // These lists refer to cells of the board, so they start empty for the new grid. The fresh
    // GameState has an empty boardState, which IsUndoAvailable takes as no snapshot.
    highlightingBlocks.clear();
    breakMarkBlocks.clear();
    gameStateData = GameState{};
    if (GameController::gameMode == GameMode::TUTORIAL) {
        tutorialStep = 0;
        SetTutorial();
        BlockPlaceDisable();
    }
    MakeCore();
    MoveCount = core_->state().moves;
    // A game gone on from its record keeps the record's clock, part of a second included.
    if (Timer* timer = timeSlider.get(); timer && recordReplays_ && core_->game().rules().clock)
        timer->ShowClock(core_->state());
    ScoreManager* score = ScoreManager::Instance();
    // With no best score yet the flag starts true. Otherwise it is true only when the restored
    // score is already above the best, so an equal score leaves it false.
    isCheckBestScore = score->bestScore == 0 ? true : score->Score > score->bestScore;
    CheckUndoCount();
}

Block* GamePlay::GetBlockAt(int rowID, int columnID) const {
    // The board is row-major, so the cell is normally at its index; the search covers a grid
    // built any other way.
    const int columns = GameBoardGenerator::Instance()->TotalColumns;
    // The column must be checked against the width, since row 0, column 9 would otherwise give the
    // index of row 1, column 0. With 9 columns, row 2, column 3 is index 21. The cell's own rowID
    // and columnID still have to agree before it is returned.
    if (rowID >= 0 && columnID >= 0 && columnID < columns) {
        const size_t index = static_cast<size_t>(rowID) * columns + columnID;
        if (index < blockGrid.size()) {
            Block* cell = blockGrid[index].get();
            if (cell && cell->rowID == rowID && cell->columnID == columnID) return cell;
        }
    }
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (cell && cell->rowID == rowID && cell->columnID == columnID) return cell;
    }
    return nullptr;
}

// Adds the closed cells to OpenBoard's result. Cells whose position lies off the mask are left
// out, as they have no bit to set.
PlayBoard GamePlay::Board() const {
    PlayBoard board = OpenBoard();
    for (const Ref<Block>& ref : blockGrid) {
        const Block* cell = ref.get();
        if (cell && BoardMask::OnBoard(cell->rowID, cell->columnID) && !CanReceiveDrop(*cell))
            board.closed |= BoardMask::Cell(cell->rowID, cell->columnID);
    }
    return board;
}

PlayBoard GamePlay::OpenBoard() const {
    PlayBoard board;
    for (const Ref<Block>& ref : blockGrid) {
        const Block* cell = ref.get();
        // Empty cells keep the defaults of PlayBoard, so only filled ones write a type or a
        // counter.
        if (!cell || !cell->isFilled || !BoardMask::OnBoard(cell->rowID, cell->columnID)) continue;
        const int i = BoardMask::Index(cell->rowID, cell->columnID);
        board.filled |= BoardMask::Cell(cell->rowID, cell->columnID);
        board.blockType[i] = static_cast<int16_t>(cell->blockType);
        // A bomb that has just gone off (counter 0) is still a bomb on the board.
        if (cell->isBomb) board.bombCounter[i] = std::max(cell->bombCounter, 1);
    }
    return board;
}

// Writes one entry for every element of blockGrid, a null reference included, so that entry i
// always belongs to cell i. It has to run before the dropped shape is written into the cells, or
// the snapshot would already contain the drop.
void GamePlay::SetCurrentState() {
    std::vector<BoardBlockState> board;
    board.reserve(blockGrid.size());
    for (const auto& ref : blockGrid) {
        Block* cell = ref.get();
        if (cell && cell->isFilled) {
            board.emplace_back(cell->blockID, cell->blockType, true, cell->blockImage->sprite());
            board.back().isBomb = cell->isBomb;
            board.back().bombCounter = cell->bombCounter;
        } else {
            board.emplace_back(-1, -1, false, nullptr);
        }
    }
    // A cell under the clear preview shows the mark; the snapshot keeps the block it really is.
    for (const auto& ref : breakMarkBlocks)
        if (Block* cell = ref.get(); cell && cell->isFilled)
            for (size_t i = 0; i < blockGrid.size(); ++i)
                if (blockGrid[i].get() == cell) board[i].blockImageSprite = cell->FilledSprite();
    gameStateData.boardState = std::move(board);
    BlockShapeSpawner::Instance()->SetCurrentState(gameStateData.containerState, gameStateData.containerPoolState);
    gameStateData.score = ScoreManager::Instance()->Score;
    gameStateData.timeBonus = core_ ? core_->state().bonusGiven : 0;
    // Set to 1 rather than increased, so there is one step of undo however many drops were made.
    undoCount = 1;
    CheckUndoCount();
}

// The core goes back first and MirrorCore then shows its state, so the scene is never the source
// of the undone game. The count drops to 0 afterwards, which turns a second call away until the
// next drop takes a snapshot.
void GamePlay::Undo() {
    if (!IsUndoAvailable()) return;
    core_->Undo();
    MirrorCore();
    --undoCount;
    CheckUndoCount();
}

// Clears both the data and the count, then raises the availability event so that listeners hear at
// once that there is nothing to undo.
void GamePlay::DropUndoSnapshot() {
    gameStateData = GameState{};
    undoCount = 0;
    CheckUndoCount();
}

void GamePlay::CheckUndoCount() {
    OnUndoAvailabilityEvent.Raise(undoCount > 0);
}

}  // namespace game
