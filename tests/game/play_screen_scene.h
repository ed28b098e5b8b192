/*
 * Builds a small scene in code and lets a test drive it through one PlayScene object. The
 * PlayScene constructor starts the engine, registers the content, swaps the play-screen template
 * for BuildPlayScreen, then creates the managers and pop-ups and steps one frame. StartGame has
 * StackManager make a play screen from the swapped template, so changes to PlayScene::setup must
 * come before it. From then on the accessors reach the live components, and PutShapes decides what
 * lies in the containers. LeaveGame takes the play screen away again, after which the accessors
 * that need it must wait for another StartGame.
 */
#pragma once
// A hand-built main scene with a small but complete play screen, for the score, saved-game,
// game-over and button-bar tests: the managers, a main menu, pause and game-over pop-ups (the
// game-over screen with its panels), the fade image, and a "Prefabs/GamePlay" stand-in whose
// play screen has the real components in their start order (board generator with the saved
// game, play rules, spawner, score, button bar). Its catalogue holds one-block shapes, so the
// tests choose every shape id.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "content/scenes/BoardTemplate.h"
#include "content/scenes/Content.h"
#include "content/scenes/CellTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/services/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "frame/InputManager.h"
#include "testkit/TemplateOverride.h"
#include "frame/GameController.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/ExtentionMethods.h"
#include "screens/GameOver.h"
#include "screens/GamePlayUI.h"
#include "screens/PopupAnimation.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeBlockList.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"

namespace play_scene {

using namespace engine;
using namespace game;

// Sets the program-wide mode for one test and puts CLASSIC back afterwards.
class ModeScope {
public:
    // The previous mode is not remembered, so scopes must not be nested: when an inner one ends,
    // the mode is CLASSIC even though the outer one is still alive.
    explicit ModeScope(GameMode mode) { GameController::gameMode = mode; }
    ~ModeScope() { GameController::gameMode = GameMode::CLASSIC; }
};

// Sixteen zero samples make a silent clip that is not empty. The name is what tells one clip from
// another, and the tests count sounds by name with CountSound.
inline AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(16, 0);
    return clip;
}

// The sprite has a name and no picture data, which is enough for a test that compares sprites by
// pointer or by name.
inline SpritePtr MakeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// Ids of the one-block shapes of the test catalogue (the refresh always deals 100).
inline const std::vector<int>& ShapeIds() {
    // Everything in the test catalogue comes from this list, so a shape id added here gets its
    // template and its catalogue entry without further changes.
    static const std::vector<int> ids{3, 4, 7, 12, Const::REFRESH_SHAPE_ID};
    return ids;
}

// Each id has its own path, for example "Tests/G3Shape-7". The registry is asked first, because
// this is called again for the same id and a template must be registered once and then shared.
inline const Template* OneBlockShape(int id) {
    const std::string path = "Tests/G3Shape-" + std::to_string(id);
    if (const Template* t = Templates::Find(path)) return t;
    return Templates::Register(path, [id](GameObject& root) {
        root.SetSize({118, 118});
        // White with zero alpha: the root carries an image that cannot be seen. The block's image
        // below is the visible one, and it is taken out of raycasts so that it cannot catch a
        // press in place of the root.
        root.AddComponent<Image>()->SetColor({1, 1, 1, 0});
        auto* info = root.AddComponent<ShapeInfo>();
        info->ShapeID = id;
        // The remainder keeps the type within 0 to 2, inside the five type sprites PlayScene
        // supplies. Ids 3 and 12 get type 0, ids 4 and 7 get type 1.
        info->blockType = id % 3;
        GameObject* block = CreateObject("Block-0-0", &root);
        block->SetSize({78, 78});
        block->AddComponent<Image>()->SetRaycastTarget(false);
    });
}

