/*
 * Constructing a MiniPlayScreen gives a test a play screen that is already running. The
 * constructor creates the game from a ScreenSetup, builds the managers and the canvas, adds the
 * registered or the hand-built screen beneath it, and steps one frame, so settings must be
 * complete beforehand. The accessors then find the board, rules and spawner through their
 * Existing() lookups, not through stored pointers. Shape and effect templates go into a registry
 * that outlives a single test, which is why the helpers look a path up before registering it.
 */
#pragma once
// A hand-built play screen for the board and shape tests: the main-scene managers the play
// screen calls, and one play screen with the real start order (board generator, play rules,
// spawner), whose board spacing, catalogues, containers and refill rule each test chooses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "content/scenes/CellTemplate.h"
#include "content/scenes/GamePlayTemplate.h"
#include "content/scenes/ShapeCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/services/Audio.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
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
#include "testkit/TestGame.h"

namespace g1test {

using namespace engine;
using game::Block;
using game::BlockShapeSpawner;
using game::GameBoardGenerator;
using game::GameMode;
using game::GamePlay;
using game::ShapeBlockList;
using game::ShapeInfo;

// Sets the program-wide mode for one test and puts CLASSIC back afterwards.
class ModeScope {
public:
    // The mode is a static, so it would leak into later tests without this scope. Declare the
    // scope before the screen if the board's start has to see the mode.
    explicit ModeScope(GameMode mode) { game::GameController::gameMode = mode; }
    // The previous mode isn't remembered, so after a nested scope ends the mode is CLASSIC, not
    // that of the outer scope.
    ~ModeScope() { game::GameController::gameMode = GameMode::CLASSIC; }
};

// A one-block shape template with the given id (registered once per id).
inline const Template* SingleBlockShape(int id, int colourType = 0) {
    // The path holds the id but not the colour. colourType therefore counts on the first call for
    // an id, and later calls return the template registered then. Use a different id for a
    // different colour.
    const std::string path = "Tests/G1Shape-" + std::to_string(id);
    if (const Template* t = Templates::Find(path)) return t;
    // The captures are by value because the registered builder can run after this function has
    // returned.
    return Templates::Register(path, [id, colourType](GameObject& root) {
        root.SetSize({118, 118});
        // The root's Image is invisible but can still receive the pointer, while the visible block
        // below has its raycasts switched off. Touches thus land on the shape, also in the margin
        // by which the 118 wide root exceeds the 78 wide block.
        root.AddComponent<Image>()->SetColor({1, 1, 1, 0});
        auto* info = root.AddComponent<ShapeInfo>();
        info->ShapeID = id;
        info->blockType = colourType;
        GameObject* block = CreateObject("Block-0-0", &root);
        block->SetSize({78, 78});
        block->AddComponent<Image>()->SetRaycastTarget(false);
    });
}

// A catalogue of one-block shapes: {id, weight} per entry.
inline ShapeBlockList SingleBlockCatalogue(std::vector<std::pair<int, int>> entries) {
    ShapeBlockList list;
    // Registers missing templates on the way. Entries {{7, 1}, {8, 3}} give two shapes with ids 7
    // and 8 and weights 1 and 3, in that order.
    for (auto [id, weight] : entries) list.ShapeBlocks.push_back({id, SingleBlockShape(id), weight});
    return list;
}

// A bare object without components, enough to fill the break effect list of the play rules.
inline const Template* EffectTemplate() {
    static const char* kPath = "Tests/G1BreakEffect";
    if (const Template* t = Templates::Find(kPath)) return t;
    return Templates::Register(kPath, [](GameObject& root) { root.SetSize({10, 10}); });
}

struct ScreenSetup {
    int blockSpace = 2;
    int sceneRows = 9;  // what the scene holds in TotalRows / TotalColumns / AreaSize
    bool keepFilledAlways = false;
    int containers = 3;
    // Neither catalogue pointer is owned. The spawner receives the same pointer, so a test's own
    // list must outlive the screen.
    const ShapeBlockList* catalogue = nullptr;  // null: the game's normal catalogue
    const ShapeBlockList* tutorialCatalogue = nullptr;
    // Handed to the game when it is created, so a saved record placed here is there for the
    // restore in the first frame.
    std::map<std::string, IPreferenceStore::Value> prefs;
    // The game's own play screen ("Prefabs/GamePlay") instead of the hand-built one; the
    // settings above then do not apply.
    bool realScreen = false;
};

class MiniPlayScreen {
public:
    // The order is fixed: the game must exist before objects are created in it, the canvas before
    // the play screen that becomes its child, and both before the frame that starts everything.
    explicit MiniPlayScreen(ScreenSetup setup = {}) : setup_(std::move(setup)) {
        testkit::Options options;
        options.scene = "";
        options.prefs = setup_.prefs;
        game_ = std::make_unique<testkit::TestGame>(options);
        BuildMainScene();
        if (setup_.realScreen) {
            root_ = Instantiate(*content::GamePlayTemplate::Get(), canvas_.get());
            if (!root_->FindChild(content::GamePlayTemplate::kBoardContentName) || !GameBoardGenerator::Existing() ||
                GamePlay::Existing()->actionPanels.empty())
                throw std::runtime_error("\"Prefabs/GamePlay\" is not the game's play screen: an earlier test left a stand-in registered");
            boardContent_ = GameBoardGenerator::Existing()->BoardContent;
            panel_ = GamePlay::Existing()->actionPanels.at(0);
        } else {
            BuildPlayScreen();
        }
        // Until this frame has run there are no cells and no shapes for the accessors to return.
        // Tests that need more time step further frames through game().
        game_->StepFrames(1);  // the starts: board, restore, first deal
    }

