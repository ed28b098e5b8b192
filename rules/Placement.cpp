// Picking up, dragging, dropping and returning shapes.
#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"
#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/Const.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeBlock.h"
#include "shapes/ShapeInfo.h"

namespace game {

namespace {

Vector3 PointerWorldPosition(const PointerEventData& eventData) {
    return Camera::main()->ScreenToWorldPoint(eventData.position);
}

Vector3 LiftedAbove(Vector3 finger) {
    return {finger.x, finger.y + GamePlay::SHAPE_LIFT_HEIGHT, 0};
}

}  // namespace

void GamePlay::OnPointerDown(const PointerEventData& eventData) {
    InputManager* input = InputManager::Instance();
    if (input->isTouching) return;
    input->isTouching = true;

    GameObject* pressed = eventData.pointerPressRaycast;
    if (!pressed || pressed->childCount() == 0) return;
    currentShape = pressed->GetComponent<ShapeInfo>();
    ShapeInfo* shape = currentShape.get();
    if (!shape) return;

    // A shape still sliding into place (a new deal, the pack after a drop) is taken over at once.
    Tween::KillAll(shape->gameObject());
    const float size = GameBoardGenerator::Instance()->BlockSize;
    shape->gameObject()->SetLocalScale({size, size, size});
    shape->gameObject()->SetWorldPosition(LiftedAbove(PointerWorldPosition(eventData)));
    AudioManager::Instance()->PlayPickSound();
    shape->ChangeChildrensSize();
    shape->ChangeChildrensImage();
}

// The engine sends the first drag event in the same frame; that event does the work.
void GamePlay::OnBeginDrag(const PointerEventData&) {}

void GamePlay::OnDrag(const PointerEventData& eventData) {
    ShapeInfo* shape = currentShape.get();
    if (!shape) return;
    shape->gameObject()->SetWorldPosition(LiftedAbove(PointerWorldPosition(eventData)));

    Block* under = CellUnder(*shape);
    if (!under) {
        StopHighlighting();
        StopBreakMark();
        return;
    }
    GameObject* first = shape->firstBlock.block.get();
    GameObject* cell = under->gameObject();
    hittingBlock = cell;
    if (CanPlaceShape(cell)) {
        SetHighLightImage();
        SetBreakMark();
        // While the preview shows, the held blocks sit on the cells they would fill: the shape
        // moves by the first block's distance from its cell (less than half a cell, so it stays
        // lifted above the finger). The next drag event starts again from the finger.
        const Vector3 offset = cell->worldPosition() - first->worldPosition();
        shape->gameObject()->SetWorldPosition(shape->gameObject()->worldPosition() + Vector3{offset.x, offset.y, 0});
    }
}

Block* GamePlay::CellUnder(const ShapeInfo& shape) {
    const GameObject* first = shape.firstBlock.block.get();
    if (!first) return nullptr;
    const Vector3 origin = first->worldPosition();
    const RaycastHit2D hit = Physics2D::Raycast({origin.x, origin.y}, {0, 0}, CELL_RAY_LENGTH);
    return hit ? hit.collider->GetComponent<Block>() : nullptr;
}

bool GamePlay::CanPlaceShape(GameObject* currentHittingBlock) {
    Block* anchor = currentHittingBlock ? currentHittingBlock->GetComponent<Block>() : nullptr;
    StopHighlighting();
    StopBreakMark();
    ShapeInfo* shape = currentShape.get();
    if (!anchor || !shape) return false;

    const FinderShape& cells = shape->Cells();
    // The ray has found this cell, so it takes the drop whatever its collider says.
    const PlayBoard board = OpenBoard();
    if (!board.PlaceFor(cells, anchor->rowID, anchor->columnID)) return false;
    for (const FinderShape::Offset& o : cells.offsets()) {
        Block* cell = GetBlockAt(anchor->rowID + o.first, anchor->columnID + o.second);
        if (std::find(highlightingBlocks.begin(), highlightingBlocks.end(), cell) == highlightingBlocks.end())
            highlightingBlocks.push_back(cell);
    }
    return true;
}

void GamePlay::SetHighLightImage() {
    ShapeInfo* shape = currentShape.get();
    if (!shape || highlightingBlocks.empty() || highlightingBlocks.size() != shape->ShapeBlocks.size())
        return;
    for (size_t i = 0; i < highlightingBlocks.size(); ++i)
        if (Block* cell = highlightingBlocks[i].get())
            cell->SetHighlightImage(shape->ShapeID, shape->ShapeBlocks[i].blockType);
}

void GamePlay::StopHighlighting() {
    for (const auto& ref : highlightingBlocks)
        if (Block* cell = ref.get()) cell->StopHighlighting();
    hittingBlock = nullptr;
    highlightingBlocks.clear();
}

void GamePlay::SetImageToPlacingBlocks() {
    ShapeInfo* shape = currentShape.get();
    if (!shape || highlightingBlocks.empty() || highlightingBlocks.size() != shape->ShapeBlocks.size())
        return;
    for (size_t i = 0; i < highlightingBlocks.size(); ++i)
        if (Block* cell = highlightingBlocks[i].get())
            cell->SetBlockImage(shape->ShapeID, shape->ShapeBlocks[i].blockType);
    AudioManager::Instance()->PlayDropSound();
    DestroyImmediate(shape->gameObject());
    currentShape = nullptr;
}

void GamePlay::OnPointerUp(const PointerEventData&) {
    InputManager* input = InputManager::Instance();
    if (!input->isTouching) return;
    input->isTouching = false;

    ShapeInfo* shape = currentShape.get();
    if (!shape) return;
    shape->ReturnChildrensSize();
    shape->ReturnChildrensImage();

    // A preview that does not cover one cell per block (only possible with a shape whose blocks
    // overlap) cannot be written into the board; such a shape goes back like any misfit.
    const bool fits = !highlightingBlocks.empty() && highlightingBlocks.size() == shape->ShapeBlocks.size();
    if (!fits) {
        ReturnShapeToContainer(shape);
        return;
    }
    posTouchUpShape = shape->gameObject()->worldPosition();
    // The drop as the core takes it: the container and the cell under the shape's first block.
    int container = -1;
    if (const BlockShapeSpawner* spawner = BlockShapeSpawner::Existing())
        for (size_t i = 0; i < spawner->ShapeContainers.size(); ++i)
            if (spawner->ShapeContainers[i].get() == shape->gameObject()->parent()) container = static_cast<int>(i);
    const Block* firstCell = highlightingBlocks.front().get();
    const FinderShape::Offset first = shape->Cells().offsets().empty() ? FinderShape::Offset{0, 0}
                                                                       : shape->Cells().offsets().front();
    AdoptScene();
    SetCurrentState();
    bool landed = false;
    if (core_ && firstCell && container >= 0)
        dropEvents_ = core_->Drop(container, firstCell->rowID - first.first, firstCell->columnID - first.second, &landed);
    if (!landed) {
        // The core refuses what the preview allowed only for a scene it does not show.
        Debug::LogError("Drop refused by the rules: the shape goes back.");
        StopHighlighting();
        StopBreakMark();
        DropUndoSnapshot();
        ReturnShapeToContainer(shape);
        return;
    }
    SetImageToPlacingBlocks();
    // Marks belong to the hover: cells the drop does not clear show their block again at once.
    StopBreakMark();
    MoveCount = core_->state().moves;
    CheckBoardStatus();
}

void GamePlay::OnPointerCancel(const PointerEventData&) {
    InputManager* input = InputManager::Existing();
    if (!input || !input->isTouching) return;
    input->isTouching = false;
    ShapeInfo* shape = currentShape.get();
    if (!shape) return;
    shape->ReturnChildrensSize();
    shape->ReturnChildrensImage();
    StopHighlighting();
    StopBreakMark();
    ReturnShapeToContainer(shape);
}

void GamePlay::OnDisable() {
    // Only this component sets the latch, and its release or cancel can no longer reach it.
    currentShape = nullptr;
    if (InputManager* input = InputManager::Existing()) input->isTouching = false;
}

void GamePlay::ReturnShapeToContainer(ShapeInfo* shape) {
    GameObject* go = shape->gameObject();
    currentShape = nullptr;
    Ref<Image> rootImage = go->GetComponent<Image>();
    if (rootImage) rootImage->SetRaycastTarget(false);
    Tween::MoveLocal(go, Vector3::zero(), Const::CONTAINER_SHAPE_COMEBACK_TIME);
    const float s = Const::CONTAINER_SHAPE_SCALE;
    Tween::Scale(go, {s, s, s}, Const::CONTAINER_SHAPE_COMEBACK_TIME).OnComplete([rootImage] {
        if (rootImage) rootImage->SetRaycastTarget(true);
    });
}

}  // namespace game
