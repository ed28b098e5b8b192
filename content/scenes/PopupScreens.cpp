// The pop-up screens: the shared frame, the pause screen and the game-over screen.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "content/components/ConfettiOnShow.h"
#include "content/scenes/Layout.h"
#include "effects/EffectAutoDestruct.h"
#include "engine/core/Template.h"
#include "content/art/Palette.h"
#include "content/art/SpriteFactory.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/scenes/UiKit.h"
#include "screens/GameOver.h"
#include "screens/PausedScreen.h"
#include "screens/PopupAnimation.h"
#include "screens/Toast.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;
namespace P = palette;

// Builds the pause and game-over pop-ups as trees of nodes and wires each one's buttons and fields
// to its screen component. Both builders run the same course: PopupScreen makes the dim and the
// window, the builder fills the window, and FinishPopup adds the window's clips and hides the
// whole screen. The component is added before the buttons, because their callbacks are bound to
// it. PopupArt lists makers for the button, panel, toast and ribbon faces, so that they can be
// drawn ahead of the screens. PopupScreen and FinishPopup are also the frame for pop-ups built
// elsewhere.
constexpr Vector2 kPauseWindow{560, 720};
// Measured from the window's middle; the three rows land at 150, 34 and -82, which leaves the
// lower part to the sound and vibration buttons.
constexpr float kPauseFirstRowY = 150;
constexpr Vector2 kRowButton{400, 96};
// Row buttons are 96 high, so this leaves 20 between neighbours.
constexpr float kRowPitch = 116.0f;
// The buttons are 104 wide, so 36 stays free between two of them.
constexpr float kRoundButtonPitch = 140.0f;
constexpr Vector2 kToastSize{480, 64};
// The toast is 64 high, so its upper edge hangs 56 - 32 = 24 below the window.
constexpr float kToastGap = 56.0f;  // from the window's lower edge to the toast's middle
constexpr int kToastFontSize = 28;
constexpr Vector2 kRoundButton{104, 104};
// REVIEW and CODE share a row, as wide together as the rows above.
constexpr Vector2 kReviewButton{250, 96};
// With a width of 250 the button spans -200 to 50, its left edge in line with the 400 wide rows
// above.
constexpr float kReviewButtonX = -75;
constexpr Vector2 kCodeButton{140, 96};
// Spans 60 to 200: 10 clear of REVIEW, and ending where the wide rows end. Changing either width
// or either x means working out all four again.
constexpr float kCodeButtonX = 130;
constexpr int kPopupTitleSize = 56;
constexpr int kFinalScoreSize = 104;
constexpr float kNewBestCrown = 180.0f;
// The new best's moment: a ribbon under its title and confetti thrown up from behind the crown
// each time the panel shows (with the new-record sound the screen plays).
constexpr Vector2 kRibbon{540, 100};
constexpr float kRibbonRadius = 20.0f;
// Pieces for one colour; the burst has two colours, so 80 fly at a show.
constexpr int kConfetti = 40;
constexpr float kConfettiLife = 1.6f;
constexpr float kConfettiSpeedMin = 300, kConfettiSpeedMax = 760;
constexpr float kConfettiSizeMin = 10, kConfettiSizeMax = 22;
constexpr float kConfettiGravity = -700;

// Adds one single-colour system as a child node. A system has one start colour, which is why a
// two-colour burst calls this twice.
void Confetti(engine::GameObject* burst, const std::string& name, engine::Color color) {
    auto* ps = UiKit::Node(burst, name, {kNewBestCrown, kNewBestCrown})->AddComponent<engine::ParticleSystem>();
    ps->burstCount = kConfetti;
    ps->looping = false;
    // The system runs just as long as a piece lives, so a burst thrown at the start is over when
    // the system is.
    ps->duration = kConfettiLife;
    ps->lifetime = kConfettiLife;
    ps->speedMin = kConfettiSpeedMin;
    ps->speedMax = kConfettiSpeedMax;
    ps->sizeMin = kConfettiSizeMin;
    ps->sizeMax = kConfettiSizeMax;
    ps->gravity = kConfettiGravity;
    ps->startColor = color;
    ps->sprite = SpriteFactory::Dot();
    // Nothing here starts the burst by hand: enabling the new copy is what sets it off.
    ps->playOnEnable = true;
}

