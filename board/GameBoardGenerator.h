#pragma once
// Builds the 9 x 9 board when the play screen starts, centred on BoardContent, hands the cells to
// the play rules in row-major order and lets the saved game fill them (the saved score, moves,
// rescues and time are put back by the play rules' start, SessionRestore, right after). Sits on the same scene object as
// GameProgressManager; its start must run before the starts of GamePlay and BlockShapeSpawner.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"
#include "frame/Singleton.h"

namespace game {

class Block;
struct PreviousSessionData;

class GameBoardGenerator : public Singleton<GameBoardGenerator> {
public:
    static constexpr const char* kPlayScreenManager = "GameBoardGenerator";
    int TotalRows = 0;     // 9 once the board is built, whatever the scene holds
    int TotalColumns = 0;
    int AreaSize = 0;      // set in the scene; areas are always 3 x 3 (see GetAreaNumber)
    int blockSpace = 0;    // gap between cells in canvas units (set in the scene)
    Ref<GameObject> BoardContent;               // its local origin is the board's centre
    const Template* emptyBlockTemplate = nullptr;  // the cell template
    int startPosx = 0;     // position of the top-left cell
    int startPosy = 0;
    int blockWidth = 0;
    int blockHeight = 0;
    float BlockSize = 1;   // scale of a shape while it is dragged (set in the scene)
    // The saved game read at the start; null when there is none. Kept for the play screen's life.
    std::shared_ptr<PreviousSessionData> previousSessionData;

    void Start() override;

    // Called once, by GamePlay's start, with its blockGrid, to which the cells are appended. Ends
    // by applying the saved game's cells.
    void GenerateBoard(std::vector<Ref<Block>>& blockGrid);
    // 3 * (row / 3) + column / 3; 0 for a position off the board.
    int GetAreaNumber(int rowIndex, int columnIndex);
    SpritePtr GetAreaSprite(int rowIndex, int columnIndex);

private:
    GameObject* GenerateNewBlock(int rowIndex, int columnIndex);
    // Fills the cells and bombs of `grid` from previousSessionData; without one, deletes the
    // stored record of the current mode.
    void SetupPreviousSessionBoard(const std::vector<Ref<Block>>& grid);
};

}  // namespace game
