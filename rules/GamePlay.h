#pragma once
// The play-rules controller of the play screen: picking up, dragging and dropping shapes, the
// preview of what a drop would clear, clearing and scoring, the bombs of BLAST and CHALLENGE, the
// test whether any waiting shape still fits, the end of a game, the rescue offer and its operations.
//
// It owns the game on the rules core (Core(), a RecordedGame): a drop, the refill after a clear,
// the clock's tick, undo, refresh and rescue are the core's operations, and the scene plays the
// events they return as looks and sounds. The scene's fields (the cells, the waiting shapes and
// the bag, the score, the level, the countdown, MoveCount) show the core's state.
//
// It sits on an ancestor of the shape containers, so the press, drag and release events of the
// shapes reach it. The board generator appends the cells to `blockGrid` from this component's
// start step; the spawner starts after it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/PointerEvents.h"
#include "frame/Singleton.h"
#include "play/PlayBoard.h"
#include "play/ModeRules.h"
#include "play/PlayGame.h"
#include "play/PlayConst.h"
#include "play/ShapeTable.h"
#include "records/RecordedGame.h"
#include "rules/GameState.h"
#include "rules/RecordLineWriter.h"
#include "play/PlayEvent.h"
#include "rules/Timer.h"
#include "save/PreviousSessionData.h"
#include "shapes/BlockShapeSpawner.h"

