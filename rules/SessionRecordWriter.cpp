/*
 * Fills the XML tree behind gathering.root from two sources: the core's PlayState gives score,
 * moves, bombs, level and clock, while GamePlay and its cells give the rescues and the shape each
 * block came from. The scene is adopted into the core before anything is read, so both sources
 * describe the same board. Bombs, level progress and remaining time are appended only in the modes
 * that use them. The result becomes Gathered as the last step, so an early return never reports
 * success.
 */
#include "rules/SessionRecordWriter.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/GameController.h"
#include "play/BombRules.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/SessionRecordNames.h"
#include "score/ScoreManager.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

using namespace record;

void SessionRecordWriter::Gather(GameProgressManager::RecordGathering& gathering, GamePlay& live) {
    pugi::xml_node root = *gathering.root;
    GameBoardGenerator* board = gathering.manager ? gathering.manager->GetComponent<GameBoardGenerator>() : nullptr;
    if (!board) board = GameBoardGenerator::Existing();
    GamePlay* gamePlay = &live;
    ScoreManager* scoreManager = ScoreManager::Existing();
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    if (!board || !scoreManager || !spawner) return;
    const int rows = board->TotalRows;
    const int columns = board->TotalColumns;
    // The rows below index blockGrid by r * columns + c without a further check, so the grid must
    // hold at least rows * columns cells.
    if (rows < 0 || columns < 0 || static_cast<int>(gamePlay->blockGrid.size()) < rows * columns) {
        gathering.result = GameProgressManager::RecordGathering::Result::BoardIncomplete;
        return;
    }

    // What the scene shows is the game, also where a layout made by hand has changed it.
    gamePlay->AdoptScene();
    // Fetched after AdoptScene, so that the state read from here on includes what the scene has
    // changed.
    const RecordedGame* core = gamePlay->Core();
    if (!core) return;
    const PlayState& st = core->state();
    root.child(kModeName).text().set(GameModeName(GameController::gameMode));
    // The shape a cell came from is the cells' own (a look the core does not keep); the rest is
    // the core's.
    auto appendRows = [&](pugi::xml_node parent, auto valueOf) {
        // Writes one element per board row. The values 7, -1 and 2 give "7,-1,2," and the last
        // comma is then dropped; with no columns the text stays empty and there is nothing to
        // drop.
        for (int r = 0; r < rows; ++r) {
            std::string text;
            for (int c = 0; c < columns; ++c) {
                const Block* cell = gamePlay->blockGrid[r * columns + c].get();
                text += std::to_string(valueOf(cell, r, c));
                text += ",";
            }
            if (!text.empty()) text.pop_back();
            parent.append_child(kRow).text().set(text.c_str());
        }
    };
    // The OnBoard test comes first so that Index and the shift are evaluated only for cells the
    // mask covers.
    const auto filled = [&](int r, int c) {
        return BoardMask::OnBoard(r, c) && ((st.board.filled >> BoardMask::Index(r, c)) & 1);
    };
    // A cell outside the mask has no bit in the core, so its own blockID is written. Inside the
    // mask the core decides: an unfilled cell is -1 whatever its Block still holds.
    appendRows(root.child(kBlockData), [&](const Block* cell, int r, int c) {
        if (!BoardMask::OnBoard(r, c)) return cell ? cell->blockID : -1;
        return filled(r, c) && cell ? cell->blockID : -1;
    });
    appendRows(root.child(kBlockTypeData), [&](const Block* cell, int r, int c) {
        if (!BoardMask::OnBoard(r, c)) return cell ? cell->blockType : -1;
        return filled(r, c) ? static_cast<int>(st.board.blockType[BoardMask::Index(r, c)]) : -1;
    });
    std::string shapes;
    // Shape ids are joined in the order of st.waiting, so ids 4 and 11 become "4,11", and no
    // waiting shapes give an empty text.
    for (int id : st.waiting) shapes += std::to_string(id) + ",";
    if (!shapes.empty()) shapes.pop_back();
    root.child(kShapeInfo).text().set(shapes.c_str());
    root.child(kScore).text().set(std::to_string(st.score).c_str());
    root.child(kTotalRescueDone).text().set(std::to_string(gamePlay->TotalRescueDone).c_str());
    root.child(kTotalFreeRescueDone).text().set(std::to_string(gamePlay->TotalFreeRescueDone).c_str());
    root.child(kMovesCount).text().set(std::to_string(st.moves).c_str());
    if (BombRules::HasBombs(GameController::gameMode)) {
        pugi::xml_node bombs = root.append_child(kBombs);
        for (int i = 0; i < BoardMask::CELLS; ++i) {
            // A bomb that has gone off (0) stays on the board and in the record.
            const bool bomb = st.board.IsBomb(i) || (((st.board.filled >> i) & 1) &&
                                                     st.board.blockType[i] == BombRules::BOMB_BLOCK_TYPE);
            if (!bomb) continue;
            pugi::xml_node node = bombs.append_child(kPlacedBomb);
            // The flat index is split back into row and column: were COLUMNS 8, index 19 would be
            // row 2, column 3.
            node.append_attribute(kRowAttribute).set_value(i / BoardMask::COLUMNS);
            node.append_attribute(kColumnAttribute).set_value(i % BoardMask::COLUMNS);
            node.append_attribute(kCounterAttribute).set_value(static_cast<int>(st.board.bombCounter[i]));
        }
    }
    if (GameController::gameMode == GameMode::ADVANCE) {
        pugi::xml_node progress = root.append_child(kLevelProgress);
        progress.append_attribute(kLevelAttribute).set_value(st.level);
        progress.append_attribute(kExpAttribute).set_value(st.exp);
    }
    if (Timer::CountsDown(GameController::gameMode) && gamePlay->timeSlider) {
        // The cast drops the fraction after clamping, so 42.9 seconds are saved as 42.
        const int seconds = static_cast<int>(std::clamp(st.clockSeconds, 0.0f, static_cast<float>(ModeRules::CLOCK_SECONDS)));
        root.append_child(kRemainingTime).text().set(std::to_string(seconds).c_str());
    }
    // A record the core's rules can replay travels with the saved game.
    if (gamePlay->Core() && gamePlay->RecordReplays() && core->game().rules().catalogue == ModeRules::For(st.mode).catalogue)
        gathering.recordText = gamePlay->RecordLine();
    gathering.result = GameProgressManager::RecordGathering::Result::Gathered;
}

}  // namespace game
