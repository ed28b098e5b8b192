// The main menu and the mode panel.
#include <string>
#include <vector>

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
#include "content/components/CoinBalanceLabel.h"
#include "content/components/IconNumberGroup.h"
#include "content/components/ModePanelCloser.h"
#include "content/components/StoredBestLabel.h"
#include "content/components/ToggleFace.h"
#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/art/Themes.h"
#include "content/scenes/UiKit.h"
#include "content/art/SpriteFactory.h"
#include "frame/InputManager.h"
#include "score/DailyStreak.h"
#include "screens/DailyRewardScreen.h"
#include "screens/ExtentionMethods.h"
#include "screens/MainScreen.h"
#include "screens/PopupAnimation.h"
#include "screens/SelectMode.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;
namespace P = palette;

constexpr Vector2 kSmallIconButton{96, 96};
// The player's row at the menu's top, measured from the top edge.
constexpr Vector2 kPill{250, 76};
// Centres lie 190 to either side of the middle. With pills 250 wide, each spans 65 to 315, inside
// the 360 of half the reference width.
constexpr float kPillX = 190;
constexpr float kPillY = -70;
constexpr Vector2 kPillIcon{44, 44};
constexpr int kPillFontSize = 34;
constexpr float kPillGap = 10;
constexpr float kPillPad = 20;
constexpr Color kSwitchOffTint{0.5f, 0.5f, 0.55f, 1};
constexpr float kLogoCell = 56.0f;
// 58 less the 56 of a cell leaves a gap of 2, the same as kBlockSpace on the board.
constexpr float kLogoPitch = 58.0f;  // cells nearly touch, as on the board
constexpr float kLogoFramePad = 8.0f;
constexpr float kLogoFrameRadius = 14.0f;
constexpr Vector3 kLogoPos{0, 360, 0};
constexpr Vector3 kTitlePos{0, 170, 0};
constexpr Vector3 kSubtitlePos{0, 96, 0};
constexpr Vector3 kPlayPos{0, -110, 0};
constexpr Vector3 kModesPos{0, -232, 0};
constexpr Vector3 kStatsPos{0, -344, 0};
constexpr float kTogglesY = -466;
// Distance from the music switch in the middle to each neighbour. SoundAndVibesButtons wants the
// distance between its two buttons, so it is passed doubled.
constexpr float kTogglesSpacing = 140;
// The mode panel: a row per mode, badge on the left, caption and best above the description.
constexpr Vector2 kModeWindow{600, 840};
constexpr Vector2 kModeRow{540, 100};
constexpr float kFaceLift = 3;
// Left edge shared by caption and description. The badge ends at -222 + 34 = -188, which leaves 20
// between badge and text.
constexpr float kModeTextLeft = -168;
constexpr float kModeCaptionY = 20;
constexpr int kModeCaptionSize = 36;
constexpr Vector2 kModeCaptionBox{250, 44};
constexpr float kModeDescriptionY = -22;
constexpr int kModeDescriptionSize = 22;
constexpr Vector2 kModeDescriptionBox{424, 30};
constexpr Color kModeDescriptionColor{1, 1, 1, 0.86f};
constexpr Vector2 kModeBadge{68, 68};
constexpr Vector2 kModeBadgeIcon{44, 44};
constexpr float kModeBadgeX = -222;
constexpr Vector2 kResumeTag{84, 26};
// The tag spans -47 to -21 from the row's middle, so it overlaps the badge's lower edge (at 3 - 34
// = -31) and still stays within the row's half height of 50.
constexpr float kResumeTagY = -34;
constexpr int kResumeTagSize = 17;
constexpr Vector2 kModeCrown{30, 30};
constexpr float kModeCrownX = 110;
// 180 - 110 / 2 = 125, exactly where the crown ends (110 + 15). Move or widen one and the other
// has to follow.
constexpr float kModeBestX = 180;  // the number's left edge is its box's centre less half its width
constexpr Vector2 kModeBestBox{110, 40};
constexpr int kModeBestSize = 28;
// Mode faces deep enough that white text keeps 4.5 : 1 on each.
constexpr Color kTimedFace = P::Rgb(20, 110, 120);
constexpr Color kBlastFace = P::Rgb(170, 50, 60);
constexpr Color kAdvanceFace = P::Rgb(110, 70, 170);
constexpr Color kChallengeFace = P::Rgb(150, 80, 20);
// 0.3 keeps 70 % of each channel: the blast face (170, 50, 60) gets a lip of about (119, 35, 42).
constexpr float kShade = 0.3f;       // a button's lip, part way to black
constexpr float kBadgeShade = 0.4f;  // a badge's lower edge, part way to the muted text
constexpr Vector2 kDailyWindow{600, 620};
constexpr Vector2 kDayTile{96, 110};
// Tiles are 96 wide, so neighbours are 10 apart and five of them take 530 of the window's 600.
constexpr float kDayTilePitch = 106;
constexpr Vector2 kDayIcon{34, 34};
constexpr float kDayTileRadius = 18;
constexpr float kAheadCoinDim = 0.55f;  // a coin of a day ahead, part way to the panel's colour
constexpr int kModeTitleSize = 44;
constexpr float kModeListY = -24;
constexpr Color kDailyFace = P::Rgb(20, 112, 70);
// Half the tag's height of 26, which makes its ends fully round.
constexpr float kTagRadius = 13;
constexpr float kModeTitleDrop = 64;  // from the panel's top edge to the title's middle, beside the close button
// Centred, the title reaches 180 to the right, while the close button begins at 240 - 48 = 192.
constexpr float kModeTitleWidth = 360;  // ends well before the close button in the corner

