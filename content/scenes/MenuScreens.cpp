// The main menu and the mode panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "audio/AudioManager.h"
#include "audio/MusicButton.h"
#include "audio/SoundButton.h"
#include "audio/VibesButton.h"
#include "content/scenes/Layout.h"
#include "content/components/ModePanelCloser.h"
#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/art/Themes.h"
#include "content/scenes/UiKit.h"
#include "screens/ExtentionMethods.h"
#include "screens/InputManager.h"
#include "screens/MainScreen.h"
#include "screens/PopupAnimation.h"
#include "screens/SelectMode.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;
namespace P = palette;

constexpr Vector2 kSmallIconButton{96, 96};
constexpr float kLogoCell = 56.0f;
constexpr float kLogoPitch = 58.0f;  // cells nearly touch, as on the board
constexpr float kLogoFramePad = 8.0f;
constexpr float kLogoFrameRadius = 14.0f;
constexpr Vector3 kLogoPos{0, 360, 0};
constexpr Vector3 kTitlePos{0, 170, 0};
constexpr Vector3 kSubtitlePos{0, 96, 0};
constexpr Vector3 kPlayPos{0, -110, 0};
constexpr Vector3 kModesPos{0, -250, 0};
constexpr float kTogglesY = -430;
constexpr float kTogglesSpacing = 140;
constexpr int kModeTitleSize = 44;
constexpr float kModeListY = -60;
constexpr float kModeTitleDrop = 104;   // from the panel's top edge to the title's middle
constexpr float kModeTitleWidth = 400;  // ends well before the close button in the corner

// The logo: a corner of the board, framed like it, its tiles showing where an arch of blocks
// leaves them free.
void Logo(GameObject* menu) {
    const float side = L::kAreaSize * kLogoPitch + 2 * kLogoFramePad;
    GameObject* logo = UiKit::Node(menu, "Logo", {side, side}, kLogoPos);
    UiKit::AddImage(logo,
                    SpriteFactory::RoundedRect({side, side}, kLogoFrameRadius,
                                               Color::Lerp(P::kBoardFrame, P::kText, 0.25f), P::kBoardFrame),
                    Color::white(), false);
    const bool arch[9] = {true, true, true, true, false, true, true, false, true};
    for (int i = 0; i < 9; ++i) {
        const int row = i / L::kAreaSize, column = i % L::kAreaSize;
        const Vector3 at{(column - 1) * kLogoPitch, (1 - row) * kLogoPitch, 0};
        UiKit::AddImage(UiKit::Node(logo, "LogoTile-" + std::to_string(i), {kLogoCell, kLogoCell}, at),
                        Themes::Tile(Themes::ToneOf(row, column)), Color::white(), false);
        if (!arch[i]) continue;
        UiKit::AddImage(UiKit::Node(logo, "LogoBlock-" + std::to_string(i), {kLogoCell, kLogoCell}, at),
                        Themes::Group(0)[Themes::kBlock], Color::white(), false);
    }
}

// Opening the mode panel passes the touch gate like every other button. The panel is the one
// the menu's closer names when the button is pressed (it is built after the menu's first frame).
std::function<void()> OpenPanel(GameObject* menu) {
    Ref<GameObject> ref(menu);
    return [ref] {
        if (!game::InputManager::ButtonGate()) return;
        game::AudioManager::Instance()->PlayButtonClickSound();
        GameObject* m = ref.get();
        auto* closer = m ? m->GetComponent<ModePanelCloser>() : nullptr;
        game::ExtentionMethods::Activate(closer ? closer->panel.get() : nullptr);
    };
}
}  // namespace

void ScreensBuilder::SoundAndVibesButtons(GameObject* parent, float y, float spacing) {
    Button* sound = UiKit::IconButton(parent, "btn_sound", Icon::SoundOn, kSmallIconButton, {-spacing / 2, y, 0},
                                      P::kButton, P::kButtonDark, nullptr);
    auto* soundToggle = sound->gameObject()->AddComponent<game::SoundButton>();
    soundToggle->btnSound = sound;
    soundToggle->btnSoundImage = UiKit::IconOf(sound);
    soundToggle->soundOnSprite = Icons::Get(Icon::SoundOn);
    soundToggle->soundOffSprite = Icons::Get(Icon::SoundOff);

    Button* vibes = UiKit::IconButton(parent, "btn_vibes", Icon::VibrationOn, kSmallIconButton, {spacing / 2, y, 0},
                                      P::kButton, P::kButtonDark, nullptr);
    auto* vibesToggle = vibes->gameObject()->AddComponent<game::VibesButton>();
    vibesToggle->btnVibes = vibes;
    vibesToggle->btnVibesImage = UiKit::IconOf(vibes);
    vibesToggle->VibesOnSprite = Icons::Get(Icon::VibrationOn);
    vibesToggle->VibesOffSprite = Icons::Get(Icon::VibrationOff);
}

