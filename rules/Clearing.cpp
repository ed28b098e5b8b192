// Clearing and scoring the rows, columns and areas that a drop completes.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/flow/Coroutine.h"
#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "frame/Const.h"
#include "play/BoardMask.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"
#include "save/GameProgressManager.h"
#include "score/CurrencyManager.h"
#include "score/ScoreManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"

namespace game {

namespace {

template <class T>
void AppendUnique(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool Contains(const GamePlay::BlockList* list, Block* cell) {
    return list && std::find(list->begin(), list->end(), cell) != list->end();
}

}  // namespace

std::optional<GamePlay::BlockList> GamePlay::GetEntireRow(int rowID, const BlockList* includeBlocks) {
    const int columns = GameBoardGenerator::Instance()->TotalColumns;
    BlockList result;
    result.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        Block* cell = GetBlockAt(rowID, c);
        if (!cell) return std::nullopt;
        if (!cell->isFilled && !Contains(includeBlocks, cell)) return std::nullopt;
        result.push_back(cell);
    }
    return result;
}

std::optional<GamePlay::BlockList> GamePlay::GetEntireColumn(int columnID, const BlockList* includeBlocks) {
    const int rows = GameBoardGenerator::Instance()->TotalRows;
    BlockList result;
    result.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        Block* cell = GetBlockAt(r, columnID);
        if (!cell) return std::nullopt;
        if (!cell->isFilled && !Contains(includeBlocks, cell)) return std::nullopt;
        result.push_back(cell);
    }
    return result;
}

GamePlay::CompletedLines GamePlay::LinesCompletedBy(const BlockList& dropped) {
    CompletedLines result;
    if (dropped.empty() || !dropped.front()) return result;
    // The drop as the rules take it: the dropped cells over the board without them.
    PlayBoard board = OpenBoard();
    std::vector<FinderShape::Offset> offsets;
    const Block* first = dropped.front().get();
    for (const auto& ref : dropped) {
        if (!ref) continue;
        board.Empty(BoardMask::Cell(ref->rowID, ref->columnID));
        offsets.emplace_back(ref->rowID - first->rowID, ref->columnID - first->columnID);
    }
    // While a shape is held its own cells are those offsets (every drag event asks); after the drop
    // the cells alone say where it went.
    const ShapeInfo* held = currentShape.get();
    const bool heldCells = held && held->Cells().offsets() == offsets;
    const FinderShape made = heldCells ? FinderShape() : FinderShape(-1, std::move(offsets));
    const FinderShape& cells = heldCells ? held->Cells() : made;
    const FinderShape::Placement* placement = cells.At(first->rowID, first->columnID);
    if (!placement) return result;
    PlayBoard::Clears clears = board.ClearsOf(*placement);
    for (int row : clears.rows)
        if (auto line = GetEntireRow(row, &dropped)) result.rows.push_back(std::move(*line));
    for (int column : clears.columns)
        if (auto line = GetEntireColumn(column, &dropped)) result.columns.push_back(std::move(*line));
    // Areas in board order, each with its cells in board order.
    std::sort(clears.areas.begin(), clears.areas.end());
    for (int area : clears.areas) {
        BlockList cellsOfArea;
        BoardMask::ForEach(BoardMask::Area(area), [&](int i) {
            cellsOfArea.push_back(GetBlockAt(i / BoardMask::COLUMNS, i % BoardMask::COLUMNS));
        });
        result.areas.push_back(std::move(cellsOfArea));
    }
    result.clears = std::move(clears);
    return result;
}

void GamePlay::CheckBoardStatus() {
    const int placed = static_cast<int>(highlightingBlocks.size());
    const BlockList filled = std::move(highlightingBlocks);
    highlightingBlocks.clear();
    auto [breakingRows, breakingColumns, breakingAreas, clears] = LinesCompletedBy(filled);

    if (!breakingRows.empty() || !breakingColumns.empty() || !breakingAreas.empty()) {
        PlayEvents played = PlayedEvents(filled, clears);
        // The cells are emptied at once; the refill and the save follow a frame later, so they
        // see the bombs as this drop leaves them.
        StartCoroutine(BreakAllCompletedBlocks(std::move(breakingRows), std::move(breakingColumns),
                                               std::move(breakingAreas), placed));
        UpdateBombs();
        AddSpentBomb(played);
        PlayFeedback::OnPlayed.Raise(played);
        return;
    }
    UpdateBombs();
    PlayEvents played = PlayedEvents(filled, {});
    AddSpentBomb(played);
    // The refill, and with it the test for a possible move, comes before the points.
    BlockShapeSpawner::Instance()->FillShapeContainer(true);
    ScoreManager::Instance()->AddScore(placed, posTouchUpShape, false);
    // The drop has landed: the stored game is this one from now on.
    GameProgressManager::Instance()->SaveLandedDrop();
    PlayFeedback::OnPlayed.Raise(played);
}