// The list is built on the first call and lives until the program ends, so the spawners of
// successive play screens can keep the pointer. It stores template pointers, so the registered
// shape templates must stay in place between tests.
inline const ShapeBlockList* OneBlockCatalogue() {
    static ShapeBlockList list = [] {
        ShapeBlockList l;
        for (int id : ShapeIds()) l.ShapeBlocks.push_back({id, OneBlockShape(id), 1});
        return l;
    }();
    return &list;
}

// Uses the same find-before-register step as OneBlockShape, since each play screen built asks for
// this template again.
inline const Template* EffectTemplate() {
    static const char* kPath = "Tests/G3BreakEffect";
    if (const Template* t = Templates::Find(kPath)) return t;
    return Templates::Register(kPath, [](GameObject& root) { root.SetSize({10, 10}); });
}

using testkit::TemplateOverride;

// What each play screen is built with; a test changes it before the screen is made.
struct PlayScreenSetup {
    // The first list goes to the spawner and the second to the button bar. PlayScene fills the
    // first with five sprites and leaves the second empty, so a test of the theme button has to
    // supply its own.
    std::vector<SpritePtr> blockTypeSprites;
    std::vector<SpritePtr> blockImageSprites;
};

// Runs each time the play-screen template is instantiated. The child objects come first, because
// the components' fields are then filled with pointers to them. The order of the AddComponent
// calls on the root is part of the set-up and must be kept when a component is added.
inline void BuildPlayScreen(GameObject& root, const PlayScreenSetup& setup) {
    GameObject* boardContent = CreateObject("BoardContent", &root);
    boardContent->SetLocalPosition({0, 150, 0});
    GameObject* shelf = CreateObject("Containers", &root);
    shelf->SetLocalPosition({0, -400, 0});
    std::vector<Ref<GameObject>> containers;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = CreateObject("ShapeContainer-" + std::to_string(i), shelf);
        // The three containers are centred on the shelf: i = 0, 1, 2 gives x = -240, 0, 240.
        c->SetLocalPosition({(i - 1) * 240.0f, 0, 0});
        containers.push_back(c);
    }
    GameObject* panel = CreateObject("ActionPanel", &root);
    Text* scoreLabel = CreateObject("txtScore", &root)->AddComponent<Text>();
    Text* bestLabel = CreateObject("txtBestScore", &root)->AddComponent<Text>();
    GameObject* popup = CreateObject("ScoreAction", &root);
    Text* popupText = CreateObject("txtScoreAction", popup)->AddComponent<Text>();
    CreateObject("imgScoreAction", popup)->AddComponent<Image>();
    // Hidden only after its text and image exist, so the score component can be handed a complete
    // but inactive pop-up.
    popup->SetActive(false);

    auto* board = root.AddComponent<GameBoardGenerator>();
    board->blockSpace = 2;
    board->TotalRows = board->TotalColumns = board->AreaSize = 9;
    board->BoardContent = boardContent;
    board->emptyBlockTemplate = content::CellTemplate();
    root.AddComponent<GameProgressManager>();
    auto* play = root.AddComponent<GamePlay>();
    play->actionPanels = {panel};
    play->breakEffectObjs = {EffectTemplate()};
    auto* spawner = root.AddComponent<BlockShapeSpawner>();
    spawner->shapeBlockList = OneBlockCatalogue();
    // The tutorial draws from the same catalogue, so the ids a test can expect are the same in
    // either case.
    spawner->shapeBlockList_Tutorial = OneBlockCatalogue();
    spawner->ShapeContainers = containers;
    spawner->blockTypeSprites = setup.blockTypeSprites;
    auto* score = root.AddComponent<ScoreManager>();
    score->txtScore = scoreLabel;
    score->txtBestScore = bestLabel;
    score->scoreActionObj = popup;
    score->scoreActionTxt = popupText;
    auto* ui = root.AddComponent<GamePlayUI>();
    ui->blockImageSprites = setup.blockImageSprites;

    // The click listeners hold this reference instead of a raw pointer. They look the bar up at
    // each click and do nothing when it gives null.
    const Ref<GamePlayUI> bar = ui;
    const std::vector<std::pair<const char*, void (GamePlayUI::*)()>> buttons{
        {"btn_pause", &GamePlayUI::OnPauseButtonPressed},
        {"btn_home", &GamePlayUI::OnHomeButtonPressed},
        {"btn_theme", &GamePlayUI::OnChangeBlockImageButtonPressed},
        {"btn_refresh", &GamePlayUI::OnChangeBlockContainerButtonPressed}};
    // Four buttons at steps of 180 from -270 land on -270, -90, 90 and 270, symmetric about the
    // centre. At 100 wide they leave gaps of 80, so a press at one button's centre cannot hit its
    // neighbour.
    float x = -270;
    for (const auto& [name, handler] : buttons) {
        GameObject* go = CreateObject(name, &root);
        go->SetLocalPosition({x, 560, 0});
        go->SetSize({100, 100});
        go->AddComponent<Image>();
        // The handler is copied into the lambda by an init-capture, because the table it comes
        // from is a local that is gone by the time a click arrives.
        go->AddComponent<Button>()->AddListener([bar, handler = handler] {
            if (GamePlayUI* b = bar.get()) (b->*handler)();
        });
        x += 180;
    }
}