// The menu's buttons: size and colours of each face.
struct Face {
    // Building a button and making its art ahead both read these values, so the two cannot drift
    // apart.
    Vector2 size;
    Color face, lip;
};
constexpr Face kPlayFace{L::kWideButton, P::kConfirm, P::kConfirmDark};
// As wide as PLAY but only as high as a mode button: 420 x 96. STATS uses this face too.
constexpr Face kModesFace{{L::kWideButton.x, L::kModeButton.y}, P::kButton, P::kButtonDark};
constexpr Face kToggleFace{kSmallIconButton, P::kButton, P::kButtonDark};
// Read row by row from the top: a full row, then two rows with the middle cell free. Seven cells
// get a block; cells 4 and 7 show their bare tile.
constexpr bool kLogoArch[9] = {true, true, true, true, false, true, true, false, true};

// Near white, so one face serves the tiles of all days; what tells claimed, current and coming
// days apart is the set of colours handed to the reward screen.
SpritePtr DayTileFace() {
    return SpriteFactory::RoundedRect(kDayTile, kDayTileRadius, Color::white(), Color{0.86f, 0.88f, 0.94f, 1});
}

Color Shade(Color c) { return Color::Lerp(c, Color{0, 0, 0, 1}, kShade); }

// A radius of half the width turns the 68 x 68 square into a disc.
SpritePtr ModeBadge() {
    return SpriteFactory::RoundedRect(kModeBadge, kModeBadge.x / 2, P::kText,
                                      Color::Lerp(P::kText, P::kTextMuted, kBadgeShade));
}

SpritePtr ResumeTag() { return SpriteFactory::RoundedRect(kResumeTag, kTagRadius, P::kWarm, P::kWarm); }

// The mode panel's rows, top to bottom: each mode its own face.
constexpr Color kModeFaces[] = {P::kButton, kTimedFace, kBlastFace, kAdvanceFace, kChallengeFace, kDailyFace};
// The row is a template parameter so that each instance is a plain function without arguments,
// whose address can stand in ModePanelArt. Size, face and lip must equal what ModePanel passes to
// TextButton for the same row.
template <int row>
SpritePtr ModeRowFace() {
    return UiKit::TextButtonFace(kModeRow, kModeFaces[row], Shade(kModeFaces[row]));
}

// Three cells at pitch 58 plus 8 of frame on both sides: 3 x 58 + 2 x 8 = 190.
float LogoSide() { return L::kAreaSize * kLogoPitch + 2 * kLogoFramePad; }

SpritePtr LogoFrame() {
    return SpriteFactory::RoundedRect({LogoSide(), LogoSide()}, kLogoFrameRadius,
                                      Color::Lerp(P::kBoardFrame, P::kText, 0.25f), P::kBoardFrame);
}