// The new best's confetti, made each time its panel shows.
const engine::Template* NewBestConfetti() {
    constexpr const char* kPath = "Prefabs/NewBestConfetti";
    // Registered under its path on the first call and found there afterwards, so building the
    // screen again reuses the template instead of registering a second one.
    if (const engine::Template* found = engine::Templates::Find(kPath)) return found;
    return engine::Templates::Register(kPath, [](engine::GameObject& root) {
        root.SetSize({kNewBestCrown, kNewBestCrown});
        Confetti(&root, "ConfettiWarm", P::kWarm);
        Confetti(&root, "ConfettiCool", P::kAccent);
        // Each show makes a new burst, so a finished one that was merely switched off would stay
        // behind and they would pile up.
        root.AddComponent<game::EffectAutoDestruct>()->OnlyDeactivate = false;
    });
}

// Moves a colour 30% of the way to opaque black: a channel of 0.5 becomes 0.35, and an opaque
// colour stays opaque. Used for the lower, darker tone of button faces.
Color Shade(Color c) { return Color::Lerp(c, Color{0, 0, 0, 1}, 0.3f); }

// A radius of half the height makes both ends full half circles. The art list and the screen both
// call this, so the two can't drift apart.
SpritePtr ToastFace() {
    return SpriteFactory::RoundedRect(kToastSize, kToastSize.y / 2, P::kPanelRaised, P::kPanelRaised, P::kPanelBorder, 2);
}
SpritePtr RibbonFace() { return SpriteFactory::RoundedRect(kRibbon, kRibbonRadius, P::kWarm, P::kWarmDark); }

// A wide button with an icon at its left and the caption beside it.
Button* RowButton(GameObject* parent, const std::string& name, const std::string& caption, Icon icon, float y,
                  Color face, std::function<void()> onClick) {
    // The lower tone is derived from the face here, so PopupArt has to list these buttons with
    // Shade of the same face colour.
    Button* b = UiKit::TextButton(parent, name, caption, kRowButton, {0, y, 0}, face, Shade(face), std::move(onClick));
    // Relies on TextButton naming its label "Caption". The shift of 28 to the right makes room for
    // the icon, and the lift of 3 matches the icon's, so the two stay level.
    b->gameObject()->FindChild("Caption")->SetLocalPosition({28, 3, 0});
    // The icon's middle is at -200 + 60 = -140 whatever the caption's length, so icons line up
    // from row to row. It takes no touches; the button under it does.
    UiKit::AddImage(UiKit::Node(b->gameObject(), "Icon", {48, 48}, {-kRowButton.x / 2 + 60, 3, 0}), Icons::Get(icon),
                    P::kText, false);
    return b;
}
}  // namespace

// Returns the screen and hands its window back through `window`, which must not be null. The
// screen is still active on return: the caller adds its content and then calls FinishPopup, which
// hides it.
GameObject* ScreensBuilder::PopupScreen(GameObject* layer, const char* name, Vector2 windowSize, GameObject** window,
                                        float dimAlpha) {
    // The screen and its dim stretch over the layer, while the window keeps its own size; this way
    // the dim reaches past the window on all sides.
    GameObject* screen = UiKit::Stretch(layer, name);
    GameObject* dim = UiKit::Stretch(screen, kDimName);
    // Takes the touches meant for the screen behind.
    auto* dimImage = UiKit::AddImage(dim, nullptr, Color{P::kDim.r, P::kDim.g, P::kDim.b, dimAlpha}, true);
    // The clips get the same alpha as the image, so the fade and the resting dim agree for each
    // caller's own darkness.
    UiKit::AddDimClips(dim->AddComponent<Animator>(), dimAlpha);

    *window = UiKit::Panel(screen, kWindowName, windowSize, {}, P::kPanelRaised, P::kPanel, L::kCornerRadius);
    // The animation drives the dim and the window as separate parts, so it needs both references;
    // each has an animator of its own.
    auto* popup = screen->AddComponent<game::PopupAnimation>();
    popup->BlackLayImage = dimImage;
    popup->WindowContent = *window;
    return screen;
}