struct PopupScreen {
    GameObject* root = nullptr;
    Animator* content = nullptr;
};

// Makes the part both pop-ups share. The caller may go on adding to the returned root while it is
// still inactive, as BuildGameOver does.
inline PopupScreen MakePopupScreen(const std::string& name, GameObject* parent) {
    PopupScreen s;
    s.root = CreateObject(name, parent);
    s.root->SetActive(false);  // wakes on first Activate, with its fields set
    GameObject* lay = CreateObject("BlackLay", s.root);
    Image* layImage = lay->AddComponent<Image>();
    Animator* dimming = lay->AddComponent<Animator>();
    // The clips can be played by name but change nothing, so opening and closing leave the image
    // as a test set it.
    for (const char* clip : {"FadeIn", "FadeOut"}) dimming->AddClip(clip, [](GameObject&) {});
    GameObject* content = CreateObject("WindowContent", s.root);
    s.content = content->AddComponent<Animator>();
    for (const char* clip : {"Open", "Close"}) s.content->AddClip(clip, [](GameObject&) {});
    auto* popup = s.root->AddComponent<PopupAnimation>();
    popup->BlackLayImage = layImage;
    popup->WindowContent = content;
    return s;
}

// Members are initialised in the order they are declared: the game, the content registration,
// setupRef, the template override, then the setup reference. Each step relies on the ones before
// it, so moving a declaration can break the constructor. Destruction runs backwards, so the
// override is undone while the game still exists.
class PlayScene {
public:
    // Whatever scene the caller's options name is replaced here, while the other options pass
    // through unchanged.
    static testkit::Options Empty(testkit::Options options) {
        options.scene = "";
        return options;
    }

