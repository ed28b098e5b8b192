#pragma once
// The play screen for the play-rules tests, with helpers to lay out a board, put known shapes into
// the containers and drag them with the pointer as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "tests/testkit/TestGame.h"

namespace rules_test {

using namespace engine;
using game::Block;
using game::BlockShapeSpawner;
using game::GameBoardGenerator;
using game::GamePlay;
using game::ShapeInfo;

// Shapes of the normal catalogue that the tests use.
enum ShapeId {
    kSingle = 100,   // one block, colour type 0
    kDomino = 101,   // XX, type 0
    kLine3 = 103,    // XXX, type 1
    kColumn3 = 104,  // three down, type 1
    kLine5 = 107,    // XXXXX, type 1
    kSquare2 = 109,  // 2 x 2, type 2
    kSquare3 = 110,  // 3 x 3, type 2
};

// The play screen of the game's own main scene: the first classic game, which the main menu
// starts by itself. Tests lay out the board and the waiting shapes they need on it.
class PlayScreen {
public:
    // Game time after boot by which the first game's play screen runs and its shapes have slid in.
    static constexpr double kSettleSeconds = 2.0;

    explicit PlayScreen(std::map<std::string, IPreferenceStore::Value> prefs = {}) {
        game::GameController::gameMode = game::GameMode::CLASSIC;
        testkit::Options options;
        options.prefs = std::move(prefs);
        game_ = std::make_unique<testkit::TestGame>(options);
        game_->StepSeconds(kSettleSeconds);
        if (!GamePlay::Existing()) ADD_FAILURE() << "the main scene started no game";
        canvas_ = Canvas::main()->gameObject();
        gameOver_ = game::StackManager::Instance()->gameOverScreen;
    }

    testkit::TestGame& game() { return *game_; }
    GamePlay* play() const { return GamePlay::Existing(); }
    BlockShapeSpawner* spawner() const { return BlockShapeSpawner::Existing(); }
    game::ScoreManager* score() const { return game::ScoreManager::Existing(); }
    GameObject* gameOverScreen() const { return gameOver_.get(); }
    GameObject* actionPanel() const { return play()->actionPanels.at(0).get(); }
    Text* popupText() const { return game::ScoreManager::Existing()->scoreActionTxt.get(); }

    Block* Cell(int row, int column) const { return play()->GetBlockAt(row, column); }

    // Fills cells as a drop would (shape id 1), in the given colour type.
    void Fill(const std::vector<std::pair<int, int>>& cells, int type = 0) {
        for (auto [r, c] : cells) Cell(r, c)->SetBlockImage(1, type);
    }
    void FillRow(int row, std::vector<int> exceptColumns = {}, int type = 0) {
        for (int c = 0; c < 9; ++c)
            if (std::find(exceptColumns.begin(), exceptColumns.end(), c) == exceptColumns.end())
                Cell(row, c)->SetBlockImage(1, type);
    }
    void FillColumn(int column, std::vector<int> exceptRows = {}, int type = 0) {
        for (int r = 0; r < 9; ++r)
            if (std::find(exceptRows.begin(), exceptRows.end(), r) == exceptRows.end())
                Cell(r, column)->SetBlockImage(1, type);
    }
    int FilledCount() const {
        int n = 0;
        for (const auto& cell : play()->blockGrid) n += cell->isFilled;
        return n;
    }

    GameObject* Container(int i) const { return spawner()->ShapeContainers.at(i).get(); }
    ShapeInfo* ShapeIn(int i) const { return BlockShapeSpawner::ShapeIn(Container(i)); }
    // Replaces the waiting shapes: one id per container, 0 for an empty container.
    void SetShapes(std::vector<int> ids) {
        for (size_t i = 0; i < spawner()->ShapeContainers.size(); ++i) {
            if (ShapeInfo* old = ShapeIn(static_cast<int>(i))) DestroyImmediate(old->gameObject());
            if (i < ids.size() && ids[i] != 0)
                spawner()->CreateShapeWithID(Container(static_cast<int>(i)), ids[i], false);
        }
    }

