/*
 * Builds a small game scene in code and keeps plain pointers to its parts, so that a test can
 * drive the managers and look at the results directly. MakePopupScreen makes one hidden screen
 * with its animators, and TestScene calls it for the pause and game-over screens while it wires
 * the managers together by hand. The constructor steps no frames itself once the wiring is done,
 * so a test steps the game when it wants time to pass. The pointers own nothing: they are good
 * only while the objects they point to exist.
 */
#pragma once
// A hand-built main scene for the screen, sound and banner tests: canvas, managers, a main menu,
// a pause and a game-over screen with pop-up animations, the fade image, and a stand-in
// "Prefabs/GamePlay" (the real one is restored when the scene goes).
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/services/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "frame/InputManager.h"
#include "testkit/TemplateOverride.h"
#include "frame/GameController.h"
#include "screens/PopupAnimation.h"
#include "screens/StackManager.h"
#include "tests/testkit/TestGame.h"

namespace screens_test {

using namespace engine;
using namespace game;

// Each call makes a separate clip of sixteen zero samples, so clips are told apart by name or by
// pointer, not by sound.
inline AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(16, 0);
    return clip;
}

using testkit::TemplateOverride;

// A screen with a pop-up animation whose triggers are recorded by the animators.
struct PopupScreen {
    GameObject* root = nullptr;
    // Both animators stay null when the screen is built without them, so check before use.
    Animator* content = nullptr;
    Animator* dimming = nullptr;
    PopupAnimation* popup = nullptr;
};

// Returns the screen still inactive. Turning an animator off leaves out only that component: the
// dimming image and the content object are made and handed to the popup either way.
inline PopupScreen MakePopupScreen(const std::string& name, GameObject* parent, bool withDimmingAnimator = true,
                                   bool withContentAnimator = true) {
    PopupScreen s;
    s.root = CreateObject(name, parent);
    s.root->SetActive(false);  // wakes on first Activate, with its fields set
    GameObject* lay = CreateObject("BlackLay", s.root);
    Image* layImage = lay->AddComponent<Image>();
    if (withDimmingAnimator) {
        s.dimming = lay->AddComponent<Animator>();
        // The clips have names but empty actions: playing one leaves the image's colour as it was.
        for (const char* clip : {"FadeIn", "FadeOut"}) s.dimming->AddClip(clip, [](GameObject&) {});
    }
    GameObject* content = CreateObject("WindowContent", s.root);
    if (withContentAnimator) {
        s.content = content->AddComponent<Animator>();
        for (const char* clip : {"Open", "Close"}) s.content->AddClip(clip, [](GameObject&) {});
    }
    s.popup = s.root->AddComponent<PopupAnimation>();
    s.popup->BlackLayImage = layImage;
    s.popup->WindowContent = content;
    return s;
}

struct TestScene {
    // Replaces the scene in the caller's options and keeps every other setting. It is static
    // because it runs in the initializer list, before any member exists.
    static testkit::Options EmptyScene(testkit::Options options) {
        options.scene = "";
        return options;
    }

    explicit TestScene(testkit::Options options = {})
        : game(EmptyScene(std::move(options))),
          playScreenTemplate(StackManager::GAMEPLAY_TEMPLATE_PATH, [](GameObject& root) {
              CreateObject("Board", &root);
          }) {
        // The mode is static and outlives a scene, so without this a mode set by an earlier test
        // would carry over.
        GameController::gameMode = GameMode::CLASSIC;

        canvas = CreateObject("UICanvas");
        canvas->AddComponent<Canvas>();

        GameObject* managers = CreateObject("Managers");
        controller = managers->AddComponent<GameController>();
        controller->UICanvas = canvas;

        GameObject* events = CreateObject("EventSystem");
        eventSystem = events->AddComponent<EventSystem>();
        input = events->AddComponent<InputManager>();
        input->eventSystem = eventSystem;

        GameObject* audioObject = CreateObject("Audio");
        effects = audioObject->AddComponent<AudioSource>();
        audio = audioObject->AddComponent<AudioManager>();
        // The manager's source is also kept in effects, so a test can inspect the one the manager
        // was given.
        audio->audioSource = effects;
        audio->clickSound = Clip("click");
        audio->pickSound = Clip("pick");
        audio->dropSound = Clip("drop");
        audio->breakSound = Clip("break");
        audio->gameOverSound = Clip("gameover");
        audio->gainScoreSound = Clip("gainscore");
        audio->newRecordSound = Clip("newrecord");
        audio->refreshSound = Clip("refresh");

        mainMenu = CreateObject("MainMenu", canvas);
        pause = MakePopupScreen(StackManager::PAUSED_SCREEN_NAME, canvas);
        gameOver = MakePopupScreen(StackManager::GAMEOVER_SCREEN_NAME, canvas);

        GameObject* fadeObject = CreateObject("Loading", canvas);
        fade = fadeObject->AddComponent<Image>();
        fade->SetColor({0.1f, 0.2f, 0.3f, 1});
        fadeObject->SetActive(false);

        // Added after the screens and the fade image, since its fields point at them.
        stack = managers->AddComponent<StackManager>();
        stack->mainMenu = mainMenu;
        stack->pauseScreen = pause.root;
        stack->gameOverScreen = gameOver.root;
        stack->loadingImage = fade;
    }

    // Objects already marked for destruction are left out: an old screen on its way out plus a new
    // one of the same name count as 1, not 2.
    int CountObjects(const std::string& name) const {
        int n = 0;
        SceneManager::activeScene()->ForEachObject([&](GameObject& go) {
            if (go.name() == name && !go.markedForDestroy()) ++n;
        });
        return n;
    }

    // Keep game ahead of playScreenTemplate: members are built in this order and destroyed in
    // reverse, so the override is made after the game starts and undone before it goes.
    testkit::TestGame game;
    TemplateOverride playScreenTemplate;
    GameObject* canvas = nullptr;
    GameController* controller = nullptr;
    EventSystem* eventSystem = nullptr;
    InputManager* input = nullptr;
    AudioSource* effects = nullptr;
    AudioManager* audio = nullptr;
    GameObject* mainMenu = nullptr;
    PopupScreen pause;
    PopupScreen gameOver;
    Image* fade = nullptr;
    StackManager* stack = nullptr;
};

}  // namespace screens_test