PlayEvents GamePlay::PlayedEvents(const BlockList& filled, const PlayBoard::Clears& clears) {
    PlayEvents events;
    if (!filled.empty()) {
        PlayEvent fill{PlayEvent::Kind::Filled};
        for (const auto& ref : filled)
            if (const Block* cell = ref.get()) fill.cells |= BoardMask::Cell(cell->rowID, cell->columnID);
        events.push_back(std::move(fill));
    }
    if (clears.count() == 0) return events;
    PlayEvent cleared{PlayEvent::Kind::Cleared};
    cleared.cells = clears.cells;
    cleared.rows = clears.rows;
    cleared.columns = clears.columns;
    cleared.areas = clears.areas;
    events.push_back(std::move(cleared));
    return events;
}

void GamePlay::AddSpentBomb(PlayEvents& events) const {
    for (const auto& ref : blockGrid)
        if (const Block* cell = ref.get(); cell && cell->isBomb && cell->bombCounter <= 0) {
            PlayEvent wentOff{PlayEvent::Kind::BombWentOff};
            wentOff.cell = BoardMask::Index(cell->rowID, cell->columnID);
            events.push_back(std::move(wentOff));
            return;
        }
}

Task GamePlay::BreakAllCompletedBlocks(LineList breakingRows, LineList breakingColumns,
                                       LineList breakingAreas, int placingShapeBlockCount) {
    BlockList cells;
    for (const LineList* group : {&breakingRows, &breakingColumns, &breakingAreas})
        for (const BlockList& line : *group)
            for (const auto& ref : line)
                if (ref) AppendUnique(cells, ref);
    const int lines = static_cast<int>(breakingRows.size() + breakingColumns.size());
    const int areaCount = static_cast<int>(breakingAreas.size());

    if (placingShapeBlockCount > 0) {
        ScoreManager::Instance()->AddScore((lines + areaCount) * CLEAR_POINTS, posTouchUpShape, true);
        // A coin for every cleared row, column and area; the tutorial pays its own reward.
        if (GameController::gameMode != GameMode::TUTORIAL)
            CurrencyManager::Instance()->AddCoinBalance((lines + areaCount) * Const::REWARD_COIN);
        // A good player keeps a timed game alive; the saved game below includes the bonus.
        if (Timer* timer = timeSlider.get(); timer && Timer::CountsDown(GameController::gameMode))
            timer->AddClearBonus(lines + areaCount);
    }
    AudioManager::Instance()->PlayBreakSound();
    co_await StartCoroutine(BreakBlocks(std::move(cells)));
    // A game left in the frame of the break (restart, home) must not be refilled or written back.
    if (IsLeaving(gameObject())) co_return;
    if (GameController::gameMode == GameMode::TUTORIAL && placingShapeBlockCount > 0) OnTutorialRowCleared();
    BlockShapeSpawner::Instance()->FillShapeContainer(true);
    // Only now has a clearing drop (or a rescue) landed: refilled, scored and its bombs counted.
    GameProgressManager::Instance()->SaveLandedDrop();
}

Task GamePlay::BreakBlocks(BlockList blocks) {
    for (const auto& ref : blocks) {
        Block* cell = ref.get();
        if (!cell) continue;
        if (cell->blockType != -1) {
            if (GameObject* effect = TakeBreakEffect()) {
                effect->SetWorldPosition(cell->blockImage->gameObject()->worldPosition());
                effect->SetActive(true);
            }
        }
        cell->BreakBlock();
    }
    co_await NextFrame();
}

GameObject* GamePlay::TakeBreakEffect() {
    // Played-out effects hide themselves; reusing them keeps the panel from growing every clear.
    GameObject* panel = actionPanels.at(0).get();
    for (GameObject* child : panel->children())
        if (!child->activeSelf() && !child->markedForDestroy()) return child;
    return Instantiate(*breakEffectObjs.at(0), panel);
}

}  // namespace game