// The logo: a corner of the board, framed like it, its tiles showing where an arch of blocks
// leaves them free.
void Logo(GameObject* menu) {
    GameObject* logo = UiKit::Node(menu, "Logo", {LogoSide(), LogoSide()}, kLogoPos);
    UiKit::AddImage(logo, LogoFrame(), Color::white(), false);
    // The 9 is kAreaSize squared and the length of kLogoArch; the three have to change together.
    for (int i = 0; i < 9; ++i) {
        const int row = i / L::kAreaSize, column = i % L::kAreaSize;
        // Offsets from the logo's middle cell, with y up, so row 0 is the top one. Cell 5 is row
        // 1, column 2 and lands at (58, 0).
        const Vector3 at{(column - 1) * kLogoPitch, (1 - row) * kLogoPitch, 0};
        // Each cell gets its tile first, and a block at the same spot only where the arch has one;
        // being made later, the block covers the tile.
        UiKit::AddImage(UiKit::Node(logo, "LogoTile-" + std::to_string(i), {kLogoCell, kLogoCell}, at),
                        Themes::Tile(Themes::ToneOf(row, column)), Color::white(), false);
        if (!kLogoArch[i]) continue;
        UiKit::AddImage(UiKit::Node(logo, "LogoBlock-" + std::to_string(i), {kLogoCell, kLogoCell}, at),
                        Themes::Group(0)[Themes::kBlock], Color::white(), false);
    }
}

SpritePtr Pill() {
    return SpriteFactory::RoundedRect(kPill, kPill.y / 2, P::kPanelRaised, P::kPanel, P::kPanelBorder, 2);
}

// The player's coins (where the daily reward's coins fly) and best score, at the menu's top.
void PlayerRow(GameObject* menu) {
    GameObject* coins = UiKit::Node(menu, ScreensBuilder::kMenuCoinsName, kPill, {-kPillX, kPillY, 0}, L::kAnchorTop);
    UiKit::AddImage(coins, Pill(), Color::white(), false);
    GameObject* coin = UiKit::Node(coins, "Coin", kPillIcon);
    UiKit::AddImage(coin, Icons::Get(Icon::Coin), P::kWarm, false);
    // The \"0\" is only a start value; CoinBalanceLabel below is given this text to fill in.
    Text* balance = UiKit::Label(coins, "txtMenuCoins", "0", kPillFontSize, P::kText, {}, {kPill.x, kPill.y}, true);
    auto* label = coins->AddComponent<CoinBalanceLabel>();
    label->label = balance;
    label->coinTarget = coin;
    auto* group = coins->AddComponent<IconNumberGroup>();
    group->icon = coin;
    group->number = balance;
    group->gap = kPillGap;
    // Icon, gap and number together may take 250 - 2 x 20 = 210, which keeps 20 free at each end
    // of the pill.
    group->maxWidth = kPill.x - 2 * kPillPad;

    // Mirrors the coins pill on the other side of the middle, with the same sizes, so a change to
    // one half should be made to both.
    GameObject* best = UiKit::Node(menu, "MenuBest", kPill, {kPillX, kPillY, 0}, L::kAnchorTop);
    UiKit::AddImage(best, Pill(), Color::white(), false);
    GameObject* crown = UiKit::Node(best, "Crown", kPillIcon);
    UiKit::AddImage(crown, Icons::Get(Icon::Crown), P::kWarm, false);
    Text* number = UiKit::Label(best, "txtMenuBest", "0", kPillFontSize, P::kText, {}, {kPill.x, kPill.y}, true);
    best->AddComponent<StoredBestLabel>()->label = number;
    auto* bestGroup = best->AddComponent<IconNumberGroup>();
    bestGroup->icon = crown;
    bestGroup->number = number;
    bestGroup->gap = kPillGap;
    bestGroup->maxWidth = kPill.x - 2 * kPillPad;
}

