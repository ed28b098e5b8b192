/*
 * Mirrors the rules core's waiting shapes as objects in the scene's containers. The core decides
 * what is dealt; ShowWaitingShapes makes and destroys objects until the containers match its ids,
 * then copies its bag. Changes made in the scene travel the other way through TakeOverContainers,
 * which has to run before the core refills or rebuilds its bag, or the core would work from
 * outdated shapes. Start, ChangeContainer and, on request, FillShapeContainer finish by raising
 * the event that has the shapes tested.
 */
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
#include "save/PreviousSessionData.h"
#include "score/ScoreManager.h"
#include "shapes/ShapeInfo.h"

namespace game {
namespace {
// The first entry with the id wins. The result points into the catalogue, so it is valid only
// while that list stays unchanged.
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

// Looks at the first child only, and also gives null when that child has no ShapeInfo.
ShapeInfo* BlockShapeSpawner::ShapeIn(GameObject* container) {
    if (!container || container->childCount() == 0) return nullptr;
    return container->GetChild(0)->GetComponent<ShapeInfo>();
}

void BlockShapeSpawner::Awake() {
    // The core has rebuilt its bag with the new level's weights already.
    levelToken_ = ScoreManager::OnLevelReachedEvent.Subscribe([this](int) {
        // Only the live instance answers, here and in the theme handler below. The bag is copied,
        // so later deals in the core do not show until it is copied again.
        if (Existing() == this && core) shapeBlockProbabilityPool = core->state().dealer.bag();
    });
    themeToken_ = Block::OnAskThemeSpritesEvent.Subscribe([this](Block::ThemeSprites& sprites) {
        if (Existing() != this) return;
        // The asker's struct is filled in place; with an empty sprite list its block sprite stays
        // as the asker set it.
        if (!blockTypeSprites.empty()) sprites.block = blockTypeSprites[BLOCK_SPRITE];
        sprites.bomb = bombSprite;
    });
    if (GameController::gameMode != GameMode::TUTORIAL) {
        ActiveShapeBlockModule = shapeBlockList;
        return;
    }
    ActiveShapeBlockModule = shapeBlockList_Tutorial;
    // The tutorial plays with the first container alone. The others are switched off and then
    // dropped from the list, so that the loops over ShapeContainers never reach them.
    for (size_t i = 1; i < ShapeContainers.size(); ++i)
        if (GameObject* container = ShapeContainers[i].get()) container->SetActive(false);
    if (ShapeContainers.size() > 1) ShapeContainers.resize(1);
}

// Both handlers capture this, so they must be gone before the object is.
void BlockShapeSpawner::OnDestroy() {
    ScoreManager::OnLevelReachedEvent.Unsubscribe(levelToken_);
    Block::OnAskThemeSpritesEvent.Unsubscribe(themeToken_);
}

void BlockShapeSpawner::Start() {
    // The play rules have dealt (or resumed) the game in their start step.
    ShowWaitingShapes(true);
    CheckOnBoardShapeStatus();
}

void BlockShapeSpawner::createShapeBlockProbabilityList() {
    if (!core) {
        shapeBlockProbabilityPool = {};
        return;
    }
    // Comes before the state is copied below: Restore writes the whole state back, and shapes or
    // bag changes known only to the scene would be lost.
    TakeOverContainers();
    // ADVANCE weighs the shapes by the level shown; every other mode deals the catalogue's weights.
    const ScoreManager* score = ScoreManager::Existing();
    // With levels in the rules and Level at 4 the bag is weighed for level 4; without levels, or
    // without a score manager, it is weighed for level 1.
    const int level = core->game().rules().levels && score ? score->Level : 1;
    PlayState state = core->state();
    // The pool count as the scene holds it now.
    state.dealer = Dealer(state.dealer.catalogue(), shapeBlockPoolCount);
    // The bag is built on the copied state with the game's own random source, and takes effect
    // only through the Restore that follows.
    state.dealer.Rebuild(level, core->game().random());
    core->game().Restore(std::move(state));
    shapeBlockProbabilityPool = core->state().dealer.bag();
}

void BlockShapeSpawner::AddShapeInProbabilityPool(int shapeID, int probability) {
    // A probability of 3 with a pool count of 2 appends the id 6 times; zero or less appends
    // nothing. The ids go to the end of the local copy and reach the core at the next
    // TakeOverContainers.
    const int copies = probability * shapeBlockPoolCount;
    for (int i = 0; i < copies; ++i) shapeBlockProbabilityPool.push_back(shapeID);
}

void BlockShapeSpawner::TakeOverContainers() {
    if (!core) return;
    PlayState state = core->state();
    std::vector<int> shown;
    for (const Ref<GameObject>& container : ShapeContainers) {
        const ShapeInfo* shape = ShapeIn(container.get());
        shown.push_back(shape ? shape->ShapeID : -1);
    }
    // Fits the list to the core's number of places, so the comparison below is like with like. In
    // the tutorial one container showing 12 against three places gives 12, -1, -1.
    shown.resize(state.waiting.size(), -1);
    // When nothing differs the running game is left alone, without a Restore.
    if (shown == state.waiting && shapeBlockProbabilityPool == state.dealer.bag()) return;
    state.waiting = std::move(shown);
    state.dealer.SetBag(shapeBlockProbabilityPool);
    core->game().Restore(std::move(state));
}

void BlockShapeSpawner::FillShapeContainer(bool checkOnBoard) {
    // Packs the shapes first, so the core takes over the order the player will see and deals into
    // the places that are really free.
    ReorderShapes();
    if (core) {
        TakeOverContainers();
        // The core deals what its refill deals: a refill made due here.
        PlayState state = core->state();
        // Marks the refill as due on a copy of the state, because Refill is called outside the
        // core's own course of play.
        state.refillPending = true;
        core->game().Restore(std::move(state));
        core->game().Refill();
        ShowWaitingShapes(true);
    }
    if (checkOnBoard) CheckOnBoardShapeStatus();
}

// Nothing is drawn at random here: the container's index selects the id the core already holds. A
// container that has a shape, or is not in ShapeContainers, is left as it is.
void BlockShapeSpawner::AddRandomShapeToContainer(GameObject* shapeContainer) {
    if (!core || !shapeContainer || ShapeIn(shapeContainer)) return;
    const std::vector<int>& waiting = core->state().waiting;
    for (size_t i = 0; i < ShapeContainers.size() && i < waiting.size(); ++i)
        if (ShapeContainers[i].get() == shapeContainer && waiting[i] >= 0)
            CreateShapeWithID(shapeContainer, waiting[i], true);
}

void BlockShapeSpawner::ShowWaitingShapes(bool animate) {
    if (!core) return;
    // Shown at once (an undo), every shape is made anew in its place.
    if (animate) ReorderShapes();
    const std::vector<int>& waiting = core->state().waiting;
    for (size_t i = 0; i < ShapeContainers.size(); ++i) {
        GameObject* container = ShapeContainers[i].get();
        if (!container) continue;
        const int wanted = i < waiting.size() ? waiting[i] : -1;
        ShapeInfo* shown = ShapeIn(container);
        // A shape that already matches is kept, so its running slide is not cut off. With 7,
        // empty, 12 in the containers and 7, 12, 5 in the core, packing gives 7, 12, empty and
        // only 5 is made.
        if (animate && shown && shown->ShapeID == wanted) continue;
        // At once, so that within this frame the new shape is the container's only child.
        while (container->childCount() > 0) DestroyImmediate(container->GetChild(0));
        if (wanted >= 0) CreateShapeWithID(container, wanted, animate);
    }
    shapeBlockProbabilityPool = core->state().dealer.bag();
}

// The new shape becomes a child of the container at container scale. Null can also mean that the
// template has no ShapeInfo, in which case the object has still been made.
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
        // Starts one display width to the right of its place and slides to the container's origin.
        shape->SetLocalPosition({static_cast<float>(Const::DISPLAY_WIDTH), 0, 0});
        Tween::MoveLocal(shape, Vector3::zero(), Const::CONTAINER_SHAPE_SPAWN_TIME);
    } else {
        shape->SetLocalPosition(Vector3::zero());
    }
    return info;
}