// The last step of a pop-up's building. The clips go on the window rather than the screen, so that
// the dim doesn't move with it, and hiding the screen hides everything built under it.
void ScreensBuilder::FinishPopup(GameObject* screen, GameObject* window) {
    UiKit::AddPopupClips(window->AddComponent<Animator>());
    screen->SetActive(false);
}

// Nothing is drawn by this call: it returns functions, and the caller picks when to run each. An
// entry is of use only while its size and colours equal those the builders pass, so change both
// together.
std::vector<ScreensBuilder::ArtMaker> ScreensBuilder::PopupArt() {
    return {
        [] { return UiKit::PanelFace(kPauseWindow, P::kPanelRaised, P::kPanel, L::kCornerRadius); },
        [] { return UiKit::PanelFace(L::kGameOverWindow, P::kPanelRaised, P::kPanel, L::kCornerRadius); },
        [] { return UiKit::IconButtonFace(L::kCloseButton, P::kDanger, Shade(P::kDanger)); },
        [] { return UiKit::TextButtonFace(kRowButton, P::kButton, Shade(P::kButton)); },
        [] { return UiKit::TextButtonFace(kRowButton, P::kConfirm, Shade(P::kConfirm)); },
        [] { return UiKit::TextButtonFace(kReviewButton, P::kButton, Shade(P::kButton)); },
        [] { return UiKit::TextButtonFace(kCodeButton, P::kButton, P::kButtonDark); },
        [] { return UiKit::IconButtonFace(kRoundButton, P::kButton, P::kButtonDark); },
        // Small, and shown only where the platform opens store links: made ahead either way.
        [] { return UiKit::IconButtonFace(kRoundButton, P::kWarmDark, Shade(P::kWarmDark)); },
        [] { return ToastFace(); },
        [] { return RibbonFace(); },
    };
}

GameObject* ScreensBuilder::PauseScreen(GameObject* layer) {
    GameObject* window = nullptr;
    GameObject* screen = PopupScreen(layer, "Paused", kPauseWindow, &window);
    // Half the height, as positions count from the window's middle: the upper edge is at 360 and
    // the lower at -360.
    const float top = kPauseWindow.y / 2;
    // Centred, and clear of the close button in the corner.
    UiKit::Label(window, "Title", "PAUSED", kPopupTitleSize, P::kText, {0, top - 80, 0}, {340, 80}, true);

    // Comes before the buttons, since each of their callbacks needs this pointer.
    auto* paused = screen->AddComponent<game::PausedScreen>();
    UiKit::IconButton(window, "btn_close", Icon::Close, L::kCloseButton,
                      {kPauseWindow.x / 2 - L::kCloseButtonInset, top - L::kCloseButtonInset, 0}, P::kDanger,
                      Shade(P::kDanger), UiKit::Call(paused, &game::PausedScreen::OnCloseButtonPressed));
    RowButton(window, "btn_home", "HOME", Icon::Home, kPauseFirstRowY, P::kButton,
              UiKit::Call(paused, &game::PausedScreen::OnHomeButtonPressed));
    RowButton(window, "btn_restart", "RESTART", Icon::Replay, kPauseFirstRowY - kRowPitch, P::kButton,
              UiKit::Call(paused, &game::PausedScreen::OnResetButtonPressed));
    RowButton(window, "btn_tutorial", "TUTORIAL", Icon::Tutorial, kPauseFirstRowY - 2 * kRowPitch, P::kButton,
              UiKit::Call(paused, &game::PausedScreen::OnTutorialButtonPressed));
    SoundAndVibesButtons(window, -top + 80, 140);
    FinishPopup(screen, window);
    return screen;
}