// A switch whose face reads as off while it is off.
void ShowsOff(Button* button, Icon off) {
    // Call this only on a finished button, since it fetches the face image and the icon from it.
    // ToggleFace is given the off icon and not the switch component, so pass the same icon that
    // the switch uses as its off sprite.
    auto* look = button->gameObject()->AddComponent<ToggleFace>();
    look->face = button->gameObject()->GetComponent<Image>();
    look->icon = UiKit::IconOf(button);
    look->offSprite = Icons::Get(off);
    look->offTint = kSwitchOffTint;
    look->onIconTint = P::kText;
    look->offIconTint = P::kTextMuted;
}

// Opening the mode panel passes the touch gate like every other button. The panel is the one
// the menu's closer names when the button is pressed (it is built after the menu's first frame).
std::function<void()> OpenPanel(GameObject* menu) {
    // The button keeps this callback for later, so it holds a Ref and not a bare pointer; the menu
    // is fetched again, and checked, at each press.
    Ref<GameObject> ref(menu);
    return [ref] {
        // The gate is asked before anything else: a refused press makes no sound and opens
        // nothing.
        if (!game::InputManager::ButtonGate()) return;
        game::AudioManager::Instance()->PlayButtonClickSound();
        GameObject* m = ref.get();
        // Looked up at the press, not when the callback is made: at that time MainMenu has not yet
        // added the closer to the menu.
        auto* closer = m ? m->GetComponent<ModePanelCloser>() : nullptr;
        // Activate is handed null when the menu or its closer is missing, or when no panel has
        // been named yet.
        game::ExtentionMethods::Activate(closer ? closer->panel.get() : nullptr);
    };
}
}  // namespace

void ScreensBuilder::SoundAndVibesButtons(GameObject* parent, float y, float spacing) {
    // spacing runs from centre to centre, so each button sits half of it from the middle. The menu
    // passes 280, which leaves 184 between the two faces: room for the 96 wide music switch with
    // 44 on either side.
    Button* sound = UiKit::IconButton(parent, "btn_sound", Icon::SoundOn, kToggleFace.size, {-spacing / 2, y, 0},
                                      kToggleFace.face, kToggleFace.lip, nullptr);
    // No click callback was passed to IconButton; the switch component gets the button itself,
    // along with the icon image and the two sprites it can show.
    auto* soundToggle = sound->gameObject()->AddComponent<game::SoundButton>();
    soundToggle->btnSound = sound;
    soundToggle->btnSoundImage = UiKit::IconOf(sound);
    soundToggle->soundOnSprite = Icons::Get(Icon::SoundOn);
    soundToggle->soundOffSprite = Icons::Get(Icon::SoundOff);
    ShowsOff(sound, Icon::SoundOff);

    // Same wiring as the sound switch, mirrored to the right.
    Button* vibes = UiKit::IconButton(parent, "btn_vibes", Icon::VibrationOn, kToggleFace.size, {spacing / 2, y, 0},
                                      kToggleFace.face, kToggleFace.lip, nullptr);
    auto* vibesToggle = vibes->gameObject()->AddComponent<game::VibesButton>();
    vibesToggle->btnVibes = vibes;
    vibesToggle->btnVibesImage = UiKit::IconOf(vibes);
    vibesToggle->VibesOnSprite = Icons::Get(Icon::VibrationOn);
    vibesToggle->VibesOffSprite = Icons::Get(Icon::VibrationOff);
    ShowsOff(vibes, Icon::VibrationOff);
}