// Keeps a queue of empty containers and moves each shape into the earliest one, which preserves
// the shapes' order. For empty, 7, 12: 7 moves to the first and frees the second, then 12 moves to
// the second, giving 7, 12, empty.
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
            // The container just vacated joins the back of the queue; containers are visited in
            // order, so the front remains the earliest gap.
            emptyContainers.push_back(container);
        } else {
            emptyContainers.push_back(container);
        }
    }
}

// Empty containers are skipped, so an index in this list is not a container index, unlike in
// WaitingCells.
std::vector<ShapeInfo*> BlockShapeSpawner::OnBoardShapes() const {
    std::vector<ShapeInfo*> shapes;
    for (const Ref<GameObject>& container : ShapeContainers)
        if (ShapeInfo* shape = ShapeIn(container.get())) shapes.push_back(shape);
    return shapes;
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() {
    // The list is a temporary that lives only while the event is raised, so a listener that needs
    // it later has to copy it.
    OnCheckShapesEvent.Raise(OnBoardShapes());
}

std::vector<FinderShape> BlockShapeSpawner::WaitingCells() const {
    std::vector<FinderShape> shapes;
    for (const Ref<GameObject>& container : ShapeContainers) {
        const ShapeInfo* shape = ShapeIn(container.get());
        // The place of an empty container must be filled too, since TipHint reads the index of a
        // shape as the index of its container.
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
    // Removes the comma after the last id; without containers the result is an empty string.
    if (!names.empty()) names.pop_back();
    return names;
}

void BlockShapeSpawner::SetShapeContainerBlockImage() {
    const SpritePtr sprite = blockTypeSprites.empty() ? nullptr : blockTypeSprites[BLOCK_SPRITE];
    for (const Ref<GameObject>& container : ShapeContainers) {
        ShapeInfo* shape = ShapeIn(container.get());
        if (!shape) continue;
        // Only children that already show a sprite are changed, so images left without one stay
        // blank.
        for (GameObject* child : shape->gameObject()->children())
            if (auto* image = child->GetComponent<Image>(); image && image->sprite()) image->SetSprite(sprite);
    }
}

void BlockShapeSpawner::ChangeContainer() {
    // Raised before anything is broken, so listeners can react while the old shapes are still in
    // place.
    OnRefreshEvent.Raise();
    for (const Ref<GameObject>& container : ShapeContainers) {
        ShapeInfo* shape = ShapeIn(container.get());
        if (!shape) continue;
        // BreakShape reads the shape's children, so it is started before the shape is destroyed;
        // afterwards its reference would give null and no effect would be placed.
        StartCoroutine(BreakShape(shape->gameObject()));
        DestroyImmediate(shape->gameObject());
    }
    if (core) {
        core->Refresh();
        // The containers are empty by now, so every shape the core has dealt is made new and
        // slides in.
        ShowWaitingShapes(true);
    }
    CheckOnBoardShapeStatus();
}

Task BlockShapeSpawner::BreakShape(Ref<GameObject> parent) {
    BreakEffects source;
    OnBreakEffectsEvent.Raise(source);
    // The references below need an object to refer to when a listener left a pointer null. Being
    // static, these empty lists also outlive the coroutine's suspension.
    static const std::vector<Ref<GameObject>> noPanels;
    static const std::vector<const Template*> noTemplates;
    const std::vector<Ref<GameObject>>& panels = source.panels ? *source.panels : noPanels;
    const std::vector<const Template*>& templates = source.templates ? *source.templates : noTemplates;
    // Lists each panel's inactive effects once, up front, so that finished ones are used again
    // before new ones are made.
    std::vector<std::vector<GameObject*>> idle(panels.size());
    for (size_t k = 0; k < panels.size(); ++k)
        if (GameObject* panel = panels[k].get())
            for (GameObject* effect : panel->children())
                if (!effect->activeSelf()) idle[k].push_back(effect);

    if (GameObject* shape = parent.get()) {
        for (GameObject* child : shape->children()) {
            const auto* image = child->GetComponent<Image>();
            if (!image || !image->sprite()) continue;
            // k selects the panel by the cell's sprite: 0 for the block, 1 for the clear mark. A
            // cell with another sprite gets no effect.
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
                // Taken off the list so that two cells cannot share one effect. With 2 idle
                // effects and 4 block cells, the first two are reused and the other two are
                // instantiated from the first template, if there is one.
                idle[k].erase(idle[k].begin());
            } else if (k < panels.size() && panels[k] && !templates.empty() && templates[0]) {
                effect = Instantiate(*templates[0], panels[k].get());
            }
            if (!effect) continue;
            // Placed before it is activated, so that it does not start at its former position.
            effect->SetWorldPosition(child->worldPosition());
            effect->SetActive(true);
        }
    }
    co_await NextFrame();
}

// Gives the position of the shape in the first container only, and zero when there is none, which
// callers cannot tell from a shape at the origin.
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
        // Empty containers leave no entry and entries carry no container index, so 7, empty, 12 is
        // stored as two entries, which Undo puts into the first two containers.
        if (!shape) continue;
        ContainerState entry;
        entry.ShapeID = shape->ShapeID;
        for (const ShapeBlock& block : shape->ShapeBlocks) entry.ShapeBlockTypes.push_back(block.blockType);
        containerState.push_back(std::move(entry));
    }
    containerPoolState = shapeBlockProbabilityPool;
}