    // The template's lambda shares ownership of the setup and reads it when a play screen is
    // built, not now. A test can therefore construct the scene, edit the setup and then call
    // StartGame.
    explicit PlayScene(testkit::Options options = {})
        : game(Empty(std::move(options))),
          contentRegistered(RegisterContent()),
          playScreenTemplate(StackManager::GAMEPLAY_TEMPLATE_PATH,
                             [setup = setupRef](GameObject& root) { BuildPlayScreen(root, *setup); }),
          setup(*setupRef) {
        // Block types run from 0 to 2 in the test catalogue, so five sprites leave room to spare.
        setup.blockTypeSprites = {MakeSprite("block"), MakeSprite("mark"), MakeSprite("t2"), MakeSprite("t3"),
                                  MakeSprite("t4")};

        canvas = CreateObject("UICanvas");
        canvas->AddComponent<Canvas>();
        GameObject* managers = CreateObject("Managers");
        managers->AddComponent<GameController>()->UICanvas = canvas;

        GameObject* events = CreateObject("EventSystem");
        auto* eventSystem = events->AddComponent<EventSystem>();
        input = events->AddComponent<InputManager>();
        input->eventSystem = eventSystem;

        GameObject* audioObject = CreateObject("Audio");
        audio = audioObject->AddComponent<AudioManager>();
        audio->audioSource = audioObject->AddComponent<AudioSource>();
        // These names are the strings a test passes to CountSound, so renaming a clip here changes
        // what the tests must ask for.
        audio->clickSound = Clip("click");
        audio->gameOverSound = Clip("gameover");
        audio->gainScoreSound = Clip("gainscore");
        audio->newRecordSound = Clip("newrecord");
        audio->refreshSound = Clip("refresh");
        audio->dropSound = Clip("drop");
        audio->breakSound = Clip("break");
        audio->pickSound = Clip("pick");

        mainMenu = CreateObject("MainMenu", canvas);
        pause = MakePopupScreen(StackManager::PAUSED_SCREEN_NAME, canvas);
        gameOverScreen = MakePopupScreen(StackManager::GAMEOVER_SCREEN_NAME, canvas);
        // Has to follow MakePopupScreen, which creates the "WindowContent" child it looks up, and
        // has to come while the root is inactive, so that GameOver has its fields before it wakes.
        BuildGameOver(gameOverScreen.root);

        GameObject* fadeObject = CreateObject("Loading", canvas);
        fade = fadeObject->AddComponent<Image>();
        fadeObject->SetActive(false);

        // Added last because its fields point at the menu, the pop-ups and the fade image made
        // above. They are filled before the first frame is stepped.
        stack = managers->AddComponent<StackManager>();
        stack->mainMenu = mainMenu;
        stack->pauseScreen = pause.root;
        stack->gameOverScreen = gameOverScreen.root;
        stack->loadingImage = fade;
        game.StepFrames(1);
    }

    // Makes a play screen as the start of a game does and runs its starts.
    void StartGame() {
        stack->ActivateGamePlay();
        game.StepFrames(1);
    }
    // Leaves the game as the in-game home button does, and lets the removal happen.
    void LeaveGame() {
        stack->DeactivateGamePlay();
        game.StepFrames(1);
    }

    // The components are looked up at each call rather than stored, because the play screen can be
    // removed and made again within one test. Do not keep the returned pointers across LeaveGame.
    GamePlay* play() const { return GamePlay::Existing(); }
    ScoreManager* score() const { return ScoreManager::Existing(); }
    BlockShapeSpawner* spawner() const { return BlockShapeSpawner::Existing(); }
    GamePlayUI* ui() const { return GamePlayUI::Existing(); }
    GameProgressManager* progress() const { return GameProgressManager::Existing(); }
    GameOver* gameOver() const { return gameOverComponent.get(); }
    // Uses play() without a check, so a play screen must exist. Container and the helpers built on
    // it need one too, and an index outside 0 to 2 makes at() throw.
    Block* Cell(int row, int column) const { return play()->GetBlockAt(row, column); }
    GameObject* Container(int i) const { return spawner()->ShapeContainers.at(i).get(); }
    // An empty container gives -1, the same value PutShapes takes to mean "leave empty".
    int IdIn(int i) const {
        const ShapeInfo* s = BlockShapeSpawner::ShapeIn(Container(i));
        return s ? s->ShapeID : -1;
    }
    // Works by position: {7, -1} puts shape 7 in the first container, empties the second and
    // leaves the third as it was, because a shorter list does not touch the rest.
    void PutShapes(const std::vector<int>& ids) {
        for (size_t i = 0; i < ids.size(); ++i) {
            // The old shape is destroyed at once, not at the end of the frame, so that the
            // container is already empty when the new one is created.
            if (ShapeInfo* old = BlockShapeSpawner::ShapeIn(Container(static_cast<int>(i))))
                DestroyImmediate(old->gameObject());
            if (ids[i] >= 0) spawner()->CreateShapeWithID(Container(static_cast<int>(i)), ids[i], false);
        }
    }
    // Rebuilds the preference key from a fixed prefix and the mode's name, and gives an empty
    // string when nothing is stored under it.
    std::string Stored(GameMode mode) {
        return game.prefs().GetString(std::string("GameProgress") + GameModeName(mode), "");
    }
    // Counts over the whole list of sounds played, so to check one action, compare the counts
    // before and after it.
    int CountSound(const std::string& name) const {
        int n = 0;
        for (const auto& s : game.soundsPlayed()) n += s == name;
        return n;
    }
    // Lets an accepted press's touch lock run out.
    void WaitForTouch() { game.StepSeconds(InputManager::BUTTON_INPUT_DELAY + 0.05); }

