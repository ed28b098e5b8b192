/*
 * Assembles the main scene in a single pass and wires its parts together by pointer. Build makes
 * the camera and the canvas first, then hangs the screens layer, the save toast and the fade image
 * on the canvas, in that order, since siblings made later lie on top. The managers follow, because
 * they are handed the layer, the menu and the fade image. Only the main menu is built here as a
 * screen; the other screens and the sound clips are left to the Deferred components, which receive
 * what they need to add them later.
 */
#include "content/scenes/MainSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/services/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FullScreenBleed.h"
#include "engine/world/Camera.h"

#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "content/scenes/Layout.h"
#include "content/art/Palette.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/components/DeferredScreens.h"
#include "content/components/DeferredRecordScreens.h"
#include "content/components/DeferredSounds.h"
#include "content/components/ModePanelCloser.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/UiKit.h"
#include "effects/FrameChecker.h"
#include "effects/FrameCheckerToggle.h"
#include "frame/GameController.h"
#include "frame/GameInfo.h"
#include "frame/InputManager.h"
#include "screens/CanvasScaleSetter.h"
#include "screens/MainScreen.h"
#include "screens/SaveFailureNotice.h"
#include "screens/StackManager.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;

GameObject* Camera(Scene& scene) {
    GameObject* go = scene.CreateObject("Main Camera");
    go->SetLocalPosition({0, 0, L::kCameraZ});
    // This function's own name hides the engine's class here, so the component has to be written
    // with its namespace.
    go->AddComponent<engine::Camera>()->orthographicSize = L::kCameraSize;
    return go;
}

// The backdrop is the canvas's first child, so whatever Build adds afterwards lies over it. The
// false at the end of AddImage lets touches through.
GameObject* UiCanvas(Scene& scene) {
    GameObject* go = scene.CreateObject(MainSceneBuilder::kCanvasName);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->referenceResolution = L::kReference;
    canvas->matchWidthOrHeight = L::kMatchHeight;
    go->AddComponent<game::CanvasScaleSetter>();
    GameObject* backdrop = UiKit::Stretch(go, "Background");
    UiKit::AddImage(backdrop, SpriteFactory::Backdrop(), Color::white(), false);
    backdrop->AddComponent<FullScreenBleed>();
    return go;
}

// Effects and music each get a source of their own, so looping applies to the music alone.
void Audio(Scene& scene) {
    GameObject* effects = scene.CreateObject("AudioManager");
    auto* source = effects->AddComponent<AudioSource>();
    auto* audio = effects->AddComponent<game::AudioManager>();
    audio->audioSource = source;

    GameObject* music = scene.CreateObject("BackgroundMusic");
    auto* player = music->AddComponent<AudioSource>();
    player->loop = true;
    player->playOnAwake = true;
    music->AddComponent<game::BackgroundMusic>();

    // The clips come after the main menu's first frame.
    auto* sounds = effects->AddComponent<DeferredSounds>();
    // Needs both targets: the manager for the effects and the music's own source, which has been
    // given no clip up to here.
    sounds->audio = audio;
    sounds->music = player;
}

void ModeList(Scene& scene) {
    auto* info = scene.CreateObject("GameInfo")->AddComponent<game::GameInfo>();
    const std::pair<const char*, game::GameMode> modes[] = {
        {"Classic", game::GameMode::CLASSIC}, {"Timed", game::GameMode::TIMED}, {"Blast", game::GameMode::BLAST},
        {"Advance", game::GameMode::ADVANCE}, {"Challenge", game::GameMode::CHALLENGE}};
    // Indexes follow the array's order, Classic 0 to Challenge 4, so a mode inserted in the middle
    // shifts those after it.
    int index = 0;
    for (const auto& [name, mode] : modes)
        info->gameModesInfo.push_back({.modeName = name, .gameMode = mode, .modeIndex = index++, .isActive = true});
}

// The toggle sits on an object of its own and stays active while the overlay it controls is
// switched off.
void Diagnostics(Scene& scene) {
    GameObject* overlay = scene.CreateObject("FrameChecker");
    overlay->AddComponent<game::FrameChecker>();
    overlay->SetActive(false);
    scene.CreateObject("FrameCheckerToggle")->AddComponent<game::FrameCheckerToggle>()->overlay = overlay;
}
// Over the screens (under the fade of a screen change), taking no touches: play goes on under it.
constexpr Vector2 kSaveToastSize{660, 64};
// At 64 high the toast spans 198 to 262 below the edge, clear of the 170 high top bar.
constexpr float kSaveToastTop = 230.0f;  // from the canvas's upper edge to the toast's middle
constexpr int kSaveToastFontSize = 26;

void SaveFailureToast(GameObject* canvas) {
    GameObject* toast = UiKit::Node(canvas, MainSceneBuilder::kSaveFailureToastName, kSaveToastSize,
                                    {0, -kSaveToastTop, 0}, L::kAnchorTop);
    UiKit::AddImage(toast, SpriteFactory::RoundedRect(kSaveToastSize, kSaveToastSize.y / 2, palette::kPanelRaised,
                                                      palette::kPanelRaised, palette::kPanelBorder, 2),
                    Color::white(), false);
    auto* part = toast->AddComponent<game::Toast>();
    part->txtMessage = UiKit::Label(toast, "txtMessage", "", kSaveToastFontSize, palette::kText, {}, kSaveToastSize);
    toast->SetActive(false);
    // The notice goes on the canvas, not on the toast, because the toast starts inactive.
    canvas->AddComponent<game::SaveFailureNotice>()->toast = part;
}

}  // namespace

// Keep the toast between the layer and the fade: created earlier it would lie under the screens,
// created later over the fade.
void MainSceneBuilder::Build(Scene& scene) {
    Camera(scene);
    GameObject* canvas = UiCanvas(scene);
    GameObject* layer = UiKit::Stretch(canvas, kScreensName);

    auto* eventSystem = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();

    // The menu comes first in the layer, under the pop-ups built after its first frame.
    GameObject* menu = ScreensBuilder::MainMenu(layer, eventSystem);

    SaveFailureToast(canvas);
    GameObject* fade = UiKit::Stretch(canvas, kFadeName);
    fade->AddComponent<FullScreenBleed>();
    // Blocks touches while it covers a screen change.
    auto* fadeImage = UiKit::AddImage(fade, nullptr, palette::kFade, true);
    // Starts inactive, or it would take the menu's touches from the first frame.
    fade->SetActive(false);

    auto* controller = scene.CreateObject("GameController")->AddComponent<game::GameController>();
    controller->UICanvas = layer;

    auto* stack = scene.CreateObject("StackManager")->AddComponent<game::StackManager>();
    stack->mainMenu = menu;
    stack->loadingImage = fadeImage;

    auto* hidden = stack->gameObject()->AddComponent<DeferredScreens>();
    hidden->layer = layer;
    hidden->stack = stack;
    // Both lookups rely on MainMenu having added these components before it returned.
    hidden->modePanelCloser = menu->GetComponent<ModePanelCloser>();
    hidden->mainScreen = menu->GetComponent<game::MainScreen>();
    DeferredRecordScreens::AddTo(stack->gameObject(), hidden, layer);

    scene.CreateObject("InputManager")->AddComponent<game::InputManager>()->eventSystem = eventSystem;
    Audio(scene);
    ModeList(scene);
    Diagnostics(scene);
}

}  // namespace content
