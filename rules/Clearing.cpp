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
    highlightingBlocks.clear();
    const PlayEvents events = std::move(dropEvents_);
    dropEvents_.clear();
    const PlayEvents played = FeedbackOf(events);
    const auto cleared = std::find_if(events.begin(), events.end(),
                                      [](const PlayEvent& e) { return e.kind == PlayEvent::Kind::Cleared; });
    if (cleared != events.end()) {
        LineList rows, columns, areas;
        for (int row : cleared->rows)
            if (auto line = GetEntireRow(row)) rows.push_back(std::move(*line));
        for (int column : cleared->columns)
            if (auto line = GetEntireColumn(column)) columns.push_back(std::move(*line));
        // Areas in board order, each with its cells in board order.
        std::vector<int> areaIds = cleared->areas;
        std::sort(areaIds.begin(), areaIds.end());
        for (int area : areaIds) {
            BlockList cellsOfArea;
            BoardMask::ForEach(BoardMask::Area(area), [&](int i) {
                cellsOfArea.push_back(GetBlockAt(i / BoardMask::COLUMNS, i % BoardMask::COLUMNS));
            });
            areas.push_back(std::move(cellsOfArea));
        }
        // The cells are emptied at once; the refill and the save follow a frame later, so they
        // see the bombs as this drop leaves them. The break's first step shows the drop's rewards.
        dropEvents_ = events;
        StartCoroutine(BreakAllCompletedBlocks(std::move(rows), std::move(columns), std::move(areas), placed));
        dropEvents_.clear();
        UpdateBombs(events);
        PlayFeedback::OnPlayed.Raise(played);
        return;
    }
    UpdateBombs(events);
    // The refill, and with it the test for a possible move, comes before the points.
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) {
        spawner->ShowWaitingShapes(true);
        spawner->CheckOnBoardShapeStatus();
    }
    PlayRewards(events, false);
    // The drop has landed: the stored game is this one from now on.
    GameProgressManager::Instance()->SaveLandedDrop();
    PlayFeedback::OnPlayed.Raise(played);
}

PlayEvents GamePlay::FeedbackOf(const PlayEvents& events) {
    PlayEvents played;
    for (const PlayEvent& e : events) {
        if (e.kind != PlayEvent::Kind::Filled && e.kind != PlayEvent::Kind::Cleared &&
            e.kind != PlayEvent::Kind::BombWentOff)
            continue;
        played.push_back(e);
        if (e.kind == PlayEvent::Kind::Cleared) std::sort(played.back().areas.begin(), played.back().areas.end());
    }
    return played;
}

Task GamePlay::BreakAllCompletedBlocks(LineList breakingRows, LineList breakingColumns,
                                       LineList breakingAreas, int placingShapeBlockCount) {
    BlockList cells;
    for (const LineList* group : {&breakingRows, &breakingColumns, &breakingAreas})
        for (const BlockList& line : *group)
            for (const auto& ref : line)
                if (ref) AppendUnique(cells, ref);

    // A drop's points, coins and seconds (a rescue has none); the saved game below includes them.
    if (placingShapeBlockCount > 0) PlayRewards(dropEvents_, true);
    AudioManager::Instance()->PlayBreakSound();
    co_await StartCoroutine(BreakBlocks(std::move(cells)));
    // A game left in the frame of the break (restart, home) must not be refilled or written back.
    if (IsLeaving(gameObject())) co_return;
    if (GameController::gameMode == GameMode::TUTORIAL && placingShapeBlockCount > 0) OnTutorialRowCleared();
    if (core_) core_->Refill();
    if (BlockShapeSpawner* spawner = BlockShapeSpawner::Instance()) {
        spawner->ShowWaitingShapes(true);
        spawner->CheckOnBoardShapeStatus();
    }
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