namespace game {

class Block;
class ShapeInfo;

class GamePlay : public Singleton<GamePlay>,
                 public IPointerDownHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IPointerCancelHandler {
public:
    static constexpr const char* kPlayScreenManager = "GamePlay";
    using BlockList = std::vector<Ref<Block>>;
    using LineList = std::vector<BlockList>;

    // Tuning of the rules (world units, seconds, points).
    static constexpr float SHAPE_LIFT_HEIGHT = 1.65f;  // a held shape floats this far above the finger
    static constexpr float CELL_RAY_LENGTH = 1.0f;
    static constexpr int CLEAR_POINTS = PlayConst::CLEAR_POINTS;  // per cleared row, column or area
    // The move counter stops here; a saved count beyond it is a broken record.
    static constexpr int MAX_MOVES = PreviousSessionData::MAX_COUNT;
    static constexpr float UNPLACEABLE_SHAPE_ALPHA = 0.3f;
    // A greyed cell shows the theme's grey block tinted to this red, green and blue: light, so that
    // the greyed board still reads as blocks and not as holes.
    static constexpr float GREY_LEVEL = 0.85f;
    static constexpr float GREY_TIME = 1.5f;
    static constexpr float RESCUE_DELAY = 0.5f;
    static constexpr int RESCUE_LINES = PlayGame::RESCUE_LINES;  // middle rows and columns a rescue clears
    // Entries of the spawner's blockTypeSprites.
    static constexpr int BLOCK_SPRITE = BlockShapeSpawner::BLOCK_SPRITE;
    static constexpr int MARK_SPRITE = BlockShapeSpawner::MARK_SPRITE;
    static constexpr int GREY_SPRITE = BlockShapeSpawner::GREY_SPRITE;

    // What the rules tell the screens above them. Each is raised by the live GamePlay, in the
    // frame and at the point where it used to call the screen directly, and is listened to by the
    // live GamePlayUI or StackManager (subscribed from their Awake to their OnDestroy; a listener
    // that is not the live manager of its class ignores it).
    //
    // No waiting shape fits and a rescue can be bought: GamePlayUI shows its rescue panel and
    // sets the flag; with the flag unset (no panel) the game ends instead.
    static inline engine::Event<bool&> OnRescueOfferedEvent;
    // The end sequence starts (isRescueOnScreen is set): GamePlayUI runs ShowRescueScreen.
    static inline engine::Event<> OnEndSequenceEvent;
    // GameOverDelay begins: StackManager runs its fade over this many seconds.
    static inline engine::Event<float> OnGameOverFadeEvent;
    // GameOverDelay is at its covered midpoint, the record cleared: StackManager opens the
    // game-over screen.
    static inline engine::Event<> OnGameOverScreenEvent;
    // Whether an undo snapshot is there to use (CheckUndoCount): GamePlayUI's undo button.
    static inline engine::Event<bool> OnUndoAvailabilityEvent;

    // One program-wide generator (ProgramRandom's), seeded by default seeding when the first
    // GamePlay is made.
    static engine::Random& Random;

    BlockList blockGrid;  // all cells, row-major: entry r * 9 + c
    Ref<ShapeInfo> currentShape;
    Ref<GameObject> hittingBlock;
    BlockList highlightingBlocks;  // cells the held shape would fill; after a drop, the cells filled
    BlockList breakMarkBlocks;     // cells showing the clear-mark sprite
    Ref<GameObject> actionPanel;
    int MaxAllowedRescuePerGame = 0;
    int MaxAllowedVideoWatchRescue = 0;  // negative: no limit
    int TotalFreeRescueDone = 0;
    int TotalRescueDone = 0;
    int MoveCount = 0;
    bool isHelpOnScreen = false;
    bool isLevelUpOnScreen = false;
    bool isRescueOnScreen = false;  // the end sequence has started
    bool isRescuePanelShown = false;  // the rescue offer waits for the player's choice
    GameState gameStateData;
    int undoCount = 0;
    int tutorialStep = -1;
    bool isCheckBestScore = false;
    std::vector<Ref<GameObject>> actionPanels;    // element 0 parents the break effects
    std::vector<const Template*> breakEffectObjs;  // element 0 is the break effect
    Vector3 posTouchUpShape;  // world position of the dropped shape at the release
    Ref<Timer> timeSlider;    // the countdown; set in the template, counting in TIMED and CHALLENGE

    GamePlay();

    // Besides registering, listens from here to OnDestroy for a bomb that went off
    // (Block::OnBombWentOffEvent), for what the spawner raises (BlockShapeSpawner's
    // OnCheckShapesEvent, OnRefreshEvent, OnBreakEffectsEvent) and for the saved game's questions: gather the running game
    // into the record, is a game running (GameProgressManager's OnGatherRecordEvent,
    // OnAskInProgressEvent).
    void Awake() override;
    void OnDestroy() override;

    // Builds the board (which restores a saved one) and resets the per-game lists.
    void Start() override;
    // Once the end sequence runs: hands the finished game on (PlaySession::OnGameFinished) in
    // the frame after the game-over screen opens, whoever opened it.
    void Update() override;

    // --- drag and drop ---
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    // The press ended without a release (touch locked, pointer lost): the held shape goes back.
    void OnPointerCancel(const PointerEventData& eventData) override;
    // A play screen removed or hidden while a shape is held leaves no latch behind.
    void OnDisable() override;
    // Fit test of the held shape with its first block over `currentHittingBlock` (a cell object).
    // Removes the previous preview first; on success `highlightingBlocks` holds the cells.
    bool CanPlaceShape(GameObject* currentHittingBlock);
    // The board cell under a shape's first block (where the drag's ray lands), or null off the board.
    static Block* CellUnder(const ShapeInfo& shape);
    void SetHighLightImage();
    void StopHighlighting();
    void SetImageToPlacingBlocks();

    // --- clear preview ---
    void SetBreakMark();
    void StopBreakMark();
    BlockList GetEntireType(int blockType);  // filled cells of that colour type, board order

    // --- clearing ---
    void CheckBoardStatus();
    // The row's cells from column 0, or nothing when the row is not complete. Cells listed in
    // `includeBlocks` count as filled.
    std::optional<BlockList> GetEntireRow(int rowID, const BlockList* includeBlocks = nullptr);
    std::optional<BlockList> GetEntireColumn(int columnID, const BlockList* includeBlocks = nullptr);
    // Shows the drop's points, coins and seconds (unless placingShapeBlockCount is 0: a rescue),
    // breaks the cells, then one frame later runs the core's refill, shows it and saves. An empty
    // breakingAreas stands for "no areas".
    Task BreakAllCompletedBlocks(LineList breakingRows, LineList breakingColumns,
                                 LineList breakingAreas, int placingShapeBlockCount);
    Task BreakBlocks(BlockList blocks);

    // --- moves left and the end of the game ---
    bool CheckShapeCanPlace(Block* placingBlock, ShapeInfo* placingBlockShape);
    // Sets each shape's canPlace and dims those that fit nowhere (all of them once the game is
    // ending); true when any fits.
    bool CanExistingBlocksPlaced(std::vector<ShapeInfo*> OnBoardBlockShapes);
    // No waiting shape fits: offers the rescue when one can be bought, else starts the end
    // sequence. Does nothing once the game is ending.
    void OnUnableToPlaceShape();
    // A bomb went off: the end sequence, never a rescue offer.
    void OnBombCounterOver();
    // The countdown has run out: the game ends as when no shape fits (a held shape goes back).
    void OnTimeOver();
    void ChangeGrey();
    // The end sequence has started or the rescue offer is showing.
    bool IsGameEnding() const { return isRescueOnScreen || isRescuePanelShown; }

    // --- bombs ---
    int BombCount() const;
    // The looks of the bombs a drop ticked, placed or set off, as the core's events say.
    void UpdateBombs(const PlayEvents& events);

    // --- rescue ---
    // The balance holds RESCUE_COIN and this game's paid rescues are not used up.
    bool CanBuyRescue() const;
    // The player's answer to the rescue offer: paid (the rescue runs) or declined (the end sequence).
    void OnRescueBought();
    void OnRescueDeclined();
    bool isFreeRescueAvailable();
    void OnRescueDone(bool isFreeRescue);
    void OnRescueDiscarded();
    void OnGameOver();
    Task GameOverDelay(float delayTime);

    // --- undo snapshot ---
    // Taken at a drop, before the shape is written into the board: the looks of the cells (the
    // core keeps its own copy of the game, which the undo puts back).
    void SetCurrentState();
    // Puts back the core's copy from before the last drop (board, waiting shapes, bag, score, the
    // seconds its clears added), once, and shows it.
    void Undo();
    void CheckUndoCount();
    // A snapshot exists and has not been used.
    bool IsUndoAvailable() const {
        return undoCount > 0 && !gameStateData.boardState.empty() && core_ && core_->game().CanUndo();
    }
    // Forgets the snapshot: a rescue or a refresh has changed the game in a way an undo must not
    // take back (it would return the rescued board or the refreshed shapes). The next drop takes
    // a new one.
    void DropUndoSnapshot();

    // --- tutorial ---
    static constexpr int TUTORIAL_BLOCK_ID = PlayGame::TUTORIAL_BLOCK_ID;  // the pre-filled cells of the tutorial row
    // Set once the first tutorial clear on this install has paid TUTORIAL_REWARD_COIN.
    static constexpr const char* TUTORIAL_REWARD_KEY = "isTutorialRewarded";
    // Fills the middle row but its middle cell.
    void SetTutorial();
    // Leaves only the middle cell able to receive a drop.
    void BlockPlaceDisable();
    // The one cell the tutorial's drops go to.
    Block* GetTutorialBlock() const;
    // After a clear in the tutorial: the hint goes, the tutorial says it is done and offers to
    // play, and the first time on this install the coins come.
    void OnTutorialRowCleared();

    // The running game's seed: drawn from the program's generator for a new game, the record's
    // for a resumed one. The deals, the refresh and the bombs draw from the game's generator,
    // seeded from it (and, resumed, from the move count), so the same seed and the same drops
    // give the same game.
    uint32_t GameSeed() const { return gameSeed_; }
    // The core game's generator.
    engine::Random& GameRandom() { return core_->game().random(); }

    // --- the game on the rules core ---
    RecordedGame* Core() { return core_.get(); }
    // Whether the core's record replays from its seed to this game: not for a game gone on from
    // the saved board alone, or from a board laid out by hand. Only such a record is stored.
    bool RecordReplays() const { return recordReplays_; }
    // The core's record in its text form (RecordText's), formatting only what the game added
    // since the last call.
    std::string RecordLine();
    const RecordedGame* Core() const { return core_.get(); }
    // The live scene read as the core's state (the board with its closed cells, the waiting shapes,
    // the bag, score, moves, level, experience, the countdown; the rescues as the core counts them).
    PlayState SceneState() const;
    // Hands the scene to the core when something outside the rules has changed it (the tutorial's
    // set-up, a layout made by hand): the core then goes on from what the scene shows. Nothing
    // happens while the scene shows the core's state, as it does in play.
    void AdoptScene();
    // The player paused the game (the pause screen opened): the record notes it.
    void OnGamePaused();
    // One step of the core's clock (ModeRules::TICK_TIME): the countdown calls it; its time-over
    // is the core's.
    PlayEvents TickCore();

    // Cell at a board position, or null when the position is off the board.
    Block* GetBlockAt(int rowID, int columnID) const;
    // The live board as the rules see it: the filled cells, their colour types, the bombs, and the
    // cells a drop may not land its first block on (the tutorial's, whose ray collider is off).
    // The fit test, the clear preview, the clearing and the tip all ask the rules on this board.
    PlayBoard Board() const;
    // The same without the closed cells, for a drop whose cell the drag's ray has already found.
    PlayBoard OpenBoard() const;

private:
    void StartEndSequence();
    // Whether a drop can land with its first block on the cell (the tutorial closes all but one).
    static bool CanReceiveDrop(const Block& cell);
    void ExecuteRescue();
    BlockList GetEntireColumnForRescue(int columnID);
    BlockList GetEntireRowForRescue(int rowID);
    void ReturnShapeToContainer(ShapeInfo* shape);
    // What dropping the held shape on `dropped` (its cells, first block first, empty or just
    // written) completes, as the rules' clear test says: each row's and column's cells from its
    // first, the areas in board order with their cells in board order.
    struct CompletedLines {
        LineList rows, columns, areas;
        PlayBoard::Clears clears;  // the same lines as the rules core names them
    };
    CompletedLines LinesCompletedBy(const BlockList& dropped);
    GameObject* TakeBreakEffect();
    // What an operation of the core did, for the feedback beside the rules (PlayFeedback::OnPlayed):
    // the cells filled, the lines completed (areas in board order), a bomb that went off.
    static PlayEvents FeedbackOf(const PlayEvents& events);
    void SeedGame();
    // The core's game for the mode (from the saved record when it replays to the saved game,
    // else from the saved game's XML, else new) and its first deal.
    void MakeCore();
    // The game of the record stored beside the saved game, replayed and ticked on to the saved
    // game's whole seconds, when it reaches `saved`; else null, with the reason it does not ("" when
    // there is no record, or the rules are not the mode's own so that no record can replay).
    struct RecordResume {
        std::unique_ptr<RecordedGame> game;
        std::string whyNot;
        explicit operator bool() const { return game != nullptr; }
    };
    RecordResume ResumeFromRecord(const PlayState& saved) const;
    // The rules of this play screen: the mode's, with the catalogue, containers and dealing the
    // scene was set up with.
    void MakeRules();
    // Shows the core's state: the cells (looks kept for cells that did not change), the waiting
    // shapes made anew, the score, the countdown.
    void MirrorCore();
    // The points, coins, level and seconds of a drop's events, shown.
    void PlayRewards(const PlayEvents& events, bool popup);
    // The rules are the mode's own row, so that the record replays.
    bool StandardRules() const;
    // A saved game's state: the cells as the board builder restored them, the saved shapes, the
    // counters SessionRestore put back.
    PlayState SavedState() const;
    void RaiseGameFinished();
    uint32_t gameSeed_ = 0;
    ModeRules rules_;
    std::vector<ShapeDef> catalogue_;  // the scene's own catalogue, when it is not the mode's
    std::unique_ptr<RecordedGame> core_;
    RecordLineWriter recordLine_;  // the text of core_'s record, kept between saves
    PlayEvents dropEvents_;  // the core's events of the drop CheckBoardStatus plays
    bool finishedRaised_ = false;
    bool recordReplays_ = false;
    int bombToken_ = 0, gatherToken_ = 0, inProgressToken_ = 0;
    int checkShapesToken_ = 0, refreshToken_ = 0, breakEffectsToken_ = 0;
};

}  // namespace game