GameObject* ScreensBuilder::MainMenu(GameObject* layer, EventSystem* eventSystem) {
    GameObject* menu = UiKit::Stretch(layer, kMainMenuName);
    // Puts the menu at the bottom of the layer whatever the layer already holds, so that pop-ups
    // lie over it.
    menu->SetAsFirstSibling();
    Logo(menu);
    UiKit::Label(menu, "Title", "BLOCK PUZZLE", L::kTitleFontSize, P::kText, kTitlePos, {700, 110}, true);
    UiKit::Label(menu, "Subtitle", "Fill rows, columns and squares", L::kSubtitleFontSize, P::kTextMuted,
                 kSubtitlePos, {700, 50});

    PlayerRow(menu);

    // Has to exist before the PLAY and STATS buttons, whose callbacks are bound to this component.
    auto* screen = menu->AddComponent<game::MainScreen>();
    screen->eventSystem = eventSystem;

    Button* play = UiKit::TextButton(menu, "btn_play", "PLAY", kPlayFace.size, kPlayPos, kPlayFace.face, kPlayFace.lip,
                                     UiKit::Call(screen, &game::MainScreen::OnPlayButtonPressed));
    // Caption and icon share the face: the caption moves 24 to the right to make room for the icon
    // on the left. Both sit 3 above the middle, as on the two buttons below.
    play->gameObject()->FindChild("Caption")->SetLocalPosition({24, 3, 0});
    UiKit::AddImage(UiKit::Node(play->gameObject(), "Icon", {52, 52}, {-70, 3, 0}), Icons::Get(Icon::Play), P::kText,
                    false);
    // Unlike PLAY and STATS this one does not go through MainScreen; its callback does the gate,
    // the sound and the opening itself.
    Button* modes = UiKit::TextButton(menu, "btn_modes", "MODES", kModesFace.size, kModesPos, kModesFace.face,
                                      kModesFace.lip, OpenPanel(menu));
    modes->gameObject()->FindChild("Caption")->SetLocalPosition({24, 3, 0});
    UiKit::AddImage(UiKit::Node(modes->gameObject(), "Icon", {44, 44}, {-84, 3, 0}), Icons::Get(Icon::Modes),
                    P::kText, false);

    Button* stats = UiKit::TextButton(menu, "btn_stats", "STATS", kModesFace.size, kStatsPos, kModesFace.face,
                                      kModesFace.lip, UiKit::Call(screen, &game::MainScreen::OnStatsButtonPressed));
    stats->gameObject()->FindChild("Caption")->SetLocalPosition({24, 3, 0});
    UiKit::AddImage(UiKit::Node(stats->gameObject(), "Icon", {44, 44}, {-84, 3, 0}), Icons::Get(Icon::Crown),
                    P::kText, false);

    // Sound, music and vibration, side by side.
    SoundAndVibesButtons(menu, kTogglesY, 2 * kTogglesSpacing);
    // Takes the free middle between the two switches just made, on the same line.
    Button* music = UiKit::IconButton(menu, "btn_music", Icon::MusicOn, kToggleFace.size, {0, kTogglesY, 0},
                                      kToggleFace.face, kToggleFace.lip, nullptr);
    auto* musicToggle = music->gameObject()->AddComponent<game::MusicButton>();
    musicToggle->btnMusic = music;
    musicToggle->btnMusicImage = UiKit::IconOf(music);
    musicToggle->musicOnSprite = Icons::Get(Icon::MusicOn);
    musicToggle->musicOffSprite = Icons::Get(Icon::MusicOff);
    ShowsOff(music, Icon::MusicOff);
    // Its panel is not set here. The scene builder fetches this component from the returned menu
    // and passes it to DeferredScreens, so it must be on the menu before the return.
    menu->AddComponent<ModePanelCloser>();
    return menu;
}

// Makers, not sprites: nothing is drawn until one of them is called, so the caller can spread the
// work. Each repeats the arguments used when the menu is built; if a size, colour or icon changes
// there, change it here too.
std::vector<ScreensBuilder::ArtMaker> ScreensBuilder::MainMenuArt() {
    return {
        [] { return UiKit::TextButtonFace(kPlayFace.size, kPlayFace.face, kPlayFace.lip); },
        [] { return UiKit::TextButtonFace(kModesFace.size, kModesFace.face, kModesFace.lip); },
        [] { return UiKit::IconButtonFace(kToggleFace.size, kToggleFace.face, kToggleFace.lip); },
        [] { return LogoFrame(); },
        [] { return Pill(); },
        [] { return Icons::Get(Icon::Coin); },
        [] { return Icons::Get(Icon::Crown); },
        [] { return Themes::Group(0)[Themes::kBlock]; },
        [] { return Themes::Tile(0); },
        [] { return Themes::Tile(1); },
        [] { return Icons::Get(Icon::Play); },
        [] { return Icons::Get(Icon::Modes); },
        [] { return Icons::Get(Icon::SoundOn); },
        [] { return Icons::Get(Icon::SoundOff); },
        [] { return Icons::Get(Icon::VibrationOn); },
        [] { return Icons::Get(Icon::VibrationOff); },
        [] { return Icons::Get(Icon::MusicOn); },
        [] { return Icons::Get(Icon::MusicOff); },
    };
}