    testkit::TestGame& game() { return *game_; }
    GameObject* root() const { return root_.get(); }
    GameBoardGenerator* board() const { return GameBoardGenerator::Existing(); }
    GamePlay* play() const { return GamePlay::Existing(); }
    BlockShapeSpawner* spawner() const { return BlockShapeSpawner::Existing(); }
    GameObject* boardContent() const { return boardContent_.get(); }
    GameObject* actionPanel() const { return panel_.get(); }
    // Filled for the hand-built screen; with realScreen it stays empty, and the containers are
    // reached through Container(i), which reads the spawner's own list.
    const std::vector<Ref<GameObject>>& allContainers() const { return containers_; }

    Block* Cell(int row, int column) const { return play()->GetBlockAt(row, column); }
    // at() throws for an index outside the spawner's list, so a wrong container number ends the
    // test with an exception.
    GameObject* Container(int i) const { return spawner()->ShapeContainers.at(i).get(); }
    ShapeInfo* ShapeIn(int i) const { return BlockShapeSpawner::ShapeIn(Container(i)); }
    // An empty container reads as -1, the same marker that a saved record uses for an empty shape
    // slot.
    int IdIn(int i) const {
        const ShapeInfo* s = ShapeIn(i);
        return s ? s->ShapeID : -1;
    }
    // Keeps the order of the containers: shapes 100 and 101 with an empty container between them
    // give {100, -1, 101}.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (size_t i = 0; i < spawner()->ShapeContainers.size(); ++i) ids.push_back(IdIn(static_cast<int>(i)));
        return ids;
    }
    // Takes the shape out of its container as a drop does, then lets the spawner refill.
    void Place(int container) {
        // The container must hold a shape, as the result of ShapeIn is used unchecked. The removal
        // is immediate so that the container is already empty when the spawner looks for gaps in
        // the next line. The play rules aren't called here, so this stands for the container side
        // of a drop alone.
        DestroyImmediate(ShapeIn(container)->gameObject());
        spawner()->FillShapeContainer(true);
    }
    // Sets the containers from the left without asking for a refill. With {109, -1} the first gets
    // shape 109, the second is emptied and a third keeps what it had. More ids than containers
    // throw in Container.
    void PutShapes(const std::vector<int>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) {
            // The old shape goes first, also when the new id is negative; otherwise the container
            // would hold two shapes after the creation below.
            if (ShapeInfo* old = ShapeIn(static_cast<int>(i))) DestroyImmediate(old->gameObject());
            if (ids[i] >= 0) spawner()->CreateShapeWithID(Container(static_cast<int>(i)), ids[i], false);
        }
    }

    // Public so that tests can compare them with what a cell shows. As member initialisers they
    // exist before the constructor body passes them to the spawner.
    SpritePtr blockSprite = MakeSprite("block");
    SpritePtr markSprite = MakeSprite("mark");

    // The sprite has a name but no pixels. Each call makes a new object, so comparing pointers
    // tells two sprites apart.
    static SpritePtr MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    }