GameObject* ScreensBuilder::MainMenu(GameObject* layer, EventSystem* eventSystem) {
    GameObject* menu = UiKit::Stretch(layer, kMainMenuName);
    menu->SetAsFirstSibling();
    Logo(menu);
    UiKit::Label(menu, "Title", "BLOCK PUZZLE", L::kTitleFontSize, P::kText, kTitlePos, {700, 110}, true);
    UiKit::Label(menu, "Subtitle", "Fill rows, columns and squares", L::kSubtitleFontSize, P::kTextMuted,
                 kSubtitlePos, {700, 50});

    auto* screen = menu->AddComponent<game::MainScreen>();
    screen->eventSystem = eventSystem;

    Button* play = UiKit::TextButton(menu, "btn_play", "PLAY", L::kWideButton, kPlayPos, P::kAccent, P::kAccentDark,
                                     UiKit::Call(screen, &game::MainScreen::OnPlayButtonPressed));
    play->gameObject()->FindChild("Caption")->SetLocalPosition({24, 3, 0});
    UiKit::AddImage(UiKit::Node(play->gameObject(), "Icon", {52, 52}, {-70, 3, 0}), Icons::Get(Icon::Play), P::kText,
                    false);
    Button* modes = UiKit::TextButton(menu, "btn_modes", "MODES", {L::kWideButton.x, L::kModeButton.y}, kModesPos,
                                      P::kButton, P::kButtonDark, OpenPanel(menu));
    modes->gameObject()->FindChild("Caption")->SetLocalPosition({24, 3, 0});
    UiKit::AddImage(UiKit::Node(modes->gameObject(), "Icon", {44, 44}, {-84, 3, 0}), Icons::Get(Icon::Modes),
                    P::kText, false);

    // Sound, music and vibration, side by side.
    SoundAndVibesButtons(menu, kTogglesY, 2 * kTogglesSpacing);
    Button* music = UiKit::IconButton(menu, "btn_music", Icon::MusicOn, kSmallIconButton, {0, kTogglesY, 0}, P::kButton,
                                      P::kButtonDark, nullptr);
    auto* musicToggle = music->gameObject()->AddComponent<game::MusicButton>();
    musicToggle->btnMusic = music;
    musicToggle->btnMusicImage = UiKit::IconOf(music);
    musicToggle->musicOnSprite = Icons::Get(Icon::MusicOn);
    musicToggle->musicOffSprite = Icons::Get(Icon::MusicOff);
    menu->AddComponent<ModePanelCloser>();
    return menu;
}

GameObject* ScreensBuilder::ModePanel(GameObject* layer) {
    GameObject* window = nullptr;
    GameObject* panel = PopupScreen(layer, kModePanelName, L::kPopupWindow, &window);
    const float top = L::kPopupWindow.y / 2;
    // The title sits below the close button's row, in the panel's middle, clear of the button.
    UiKit::Label(window, "Title", "GAME MODES", kModeTitleSize, P::kText, {0, top - kModeTitleDrop, 0},
                 {kModeTitleWidth, 70}, true);

    auto* select = panel->AddComponent<game::SelectMode>();
    GameObject* list = UiKit::Node(window, kModeListName, {L::kModeButton.x, 5 * L::kModeButtonPitch}, {0, kModeListY, 0});
    select->mainContent = list;
    struct Entry {
        const char* name;
        const char* caption;
        void (game::SelectMode::*handler)();
    };
    const Entry entries[] = {
        {"btn_classic", "CLASSIC", &game::SelectMode::OnClassicButtonPressed},
        {"btn_timed", "TIMED", &game::SelectMode::OnTimedButtonPressed},
        {"btn_blast", "BLAST", &game::SelectMode::OnBlastButtonPressed},
        {"btn_advance", "ADVANCE", &game::SelectMode::OnAdvanceButtonPressed},
        {"btn_challenge", "CHALLENGE", &game::SelectMode::OnChallengeButtonPressed},
    };
    // Every mode in one style: no button may look selected when none is.
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        UiKit::TextButton(list, e.name, e.caption, L::kModeButton, {0, (2 - i) * L::kModeButtonPitch, 0}, P::kButton,
                          P::kButtonDark, UiKit::Call(select, e.handler));
    }
    UiKit::IconButton(window, "btn_close", Icon::Close, {80, 80}, {L::kPopupWindow.x / 2 - 56, top - 56, 0},
                      P::kDanger, Color::Lerp(P::kDanger, Color{0, 0, 0, 1}, 0.3f),
                      UiKit::Call(select, &game::SelectMode::OnCloseButtonPressed));
    FinishPopup(panel, window);
    return panel;
}

}  // namespace content