// Works like the menu's list. The row faces are given as function addresses, one instance for each
// of the six entries of kModeFaces, so a seventh mode needs its own line here.
std::vector<ScreensBuilder::ArtMaker> ScreensBuilder::ModePanelArt() {
    return {
        [] { return UiKit::PanelFace(kModeWindow, P::kPanelRaised, P::kPanel, L::kCornerRadius); },
        &ModeRowFace<0>, &ModeRowFace<1>, &ModeRowFace<2>, &ModeRowFace<3>, &ModeRowFace<4>, &ModeRowFace<5>,
        [] { return ModeBadge(); },
        [] { return ResumeTag(); },
        [] { return UiKit::IconButtonFace(L::kCloseButton, P::kDanger, Shade(P::kDanger)); },
    };
}

GameObject* ScreensBuilder::ModePanel(GameObject* layer) {
    GameObject* window = nullptr;
    // PopupScreen returns the whole screen and sets window to the panel inside it. Components go
    // on the screen, visible parts into the window, and FinishPopup is called once the content is
    // in place.
    GameObject* panel = PopupScreen(layer, kModePanelName, kModeWindow, &window, L::kMenuDimAlpha);
    // Positions count from the window's middle, so its upper edge is at 840 / 2 = 420.
    const float top = kModeWindow.y / 2;
    // The title sits below the close button's row, in the panel's middle, clear of the button.
    UiKit::Label(window, "Title", "GAME MODES", kModeTitleSize, P::kText, {0, top - kModeTitleDrop, 0},
                 {kModeTitleWidth, 70}, true);

    auto* select = panel->AddComponent<game::SelectMode>();
    // Six rows at pitch 112 make 672. Lowered by 24, the first row's top is at 256 + 50 = 306,
    // just below the title's box, which ends at 356 - 35 = 321.
    GameObject* list = UiKit::Node(window, kModeListName, {kModeRow.x, 6 * L::kModeButtonPitch}, {0, kModeListY, 0});
    select->mainContent = list;
    struct Entry {
        const char* name;
        const char* caption;
        const char* description;  // what sets the mode apart, in one line
        Icon icon;
        Color face;
        // A pointer to a member function lets the table name each row's action; the loop binds it
        // to the one SelectMode component.
        void (game::SelectMode::*handler)();
    };
    // Order here is the order on screen, and it has to match kModeFaces, which ModePanelArt reads
    // by the same index.
    const Entry entries[] = {
        {"btn_classic", "CLASSIC", "Clear lines, no rush", Icon::Modes, kModeFaces[0],
         &game::SelectMode::OnClassicButtonPressed},
        {"btn_timed", "TIMED", "Beat the clock: clears add time", Icon::Clock, kModeFaces[1],
         &game::SelectMode::OnTimedButtonPressed},
        {"btn_blast", "BLAST", "Clear the bombs before they go off", Icon::Bomb, kModeFaces[2],
         &game::SelectMode::OnBlastButtonPressed},
        {"btn_advance", "ADVANCE", "Level up for coins and bigger shapes", Icon::LevelUp, kModeFaces[3],
         &game::SelectMode::OnAdvanceButtonPressed},
        {"btn_challenge", "CHALLENGE", "Bombs against the clock", Icon::Star, kModeFaces[4],
         &game::SelectMode::OnChallengeButtonPressed},
        {"btn_daily", "DAILY", "One deal for everyone, new each day", Icon::Check, kModeFaces[5],
         &game::SelectMode::OnDailyButtonPressed},
    };
    // Each mode its own colour and badge, its best on the right, a tag on the badge while a saved
    // game of it waits; none looks selected.
    for (int i = 0; i < 6; ++i) {
        const Entry& e = entries[i];
        // 2.5 is the middle of indexes 0 to 5, so the rows are centred in the list: the first at
        // 280, the last at -280. Rows 100 high at pitch 112 leave 12 between them.
        Button* b = UiKit::TextButton(list, e.name, e.caption, kModeRow, {0, (2.5f - i) * L::kModeButtonPitch, 0}, e.face,
                                      Shade(e.face), UiKit::Call(select, e.handler));
        GameObject* button = b->gameObject();
        // Relies on TextButton naming its text child \"Caption\". The text is then restyled from a
        // button's caption to a heading at the row's left.
        Text* caption = button->FindChild("Caption")->GetComponent<Text>();
        caption->SetAlignment(TextAlign::MiddleLeft);
        caption->SetFontSize(kModeCaptionSize);
        caption->SetShrinkToFit(true);
        caption->gameObject()->SetSize(kModeCaptionBox);
        // Positions are box centres, so half the width is added to the wanted left edge: -168 +
        // 125 = -43. The right edge then falls at 82, short of the crown's at 95.
        caption->gameObject()->SetLocalPosition({kModeTextLeft + kModeCaptionBox.x / 2, kModeCaptionY, 0});
        // Same left edge with a wider box: -168 + 212 = 44. It ends at 256, inside the row's half
        // width of 270.
        const Vector3 descriptionAt{kModeTextLeft + kModeDescriptionBox.x / 2, kModeDescriptionY, 0};
        Text* description = UiKit::Label(button, "Description", e.description, kModeDescriptionSize,
                                         kModeDescriptionColor, descriptionAt, kModeDescriptionBox, false,
                                         TextAlign::MiddleLeft);
        description->SetShrinkToFit(true);

        GameObject* badge = UiKit::Node(button, "Badge", kModeBadge, {kModeBadgeX, kFaceLift, 0});
        UiKit::AddImage(badge, ModeBadge(), Color::white(), false);
        // Tinted with the row's own face colour, so the symbol looks cut out of the pale badge.
        UiKit::AddImage(UiKit::Node(badge, "Icon", kModeBadgeIcon), Icons::Get(e.icon), e.face, false);

        // The daily game's best is the day's own, on its screen.
        if (std::string(e.name) == "btn_daily") continue;
        // The daily row never gets here, so it has no best label and no resume tag. Code that
        // looks these up by name has to expect one row without them.
        UiKit::AddImage(UiKit::Node(button, "Crown", kModeCrown, {kModeCrownX, kModeCaptionY, 0}),
                        Icons::Get(Icon::Crown), P::kWarm, false);
        // Named by SelectMode's constant, which is how that class can find the label; the \"0\" is
        // a start value.
        Text* best = UiKit::Label(button, game::SelectMode::BEST_LABEL_NAME, "0", kModeBestSize, P::kText,
                                  {kModeBestX, kModeCaptionY, 0}, kModeBestBox, true, TextAlign::MiddleLeft);
        best->SetShrinkToFit(true);

        GameObject* tag = UiKit::Node(button, game::SelectMode::RESUME_TAG_NAME, kResumeTag,
                                      {kModeBadgeX, kResumeTagY, 0});
        UiKit::AddImage(tag, ResumeTag(), Color::white(), false);
        UiKit::Label(tag, "Caption", "RESUME", kResumeTagSize, P::kFade, {}, kResumeTag, true);
        // Hidden from the start, so a row without a saved game needs nothing done to it.
        tag->SetActive(false);
    }
    // The centre is 60 in from both edges, at (240, 360); with a half side of 48 the button keeps
    // 12 clear of the window's corner edges.
    UiKit::IconButton(window, "btn_close", Icon::Close, L::kCloseButton,
                      {kModeWindow.x / 2 - L::kCloseButtonInset, top - L::kCloseButtonInset, 0},
                      P::kDanger, Shade(P::kDanger),
                      UiKit::Call(select, &game::SelectMode::OnCloseButtonPressed));
    FinishPopup(panel, window);
    return panel;
}