// Works on the scene and the local bag only; the core learns of it when TakeOverContainers next
// runs. Containers beyond the end of the snapshot are emptied.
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
            // The stored block types are passed on so that the shape returns with the look it had,
            // without a slide.
            if (ShapeInfo* shape = CreateShapeWithID(container, entry.ShapeID, false, &entry.ShapeBlockTypes))
                restored.push_back(shape);
        }
    }
    shapeBlockProbabilityPool = containerPoolState;
    return restored;
}

// Needs the active catalogue, so it is usable only after Awake. For "12,x,-1" and three containers
// it gives 12, -1, -1 and logs one error for x; places without a piece stay at -1.
std::vector<int> BlockShapeSpawner::SavedShapes() const {
    std::vector<int> ids(ShapeContainers.size(), -1);
    const GameBoardGenerator* generator = GameBoardGenerator::Existing();
    const PreviousSessionData* record = generator ? generator->previousSessionData.get() : nullptr;
    if (!record) return ids;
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
        // A negative id is the normal mark of an empty container, so it passes without an error
        // line.
        if (*shapeID < 0) continue;
        if (!FindEntry(ActiveShapeBlockModule, *shapeID)) {
            Debug::LogError("Saved shape " + std::to_string(*shapeID) + " in container " + std::to_string(i) +
                            " is not in the catalogue; the container is dealt a new shape.");
            continue;
        }
        ids[i] = *shapeID;
    }
    return ids;
}

}  // namespace game
