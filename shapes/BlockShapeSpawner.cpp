#include "shapes/BlockShapeSpawner.h"

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "frame/Extentions.h"
#include "frame/GameController.h"
#include "frame/ProgramRandom.h"
#include "play/LevelRules.h"
#include "play/Shuffle.h"
#include "save/PreviousSessionData.h"
#include "score/ScoreManager.h"
#include "shapes/ShapeInfo.h"

namespace game {
namespace {
const ShapeBlockSpawn* FindEntry(const ShapeBlockList* catalogue, int shapeID) {
    if (!catalogue) return nullptr;
    for (const ShapeBlockSpawn& entry : catalogue->ShapeBlocks)
        if (entry.BlockID == shapeID) return &entry;
    return nullptr;
}

}  // namespace

SpritePtr BlockShapeSpawner::BlockSprite() {
    BlockShapeSpawner* spawner = Existing();
    if (!spawner || spawner->blockTypeSprites.empty()) return nullptr;
    return spawner->blockTypeSprites[BLOCK_SPRITE];
}

ShapeInfo* BlockShapeSpawner::ShapeIn(GameObject* container) {
    if (!container || container->childCount() == 0) return nullptr;
    return container->GetChild(0)->GetComponent<ShapeInfo>();
}

void BlockShapeSpawner::Awake() {
    levelToken_ = ScoreManager::OnLevelReachedEvent.Subscribe([this](int) {
        if (Existing() == this) createShapeBlockProbabilityList();
    });
    themeToken_ = Block::OnAskThemeSpritesEvent.Subscribe([this](Block::ThemeSprites& sprites) {
        if (Existing() != this) return;
        if (!blockTypeSprites.empty()) sprites.block = blockTypeSprites[BLOCK_SPRITE];
        sprites.bomb = bombSprite;
    });
    if (GameController::gameMode != GameMode::TUTORIAL) {
        ActiveShapeBlockModule = shapeBlockList;
        return;
    }
    ActiveShapeBlockModule = shapeBlockList_Tutorial;
    for (size_t i = 1; i < ShapeContainers.size(); ++i)
        if (GameObject* container = ShapeContainers[i].get()) container->SetActive(false);
    if (ShapeContainers.size() > 1) ShapeContainers.resize(1);
}

void BlockShapeSpawner::OnDestroy() {
    ScoreManager::OnLevelReachedEvent.Unsubscribe(levelToken_);
    Block::OnAskThemeSpritesEvent.Unsubscribe(themeToken_);
}

void BlockShapeSpawner::Start() {
    SetupPreviousSessionShapes();
    FillShapeContainer(true);
    // Rebuilt even when the fill has just built one, so the first deal and the later ones come
    // from different bags.
    createShapeBlockProbabilityList();
}

void BlockShapeSpawner::createShapeBlockProbabilityList() {
    shapeBlockProbabilityPool = {};
    // ADVANCE weighs the shapes by the level; every other mode deals the catalogue's weights.
    const ScoreManager* score = ScoreManager::Existing();
    const int level = GameController::gameMode == GameMode::ADVANCE && score ? score->Level : 1;
    if (ActiveShapeBlockModule)
        for (const ShapeBlockSpawn& entry : ActiveShapeBlockModule->ShapeBlocks)
            AddShapeInProbabilityPool(entry.BlockID,
                                      LevelRules::ShapeWeight(entry.spawnProbability, entry.blockCount, level));
    if (dealRandom)
        ShuffleList(shapeBlockProbabilityPool, *dealRandom);
    else
        Extentions::Shuffle(shapeBlockProbabilityPool);
}

void BlockShapeSpawner::AddShapeInProbabilityPool(int shapeID, int probability) {
    const int copies = probability * shapeBlockPoolCount;
    for (int i = 0; i < copies; ++i) shapeBlockProbabilityPool.push_back(shapeID);
}

void BlockShapeSpawner::FillShapeContainer(bool checkOnBoard) {
    ReorderShapes();
    if (keepFilledAlways) {
        for (const Ref<GameObject>& container : ShapeContainers)
            if (container && !ShapeIn(container.get())) AddRandomShapeToContainer(container.get());
    } else {
        const bool allEmpty = std::none_of(ShapeContainers.begin(), ShapeContainers.end(),
                                           [](const Ref<GameObject>& c) { return ShapeIn(c.get()) != nullptr; });
        if (allEmpty)
            for (const Ref<GameObject>& container : ShapeContainers)
                if (container) AddRandomShapeToContainer(container.get());
    }
    if (checkOnBoard) CheckOnBoardShapeStatus();
}

void BlockShapeSpawner::AddRandomShapeToContainer(GameObject* shapeContainer) {
    if (shapeBlockProbabilityPool.empty()) createShapeBlockProbabilityList();
    if (shapeBlockProbabilityPool.empty()) return;  // an empty catalogue deals nothing
    const int shapeID = shapeBlockProbabilityPool.front();
    shapeBlockProbabilityPool.erase(shapeBlockProbabilityPool.begin());
    CreateShapeWithID(shapeContainer, shapeID, true);
}

ShapeInfo* BlockShapeSpawner::CreateShapeWithID(GameObject* shapeContainer, int shapeID, bool doAnimate,
                                                const std::vector<int>* ShapeBlockTypes) {
    const ShapeBlockSpawn* entry = FindEntry(ActiveShapeBlockModule, shapeID);
    if (!entry || !entry->shapeBlock || !shapeContainer) return nullptr;
    GameObject* shape = Instantiate(*entry->shapeBlock, shapeContainer);
    const float scale = Const::CONTAINER_SHAPE_SCALE;
    shape->SetLocalScale({scale, scale, scale});
    ShapeInfo* info = shape->GetComponent<ShapeInfo>();
    if (info) {
        if (ShapeBlockTypes)
            info->CreateBlockList(*ShapeBlockTypes);
        else
            info->CreateBlockList();
    }
    if (doAnimate) {
        shape->SetLocalPosition({static_cast<float>(Const::DISPLAY_WIDTH), 0, 0});
        Tween::MoveLocal(shape, Vector3::zero(), Const::CONTAINER_SHAPE_SPAWN_TIME);
    } else {
        shape->SetLocalPosition(Vector3::zero());
    }
    return info;
}

void BlockShapeSpawner::ReorderShapes() {
    std::vector<GameObject*> emptyContainers;
    for (const Ref<GameObject>& ref : ShapeContainers) {
        GameObject* container = ref.get();
        if (!container) continue;
        if (ShapeInfo* shape = ShapeIn(container)) {
            if (emptyContainers.empty()) continue;
            GameObject* target = emptyContainers.front();
            emptyContainers.erase(emptyContainers.begin());
            GameObject* shapeObject = shape->gameObject();
            shapeObject->SetParent(target, true);
            Tween::MoveLocal(shapeObject, Vector3::zero(), Const::CONTAINER_SHAPE_REORDER_TIME);
            emptyContainers.push_back(container);
        } else {
            emptyContainers.push_back(container);
        }
    }
}

std::vector<ShapeInfo*> BlockShapeSpawner::OnBoardShapes() const {
    std::vector<ShapeInfo*> shapes;
    for (const Ref<GameObject>& container : ShapeContainers)
        if (ShapeInfo* shape = ShapeIn(container.get())) shapes.push_back(shape);
    return shapes;
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() {
    OnCheckShapesEvent.Raise(OnBoardShapes());
}

std::vector<FinderShape> BlockShapeSpawner::WaitingCells() const {
    std::vector<FinderShape> shapes;
    for (const Ref<GameObject>& container : ShapeContainers) {
        const ShapeInfo* shape = ShapeIn(container.get());
        shapes.push_back(shape ? shape->Cells() : FinderShape());
    }
    return shapes;
}

std::string BlockShapeSpawner::GetAllOnBoardShapeNames() {
    std::string names;
    for (const Ref<GameObject>& container : ShapeContainers) {
        const ShapeInfo* shape = ShapeIn(container.get());
        names += (shape ? std::to_string(shape->ShapeID) : std::string("-1")) + ",";
    }
    if (!names.empty()) names.pop_back();
    return names;
}

void BlockShapeSpawner::SetShapeContainerBlockImage() {
    const SpritePtr sprite = blockTypeSprites.empty() ? nullptr : blockTypeSprites[BLOCK_SPRITE];
    for (const Ref<GameObject>& container : ShapeContainers) {
        ShapeInfo* shape = ShapeIn(container.get());
        if (!shape) continue;
        for (GameObject* child : shape->gameObject()->children())
            if (auto* image = child->GetComponent<Image>(); image && image->sprite()) image->SetSprite(sprite);
    }
}

void BlockShapeSpawner::ChangeContainer() {
    OnRefreshEvent.Raise();
    for (const Ref<GameObject>& container : ShapeContainers) {
        ShapeInfo* shape = ShapeIn(container.get());
        if (!shape) continue;
        StartCoroutine(BreakShape(shape->gameObject()));
        DestroyImmediate(shape->gameObject());
    }
    const int refreshID = Const::REFRESH_SHAPE_ID;
    const size_t n = std::min(shapeBlockProbabilityPool.size(), ShapeContainers.size());
    if (std::find(shapeBlockProbabilityPool.begin(), shapeBlockProbabilityPool.begin() + n, refreshID) !=
        shapeBlockProbabilityPool.begin() + n) {
        // The fill deals exactly those n ids first.
        FillShapeContainer(false);
        CheckOnBoardShapeStatus();
        return;
    }
    FillShapeContainer(false);
    for (const Ref<GameObject>& container : ShapeContainers) {
        if (const ShapeInfo* shape = ShapeIn(container.get()); shape && shape->ShapeID == refreshID) {
            CheckOnBoardShapeStatus();
            return;
        }
    }
    // A catalogue without the refresh shape keeps what was dealt rather than emptying a container.
    if (ShapeContainers.empty() || !FindEntry(ActiveShapeBlockModule, refreshID)) {
        CheckOnBoardShapeStatus();
        return;
    }
    engine::Random& random = dealRandom ? *dealRandom : ProgramRandom::generator;
    const int index = random.Range(0, static_cast<int>(ShapeContainers.size()));
    GameObject* container = ShapeContainers[index].get();
    if (ShapeInfo* shape = ShapeIn(container)) DestroyImmediate(shape->gameObject());
    CreateShapeWithID(container, refreshID, true);
    CheckOnBoardShapeStatus();
}

Task BlockShapeSpawner::BreakShape(Ref<GameObject> parent) {
    BreakEffects source;
    OnBreakEffectsEvent.Raise(source);
    static const std::vector<Ref<GameObject>> noPanels;
    static const std::vector<const Template*> noTemplates;
    const std::vector<Ref<GameObject>>& panels = source.panels ? *source.panels : noPanels;
    const std::vector<const Template*>& templates = source.templates ? *source.templates : noTemplates;
    std::vector<std::vector<GameObject*>> idle(panels.size());
    for (size_t k = 0; k < panels.size(); ++k)
        if (GameObject* panel = panels[k].get())
            for (GameObject* effect : panel->children())
                if (!effect->activeSelf()) idle[k].push_back(effect);

    if (GameObject* shape = parent.get()) {
        for (GameObject* child : shape->children()) {
            const auto* image = child->GetComponent<Image>();
            if (!image || !image->sprite()) continue;
            size_t k = 0;
            if (blockTypeSprites.size() > BLOCK_SPRITE && image->sprite() == blockTypeSprites[BLOCK_SPRITE])
                k = BLOCK_SPRITE;
            else if (blockTypeSprites.size() > MARK_SPRITE && image->sprite() == blockTypeSprites[MARK_SPRITE])
                k = MARK_SPRITE;
            else
                continue;
            GameObject* effect = nullptr;
            if (k < idle.size() && !idle[k].empty()) {
                effect = idle[k].front();
                idle[k].erase(idle[k].begin());
            } else if (k < panels.size() && panels[k] && !templates.empty() && templates[0]) {
                effect = Instantiate(*templates[0], panels[k].get());
            }
            if (!effect) continue;
            effect->SetWorldPosition(child->worldPosition());
            effect->SetActive(true);
        }
    }
    co_await NextFrame();
}

Vector3 BlockShapeSpawner::GetBlockPosition() {
    if (ShapeContainers.empty()) return Vector3::zero();
    const ShapeInfo* shape = ShapeIn(ShapeContainers.front().get());
    return shape ? shape->gameObject()->worldPosition() : Vector3::zero();
}

void BlockShapeSpawner::SetCurrentState(std::vector<ContainerState>& containerState,
                                        std::vector<int>& containerPoolState) {
    containerState = {};
    for (const Ref<GameObject>& container : ShapeContainers) {
        const ShapeInfo* shape = ShapeIn(container.get());
        if (!shape) continue;
        ContainerState entry;
        entry.ShapeID = shape->ShapeID;
        for (const ShapeBlock& block : shape->ShapeBlocks) entry.ShapeBlockTypes.push_back(block.blockType);
        containerState.push_back(std::move(entry));
    }
    containerPoolState = shapeBlockProbabilityPool;
}

std::vector<ShapeInfo*> BlockShapeSpawner::Undo(const std::vector<ContainerState>& containerState,
                                                const std::vector<int>& containerPoolState) {
    std::vector<ShapeInfo*> restored;
    if (containerState.empty()) return restored;
    for (size_t i = 0; i < ShapeContainers.size(); ++i) {
        GameObject* container = ShapeContainers[i].get();
        if (!container) continue;
        // At once, so that within this frame the restored shapes are the containers' only children.
        while (container->childCount() > 0) DestroyImmediate(container->GetChild(0));
        if (i < containerState.size()) {
            const ContainerState& entry = containerState[i];
            if (ShapeInfo* shape = CreateShapeWithID(container, entry.ShapeID, false, &entry.ShapeBlockTypes))
                restored.push_back(shape);
        }
    }
    shapeBlockProbabilityPool = containerPoolState;
    return restored;
}

void BlockShapeSpawner::SetupPreviousSessionShapes() {
    const GameBoardGenerator* generator = GameBoardGenerator::Instance();
    const std::shared_ptr<PreviousSessionData>& record = generator->previousSessionData;
    if (!record) return;
    const std::vector<std::string> pieces = Extentions::Split(record->shapeInfo, ',');
    if (pieces.size() > ShapeContainers.size())
        Debug::LogError("Saved shapes \"" + record->shapeInfo + "\" name " + std::to_string(pieces.size()) +
                        " shapes for " + std::to_string(ShapeContainers.size()) +
                        " containers; the extra ones are dropped.");
    const size_t count = std::min(pieces.size(), ShapeContainers.size());
    for (size_t i = 0; i < count; ++i) {
        const std::optional<int> shapeID = Extentions::ParseInt(pieces[i]);
        if (!shapeID) {
            Debug::LogError("Saved shape \"" + pieces[i] + "\" in container " + std::to_string(i) +
                            " is not a whole number; the container is dealt a new shape.");
            continue;
        }
        if (*shapeID < 0) continue;
        if (!FindEntry(ActiveShapeBlockModule, *shapeID)) {
            Debug::LogError("Saved shape " + std::to_string(*shapeID) + " in container " + std::to_string(i) +
                            " is not in the catalogue; the container is dealt a new shape.");
            continue;
        }
        CreateShapeWithID(ShapeContainers[i].get(), *shapeID, true);
    }
}

}  // namespace game