GameObject* ScreensBuilder::DailyRewardScreen(GameObject* layer) {
    GameObject* window = nullptr;
    GameObject* screen =
        PopupScreen(layer, game::DailyRewardScreen::SCREEN_NAME, kDailyWindow, &window, L::kMenuDimAlpha);
    // The builder only makes the parts and hands them over as pointers and colours. Texts such as
    // \"Day 1\" and \"+10\" are start values for the screen to replace.
    auto* daily = screen->AddComponent<game::DailyRewardScreen>();
    const float top = kDailyWindow.y / 2;
    UiKit::Label(window, "Title", "DAILY REWARD", L::kButtonFontSize + 8, P::kText, {0, top - 70, 0}, {520, 70}, true);
    daily->txtDay = UiKit::Label(window, "txtDay", "Day 1", L::kSubtitleFontSize, P::kTextMuted, {0, top - 130, 0},
                                 {520, 50});

    // One tile per day of the streak, with its amount: claimed days checked, today lit, the days
    // ahead dimmed.
    GameObject* days = UiKit::Node(window, "Days", {5 * kDayTilePitch, kDayTile.y}, {0, top - 240, 0});
    // Days count from 1, while dayTiles fills from 0: day d ends up at index d - 1.
    for (int d = 1; d <= game::DailyStreak::STREAK_DAYS; ++d) {
        // Day 3 is the middle: day 1 lands at -212, day 5 at 212. This 3 and the strip's width of
        // five pitches suit a streak of five days, so another STREAK_DAYS needs both adjusted.
        GameObject* tile = UiKit::Node(days, "Day-" + std::to_string(d), kDayTile,
                                       {(d - 3) * kDayTilePitch, 0, 0});
        game::DailyRewardScreen::DayTile parts;
        parts.face = UiKit::AddImage(tile, DayTileFace(), Color::white(), false);
        parts.caption = UiKit::Label(tile, "Caption", game::DailyRewardScreen::DayCaption(d), 20, P::kText, {0, 34, 0},
                                     {90, 28}, true);
        // The caption is kept twice: by itself, and in the list of texts together with the amount.
        parts.texts.emplace_back(parts.caption);
        parts.coin =
            UiKit::AddImage(UiKit::Node(tile, "Coin", kDayIcon, {0, 2, 0}), Icons::Get(Icon::Coin), P::kWarm, false);
        // Same size and place as the coin, and hidden at first, so the tile shows the coin until
        // the check replaces it.
        GameObject* check = UiKit::Node(tile, "Check", kDayIcon, {0, 2, 0});
        UiKit::AddImage(check, Icons::Get(Icon::Check), P::kText, false);
        check->SetActive(false);
        parts.check = check;
        // The amount comes from DailyStreak, so the tiles follow a change of the rewards there.
        parts.texts.emplace_back(UiKit::Label(tile, "Amount", std::to_string(game::DailyStreak::AmountForDay(d)), 24,
                                              P::kText, {0, -32, 0}, {90, 30}, true));
        daily->dayTiles.push_back(std::move(parts));
    }
    daily->dayColor = P::kConfirm;
    daily->dayDoneColor = P::kButtonDark;
    daily->dayAheadColor = P::kPanel;
    daily->textColor = P::kText;
    daily->textAheadColor = P::kTextMuted;
    daily->coinColor = P::kWarm;
    // Mixes 45 % of the coin's colour with 55 % of the panel's, which dims the coin without making
    // it transparent.
    daily->coinAheadColor = Color::Lerp(P::kWarm, P::kPanel, kAheadCoinDim);

    // The lower parts are measured up from the window's bottom edge at -310: the prize at -60, the
    // line about tomorrow at -140 and the OK button at -220.
    GameObject* prize = UiKit::Node(window, "Prize", {320, 100}, {0, -top + 250, 0});
    UiKit::AddImage(UiKit::Node(prize, "Coin", {84, 84}, {-80, 0, 0}), Icons::Get(Icon::Coin), P::kWarm, false);
    daily->txtAmount = UiKit::Label(prize, "txtAmount", "+10", 72, P::kWarm, {40, 0, 0}, {200, 100}, true);
    daily->txtTomorrow = UiKit::Label(window, "txtTomorrow", "", L::kSubtitleFontSize - 6, P::kTextMuted,
                                      {0, -top + 170, 0}, {520, 40});
    UiKit::TextButton(window, "btn_daily_ok", "OK", {300, 96}, {0, -top + 90, 0}, P::kConfirm, P::kConfirmDark,
                      UiKit::Call(daily, &game::DailyRewardScreen::OnOkButtonPressed));
    FinishPopup(screen, window);
    return screen;
}

}  // namespace content