private:
    void BuildMainScene() {
        CreateObject("Main Camera")->AddComponent<Camera>();
        auto* eventSystem = CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas_ = CreateObject("UICanvas");
        canvas_->AddComponent<Canvas>();
        GameObject* gameOver = CreateObject("GameOver", canvas_.get());
        gameOver->SetActive(false);
        GameObject* managers = CreateObject("Managers");
        managers->AddComponent<game::InputManager>()->eventSystem = eventSystem;
        auto* audio = managers->AddComponent<game::AudioManager>();
        audio->audioSource = managers->AddComponent<AudioSource>();
        managers->AddComponent<game::StackManager>()->gameOverScreen = gameOver;
    }

    void BuildPlayScreen() {
        // Built inactive so that every field is in place before the components wake.
        root_ = CreateObject("GamePlay", canvas_.get());
        root_->SetActive(false);
        GameObject* root = root_.get();
        boardContent_ = CreateObject("BoardContent", root);
        // The cells are positioned relative to this object, so the shift of 150 doesn't enter the
        // local positions that the board tests compare.
        boardContent_->SetLocalPosition({0, 150, 0});
        GameObject* shelf = CreateObject("Containers", root);
        shelf->SetLocalPosition({0, -400, 0});
        for (int i = 0; i < setup_.containers; ++i) {
            GameObject* c = CreateObject("ShapeContainer-" + std::to_string(i), shelf);
            // Three containers stand at x = -240, 0 and 240. The row is centred for three; a
            // fourth would be added at 480.
            c->SetLocalPosition({(i - 1) * 240.0f, 0, 0});
            containers_.push_back(c);
        }
        panel_ = CreateObject("ActionPanel", root);
        GameObject* scoreLabel = CreateObject("txtScore", root);

        // Components start in the order in which they are added here, so a new one belongs at the
        // place where its start should fall.
        auto* board = root->AddComponent<GameBoardGenerator>();
        board->blockSpace = setup_.blockSpace;
        // One number goes into all three fields. Even the default makes AreaSize 9, although the
        // areas are three cells wide, so the tests depend on the generator setting its own values.
        board->TotalRows = board->TotalColumns = board->AreaSize = setup_.sceneRows;
        board->BoardContent = boardContent_;
        board->emptyBlockTemplate = content::CellTemplate();
        root->AddComponent<game::GameProgressManager>();
        auto* play = root->AddComponent<GamePlay>();
        play->actionPanels = {panel_};
        play->breakEffectObjs = {EffectTemplate()};
        auto* spawner = root->AddComponent<BlockShapeSpawner>();
        spawner->keepFilledAlways = setup_.keepFilledAlways;
        spawner->shapeBlockList = setup_.catalogue ? setup_.catalogue : content::NormalCatalogue();
        spawner->shapeBlockList_Tutorial = setup_.tutorialCatalogue ? setup_.tutorialCatalogue : content::TutorialCatalogue();
        spawner->ShapeContainers = containers_;
        // Indexed by colour type, 0 to 4. Index 1 alone has the mark sprite, which makes that type
        // recognisable in a test.
        spawner->blockTypeSprites = {blockSprite, markSprite, blockSprite, blockSprite, blockSprite};
        auto* score = root->AddComponent<game::ScoreManager>();
        score->txtScore = scoreLabel->AddComponent<Text>();
        root->AddComponent<game::GamePlayUI>();
        root->SetActive(true);
    }

    ScreenSetup setup_;
    // Members are destroyed in reverse order, so the references declared below are released before
    // the game is torn down. Keep them after this one.
    std::unique_ptr<testkit::TestGame> game_;
    Ref<GameObject> canvas_;
    Ref<GameObject> root_;
    Ref<GameObject> boardContent_;
    Ref<GameObject> panel_;
    std::vector<Ref<GameObject>> containers_;
};

}  // namespace g1test
