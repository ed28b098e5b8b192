#pragma once
// Deals the shapes into the containers below the board from a weighted, shuffled bag, keeps the
// waiting shapes packed towards the first containers and, after every change of the containers,
// runs the possible-move test. A one-instance manager of the play screen with its own creation
// step (it neither registers itself nor removes duplicates).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Sprite.h"
#include "frame/Const.h"
#include "frame/Singleton.h"
#include "play/FinderShape.h"
#include "records/RecordedGame.h"
#include "shapes/ContainerState.h"
#include "shapes/ShapeBlockList.h"

namespace game {

class ShapeInfo;

class BlockShapeSpawner : public Singleton<BlockShapeSpawner> {
public:
    // Entries of blockTypeSprites: the theme's block, its clear mark and its grey block.
    static constexpr int BLOCK_SPRITE = 0;
    static constexpr int MARK_SPRITE = 1;
    static constexpr int GREY_SPRITE = 4;

    // What the spawner tells the play rules above it. Each is raised by the spawner at the point
    // where it used to call GamePlay and is answered by the live GamePlay only (subscribed from
    // its Awake to its OnDestroy).
    //
    // The waiting shapes are to be tested (CheckOnBoardShapeStatus): GamePlay marks which fit
    // and, when none does, calls OnUnableToPlaceShape.
    static inline engine::Event<const std::vector<ShapeInfo*>&> OnCheckShapesEvent;
    // The paid refresh begins (ChangeContainer): GamePlay drops its undo snapshot.
    static inline engine::Event<> OnRefreshEvent;
    // Where the break effects of refreshed shapes go: GamePlay points these at its actionPanels
    // and breakEffectObjs. Left null, the shapes break without effects.
    struct BreakEffects {
        const std::vector<Ref<GameObject>>* panels = nullptr;
        const std::vector<const Template*>* templates = nullptr;
    };
    static inline engine::Event<BreakEffects&> OnBreakEffectsEvent;

    static constexpr const char* kPlayScreenManager = "BlockShapeSpawner";
    // --- set in the scene ---
    // true: every empty container is refilled at once; false: only when all are empty.
    bool keepFilledAlways = false;
    const ShapeBlockList* shapeBlockList = nullptr;
    const ShapeBlockList* shapeBlockList_Tutorial = nullptr;
    // A container holds at most one shape, as its first child.
    std::vector<Ref<GameObject>> ShapeContainers;
    // Entry 0: the block sprite of the current theme; entry 1: the clear-mark sprite.
    std::vector<SpritePtr> blockTypeSprites;
    // The bomb sprite of the current theme (BLAST and CHALLENGE); the theme button replaces it.
    SpritePtr bombSprite;

    // --- state ---
    const ShapeBlockList* ActiveShapeBlockModule = nullptr;  // chosen at creation
    // The running game's bag, next first: a copy of the rules core's, kept current after every
    // operation that deals (the core deals; this only shows).
    std::vector<int> shapeBlockProbabilityPool;
    int shapeBlockPoolCount = 1;  // ids put into the bag per unit of weight
    int blockTypeCount = 5;       // sprites in a block theme
    // The running game on the rules core, whose deals the containers show (set by the play rules
    // in their start step, before this component starts; null: nothing is dealt).
    RecordedGame* core = nullptr;

    // Entry 0 of blockTypeSprites of the live spawner; none when there is no spawner or no sprite.
    static SpritePtr BlockSprite();

    // Besides choosing the catalogue, listens from here to OnDestroy for a reached level
    // (ScoreManager::OnLevelReachedEvent), after which it shows the core's new bag, and
    // answers the cells' question for the theme's sprites (Block::OnAskThemeSpritesEvent).
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // Fills the empty containers as the rules deal (every empty one, or all once all are empty):
    // for a change made to the containers from outside the rules, which the core takes over first.
    void FillShapeContainer(bool checkOnBoard);
    // Shows in the container the shape the core holds for it, sliding in; nothing when it holds none.
    void AddRandomShapeToContainer(GameObject* shapeContainer);
    // Shows the core's waiting shapes and bag. Animated (a deal), the shapes kept move to the
    // first containers and a new one slides in; else (an undo) every shape is made anew in place.
    void ShowWaitingShapes(bool animate);
    // The saved game's shapes, one id per container (-1: none or unreadable, with an error line).
    std::vector<int> SavedShapes() const;
    // Makes the shape `shapeID` of the active catalogue in the container; null for an unknown id.
    // Without a list the blocks take the template's colour type, with one the listed types.
    ShapeInfo* CreateShapeWithID(GameObject* shapeContainer, int shapeID, bool doAnimate,
                                 const std::vector<int>* ShapeBlockTypes = nullptr);
    void CheckOnBoardShapeStatus();
    // The shapes waiting in the containers, in container order.
    std::vector<ShapeInfo*> OnBoardShapes() const;
    // The waiting shapes as the rules see them, one per container in order; an empty container
    // gives a shape without cells.
    std::vector<FinderShape> WaitingCells() const;
    // "12,7,-1": the ShapeID per container, -1 for an empty one.
    std::string GetAllOnBoardShapeNames();
    // Re-skins the waiting shapes after a theme change.
    void SetShapeContainerBlockImage();
    // The paid refresh: three new shapes, one of them always the shape REFRESH_SHAPE_ID (dealt by
    // the core's Refresh).
    void ChangeContainer();
    Vector3 GetBlockPosition();
    // The container half of the undo snapshot (GamePlay's gameStateData): the waiting shapes and
    // the pool.
    void SetCurrentState(std::vector<ContainerState>& containerState, std::vector<int>& containerPoolState);
    // Puts the snapshot's shapes back into the containers and the pool; returns the shapes made
    // (nothing changes for a snapshot without shapes).
    std::vector<ShapeInfo*> Undo(const std::vector<ContainerState>& containerState,
                                 const std::vector<int>& containerPoolState);

    // The bag afresh (the core's, at the level that weighs the deal in ADVANCE).
    void createShapeBlockProbabilityList();
    void AddShapeInProbabilityPool(int shapeID, int probability);

    // The shape held by a container, or null.
    static ShapeInfo* ShapeIn(GameObject* container);

private:
    int levelToken_ = 0, themeToken_ = 0;
    // The scene's containers and bag handed to the core when they differ from its own.
    void TakeOverContainers();
    void ReorderShapes();
    Task BreakShape(Ref<GameObject> parent);
};

}  // namespace game