// Builds two panels of the window's size in one frame: the ordinary result, and the new best,
// which starts hidden. Text is placed down from the upper edge and buttons up from the lower one,
// so a change of window height opens or closes the gap between them.
GameObject* ScreensBuilder::GameOverScreen(GameObject* layer) {
    GameObject* window = nullptr;
    GameObject* screen = PopupScreen(layer, "GameOver", L::kGameOverWindow, &window);
    auto* gameOver = screen->AddComponent<game::GameOver>();
    const float top = L::kGameOverWindow.y / 2;

    // A layer between the window and the two panels, so that its fade covers whichever is showing
    // without touching the window itself.
    GameObject* frame = UiKit::Node(window, "Frame", L::kGameOverWindow);
    GameObject* result = UiKit::Node(frame, "GameOverPanel", L::kGameOverWindow);
    UiKit::Label(result, "Title", "GAME OVER", kPopupTitleSize, P::kText, {0, top - 80, 0}, {500, 80}, true);
    // Starts empty; the component gets the label below and supplies the words, whose length isn't
    // known here, hence the shrinking.
    Text* reason = UiKit::Label(result, "txtEndReason", "", L::kLabelFontSize - 4, P::kWarm, {0, top - 132, 0},
                                {520, 40}, true);
    reason->SetShrinkToFit(true);
    UiKit::Label(result, "ScoreCaption", "SCORE", L::kLabelFontSize, P::kTextMuted, {0, top - 180, 0}, {400, 50});
    Text* score = UiKit::Label(result, "txtCurrentScore", "0", kFinalScoreSize, P::kText, {0, top - 260, 0},
                               {500, 120}, true);
    GameObject* bestRow = UiKit::Node(result, "BestRow", {400, 56}, {0, top - 370, 0});
    UiKit::AddImage(UiKit::Node(bestRow, "Crown", {44, 44}, {-70, 0, 0}), Icons::Get(Icon::Crown), P::kWarm, false);
    // Aligned left so that the number starts beside the crown and grows away from it, however many
    // digits it has.
    Text* best = UiKit::Label(bestRow, "txtCurrentBestScore", "0", L::kLabelFontSize + 4, P::kWarm, {30, 0, 0},
                              {160, 56}, true, TextAlign::MiddleLeft);
    score->SetShrinkToFit(true);
    best->SetShrinkToFit(true);
    Text* level = UiKit::Label(result, "txtLevel", "", L::kLabelFontSize, P::kTextMuted, {0, top - 420, 0}, {400, 40});

    // The buttons stack from the lower edge: the round ones at 110, REVIEW and CODE at 250, and
    // this one at 370.
    RowButton(result, "btn_replay", "PLAY AGAIN", Icon::Replay, -top + 370, P::kConfirm,
              UiKit::Call(gameOver, &game::GameOver::OnReplayButtonPressed));
    // The review of this game, and the game as a code another player can paste into the statistics.
    Button* review = RowButton(result, "btn_review", "REVIEW", Icon::Tip, -top + 250, P::kButton,
                               UiKit::Call(gameOver, &game::GameOver::OnReviewButtonPressed));
    // RowButton made a 400 wide button, and a new size alone doesn't refit what is in it: the
    // face, the icon and the caption are each redone below.
    review->gameObject()->SetSize(kReviewButton);
    review->gameObject()->GetComponent<Image>()->SetSprite(UiKit::TextButtonFace(kReviewButton, P::kButton, Shade(P::kButton)));
    review->gameObject()->SetLocalPosition({kReviewButtonX, -top + 250, 0});
    // The icon's middle is at -125 + 36 = -89, so it ends at -65. The caption, 170 wide about 28,
    // starts at -57 and stays clear of it.
    review->gameObject()->FindChild("Icon")->SetLocalPosition({-kReviewButton.x / 2 + 36, 3, 0});
    review->gameObject()->FindChild("Caption")->SetSize({kReviewButton.x - 80, kRowButton.y});
    review->gameObject()->FindChild("Caption")->SetLocalPosition({28, 3, 0});
    review->gameObject()->FindChild("Caption")->GetComponent<Text>()->SetFontSize(L::kButtonFontSize - 4);
    Button* code = UiKit::TextButton(result, "btn_share_code", "CODE", kCodeButton, {kCodeButtonX, -top + 250, 0},
                                     P::kButton, P::kButtonDark,
                                     UiKit::Call(gameOver, &game::GameOver::OnShareCodeButtonPressed));
    code->gameObject()->FindChild("Caption")->GetComponent<Text>()->SetFontSize(L::kButtonFontSize - 8);
    // The store button only where the platform has a store to open its link; the round buttons
    // of the row stay centred either way.
    const bool store = Engine::Get().platform().ads().canOpenStoreLinks();
    const float rowY = -top + 110;
    // Three buttons start at -140 and sit at -140, 0 and 140; two start at -70 and sit at -70 and
    // 70.
    const float firstX = -kRoundButtonPitch * (store ? 1.0f : 0.5f);
    UiKit::IconButton(result, "btn_home", Icon::Home, kRoundButton, {firstX, rowY, 0}, P::kButton, P::kButtonDark,
                      UiKit::Call(gameOver, &game::GameOver::OnHomeButtonPressed));
    UiKit::IconButton(result, "btn_share", Icon::Share, kRoundButton, {firstX + kRoundButtonPitch, rowY, 0}, P::kButton,
                      P::kButtonDark, UiKit::Call(gameOver, &game::GameOver::OnShareButtonPressed));
    // Asked once, while building: the row isn't laid out again later.
    if (store)
        UiKit::IconButton(result, "btn_market", Icon::Market, kRoundButton, {firstX + 2 * kRoundButtonPitch, rowY, 0},
                          P::kWarmDark, Shade(P::kWarmDark), UiKit::Call(gameOver, &game::GameOver::OnMarketButtonPressed));

    // A child of the result panel, so it's hidden along with it, though it lies below the window's
    // edge.
    GameObject* toast = UiKit::Node(result, "Toast", kToastSize, {0, -top - kToastGap, 0});
    UiKit::AddImage(toast, ToastFace(), Color::white(), false);
    auto* toastPart = toast->AddComponent<game::Toast>();
    toastPart->txtMessage = UiKit::Label(toast, "txtMessage", "", kToastFontSize, P::kText, {}, kToastSize);
    toast->SetActive(false);

    GameObject* newBest = UiKit::Node(frame, "NewBestPanel", L::kGameOverWindow);
    UiKit::AddImage(UiKit::Node(newBest, "Ribbon", kRibbon, {0, top - 100, 0}),
                    RibbonFace(), Color::white(), false);
    UiKit::Label(newBest, "Title", "NEW BEST!", kPopupTitleSize + 4, P::kCalloutInk, {0, top - 100, 0}, {500, 90},
                 true);
    // Same place and size as the confetti's thrower below, so the pieces come from the crown; move
    // both together.
    GameObject* crown = UiKit::Node(newBest, "imgCrown", {kNewBestCrown, kNewBestCrown}, {0, 30, 0});
    auto* crownImage = UiKit::AddImage(crown, Icons::Get(Icon::Crown), P::kWarm, false);
    Text* newBestScore = UiKit::Label(newBest, "txtBestScore", "0", kFinalScoreSize, P::kText, {0, -top + 170, 0},
                                      {500, 120}, true);
    newBest->SetActive(false);
    // Added to the hidden panel, so that its first show is its first throw.
    GameObject* thrower = UiKit::Node(newBest, "Confetti", {kNewBestCrown, kNewBestCrown}, {0, 30, 0});
    thrower->AddComponent<ConfettiOnShow>()->confetti = NewBestConfetti();

    // A third animator, beside those of the dim and the window, so the frame can fade while the
    // pop-up stays open.
    auto* frameAnimator = frame->AddComponent<Animator>();
    UiKit::AddFrameFadeIn(frameAnimator);

    // The component gets its parts only here, after all of them exist and before FinishPopup hides
    // the screen.
    gameOver->gameOverObj = result;
    gameOver->newBestObj = newBest;
    gameOver->imgCrown = crownImage;
    gameOver->txtBestScore = newBestScore;
    gameOver->txtLevel = level;
    gameOver->txtEndReason = reason;
    gameOver->txtCurrentScore = score;
    gameOver->txtCurrentBestScore = best;
    gameOver->aniFrame = frameAnimator;
    gameOver->toast = toastPart;
    FinishPopup(screen, window);
    return screen;
}

}  // namespace content