    Vector2 CanvasOf(Vector3 world) const {
        return Canvas::main()->ScreenToCanvas(Camera::main()->WorldToScreenPoint(world));
    }
    Vector2 CanvasOf(const GameObject* go) const { return CanvasOf(go->worldPosition()); }

    // Press on the shape of a container (its centre).
    void PickUp(int container, int pointer = 0) {
        pressAt_ = CanvasOf(ShapeIn(container)->gameObject());
        game_->PointerDown(pointer, pressAt_);
    }
    // Moves the finger so that the held shape's first block lies over the cell. The first move
    // leaves the drag threshold behind wherever the cell is.
    void DragOver(int row, int column, int pointer = 0) {
        ShapeInfo* shape = play()->currentShape.get();
        ASSERT_NE(shape, nullptr) << "no shape held";
        if (!dragging_) {
            game_->PointerMove(pointer, {pressAt_.x, pressAt_.y + 60});
            dragging_ = true;
        }
        game_->PointerMove(pointer, FingerFor(shape, Cell(row, column)->gameObject()->worldPosition()));
    }
    // Moves the finger so that the first block is at a canvas position (for off-board drags).
    void DragFirstBlockTo(Vector2 canvasPos, int pointer = 0) {
        ShapeInfo* shape = play()->currentShape.get();
        ASSERT_NE(shape, nullptr) << "no shape held";
        if (!dragging_) {
            game_->PointerMove(pointer, {pressAt_.x, pressAt_.y + 60});
            dragging_ = true;
        }
        const float worldPerCanvas = WorldPerCanvasUnit();
        game_->PointerMove(pointer, FingerFor(shape, {canvasPos.x * worldPerCanvas, canvasPos.y * worldPerCanvas, 0}));
    }
    void Release(int pointer = 0) {
        game_->PointerUp(pointer, lastFinger_);
        dragging_ = false;
    }
    // Pick up, drag over the cell, let go.
    void Drop(int container, int row, int column) {
        PickUp(container);
        DragOver(row, column);
        Release();
    }

private:
    Vector2 FingerFor(ShapeInfo* shape, Vector3 firstBlockTarget) {
        GameObject* root = shape->gameObject();
        const Vector3 offset = shape->firstBlock.block->worldPosition() - root->worldPosition();
        const Vector3 finger = firstBlockTarget - offset - Vector3{0, GamePlay::SHAPE_LIFT_HEIGHT, 0};
        lastFinger_ = CanvasOf(finger);
        return lastFinger_;
    }
    float WorldPerCanvasUnit() const { return canvas_->worldScale().y; }

    std::unique_ptr<testkit::TestGame> game_;
    Ref<GameObject> canvas_;
    Ref<GameObject> gameOver_;
    Vector2 pressAt_;
    Vector2 lastFinger_;
    bool dragging_ = false;
};

// Whether the effect in that AudioManager slot has been played.
inline bool Played(PlayScreen& s, AudioClipPtr game::AudioManager::*slot) {
    const AudioClipPtr& clip = game::AudioManager::Instance()->*slot;
    if (!clip) return false;
    const auto& sounds = s.game().soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), clip->name) != sounds.end();
}
inline void ForgetSounds(PlayScreen& s) { s.game().platform().headlessAudio().played.clear(); }

inline bool InputManagerLatch() { return game::InputManager::Instance()->isTouching; }
inline SpritePtr BlockSprite() { return BlockShapeSpawner::Existing()->blockTypeSprites[GamePlay::BLOCK_SPRITE]; }
inline SpritePtr MarkSprite() { return BlockShapeSpawner::Existing()->blockTypeSprites[GamePlay::MARK_SPRITE]; }

}  // namespace rules_test