    testkit::TestGame game;

private:
    // The real templates go first, so that the guard below puts the real play screen back for
    // the tests that load the game's own scene later.
    static bool RegisterContent() {
        // The bool exists only to let this run from the initialiser list, between the game and the
        // template override.
        content::RegisterAll();
        return true;
    }
    bool contentRegistered;
    std::shared_ptr<PlayScreenSetup> setupRef = std::make_shared<PlayScreenSetup>();

public:
    TemplateOverride playScreenTemplate;
    // Refers to the same object the template's lambda holds, so edits made through it reach the
    // next play screen.
    PlayScreenSetup& setup;
    GameObject* canvas = nullptr;
    InputManager* input = nullptr;
    AudioManager* audio = nullptr;
    GameObject* mainMenu = nullptr;
    PopupScreen pause;
    PopupScreen gameOverScreen;
    Image* fade = nullptr;
    StackManager* stack = nullptr;
    Ref<GameOver> gameOverComponent;
    // The game-over screen's parts.
    Ref<GameObject> resultPanel, newBestPanel;
    Ref<Image> crown;
    Ref<Text> txtBestScore, txtLevel, txtCurrentScore, txtCurrentBestScore;
    Ref<Animator> frame;

private:
    // The result panel starts visible and the new-best panel hidden. The created parts are kept in
    // members as well as in GameOver's fields, so a test can read them directly.
    void BuildGameOver(GameObject* root) {
        GameObject* content = root->FindChild("WindowContent");
        GameObject* result = CreateObject("ResultPanel", content);
        GameObject* newBest = CreateObject("NewBestPanel", content);
        newBest->SetActive(false);
        resultPanel = result;
        newBestPanel = newBest;
        crown = CreateObject("imgCrown", newBest)->AddComponent<Image>();
        txtBestScore = CreateObject("txtNewBest", newBest)->AddComponent<Text>();
        txtCurrentScore = CreateObject("txtCurrentScore", result)->AddComponent<Text>();
        txtCurrentBestScore = CreateObject("txtCurrentBest", result)->AddComponent<Text>();
        txtLevel = CreateObject("txtLevel", result)->AddComponent<Text>();
        txtLevel->SetText("Level 1");
        GameObject* frameObject = CreateObject("Frame", content);
        frame = frameObject->AddComponent<Animator>();
        frame->AddClip("FadeIn", [](GameObject&) {});
        // These are plain images without a Button component, so clicking them here triggers no
        // handler.
        for (const char* button : {"btn_replay", "btn_gohome", "btn_market"})
            CreateObject(button, content)->AddComponent<Image>();
        auto* over = root->AddComponent<GameOver>();
        over->gameOverObj = result;
        over->newBestObj = newBest;
        over->imgCrown = crown;
        over->txtBestScore = txtBestScore;
        over->txtLevel = txtLevel;
        over->txtCurrentScore = txtCurrentScore;
        over->txtCurrentBestScore = txtCurrentBestScore;
        over->aniFrame = frame;
        gameOverComponent = over;
    }
};

}  // namespace play_scene
