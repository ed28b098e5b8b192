#include "content/scenes/GamePlayTemplate.h"

#include <algorithm>

#include "engine/ui/CachedLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>

#include "board/GameBoardGenerator.h"
#include "content/scenes/BreakEffectTemplate.h"
#include "content/scenes/CellTemplate.h"
#include "content/components/BombWatch.h"
#include "content/components/ClearCallout.h"
#include "content/components/MisfitCue.h"
#include "content/components/CoinBalanceLabel.h"
#include "content/components/EndBanner.h"
#include "content/components/LevelProgressBar.h"
#include "content/components/TimeRunningLow.h"
#include "content/scenes/BombBurstTemplate.h"
#include "content/components/IconNumberGroup.h"
#include "content/components/TallScreenLayout.h"
#include "content/scenes/Layout.h"
#include "content/art/Palette.h"
#include "content/scenes/ScreensBuilder.h"
#include "content/scenes/ShapeCatalogue.h"
#include "content/art/SpriteFactory.h"
#include "content/art/Themes.h"
#include "content/scenes/UiKit.h"
#include "frame/Const.h"
#include "frame/GameController.h"
#include "play/ModeRules.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "rules/TutorialHint.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "screens/TipHint.h"
#include "screens/RescuePanel.h"
#include "shapes/BlockShapeSpawner.h"

namespace content {
namespace {
using namespace engine;
namespace L = layout;
namespace P = palette;

constexpr Vector2 kIconButton{L::kIconButtonSize, L::kIconButtonSize};
constexpr Vector2 kToolButton{L::kToolButtonWidth, L::kToolButtonHeight};
constexpr float kToolIconSide = 46.0f;
constexpr int kCentre = game::Const::BOARD_ROWS / 2;  // the cell at the board's origin
constexpr Vector2 kCell{game::Const::BOARD_BLOCK_SIZE, game::Const::BOARD_BLOCK_SIZE};
constexpr float kPriceCoinSide = 28.0f;
constexpr float kPricedIconSide = 40.0f;   // a priced button's icon, smaller to leave room for the price
constexpr float kIconGap = 10.0f;          // between a button's icon and its price
constexpr float kCoinGap = 4.0f;           // between a coin and its number
constexpr float kFaceLift = 3.0f;          // a button face's middle sits above its lip
constexpr float kBalanceCoinSide = 40.0f;
constexpr float kBalanceGap = 10.0f;
constexpr float kBalancePad = 10.0f;  // between the balance and its pill's edge
// Wider than a tool button, so that five digits show at full size; more digits are drawn smaller.
constexpr Vector2 kBalancePill{170, L::kToolButtonHeight};
constexpr int kBalanceFontSize = 28;
constexpr float kTipGlowAlpha = 0.45f;  // the tip's glow over its shape's container
constexpr int kLevelFontSize = 28;
constexpr Vector3 kLevelPos{0, -148, 0};  // under the score, where the timed modes show their bar
constexpr Vector2 kLevelBarSize{180, 8};
constexpr Vector3 kLevelBarPos{0, -175, 0};  // under the level
constexpr Vector2 kLevelUpSize{440, 170};
// What is said over the board: a clear's callout and streak (upper half), the end's reason.
constexpr Vector2 kCalloutSize{460, 110};
constexpr Vector3 kCalloutPos{0, L::kBoardPosition.y + 150, 0};
constexpr int kCalloutFontSize = 60;
constexpr Vector2 kStreakSize{300, 64};
constexpr Vector3 kStreakPos{0, L::kBoardPosition.y + 60, 0};
constexpr int kStreakFontSize = 36;
constexpr Vector2 kEndBannerSize{560, 130};
constexpr int kEndBannerFontSize = 64;
constexpr float kPlateRadius = 24.0f;
constexpr float kBombRingScale = 1.14f;  // a warning bomb's ring, around its cell
constexpr float kBombRingWidth = 7.0f;
// The "+5s" of a clear rises from the bar's right end, over it: over the fill while the clock is
// nearly full, over the dark track later, so no one ink reads on both; a dark rim keeps it apart
// from the fill of its own colour.
constexpr Vector3 kTimeBonusPos{L::kTimeBarSize.x / 2 - 40, 30, 0};
constexpr float kTimeBonusOutline = 4.0f;
constexpr int kLevelUpFontSize = 72;
constexpr Vector2 kRescueWindow{600, 640};
constexpr Vector2 kRescueBar{420, 22};
constexpr Vector2 kRescueButton{540, 96};
constexpr Vector2 kSkipButton{160, L::kMinControlSide};
// The tutorial's play button, in the container row right of its one container.
constexpr Vector2 kTutorialPlayButton{400, 120};
constexpr Vector3 kTutorialPlayPos{L::kContainerSpacing / 2, L::kContainerY, 0};

struct Parts {
    GameObject* board = nullptr;
    GameObject* boardContent = nullptr;
    GameObject* effects = nullptr;
    GameObject* bombWarnings = nullptr;
    std::vector<Ref<GameObject>> containers;
    std::vector<Ref<Image>> tipGlows;  // one per container, clear until the tip shows its shape
    Text* score = nullptr;
    Text* best = nullptr;
    GameObject* popup = nullptr;
    Text* popupText = nullptr;
    Text* level = nullptr;
    GameObject* skip = nullptr;
    GameObject* levelUp = nullptr;
    Text* levelUpText = nullptr;
};

void BuildBoard(GameObject& root, Parts& parts) {
    GameObject* board = UiKit::Node(&root, GamePlayTemplate::kBoardName, {L::kBoardSide, L::kBoardSide},
                                    L::kBoardPosition);
    board->SetLocalScale({L::kBoardScale, L::kBoardScale, 1});
    const float frame = L::kBoardSide + 2 * L::kBoardFramePad;
    UiKit::AddImage(UiKit::Node(board, GamePlayTemplate::kBoardFrameName, {frame, frame}), SpriteFactory::BoardFrame(), Color::white(),
                    false);
    // Empty tiles under the cells, at the cells' positions.
    GameObject* tiles = UiKit::Node(board, "Tiles", {L::kBoardSide, L::kBoardSide});
    for (int r = 0; r < game::Const::BOARD_ROWS; ++r)
        for (int c = 0; c < game::Const::BOARD_COLUMNS; ++c) {
            GameObject* t = UiKit::Node(tiles, "Tile-" + std::to_string(r) + "-" + std::to_string(c), kCell,
                                        {(c - kCentre) * L::kCellPitch, (kCentre - r) * L::kCellPitch, 0});
            UiKit::AddImage(t, Themes::Tile(Themes::ToneOf(r, c)), Color::white(), false);
        }
    // The backdrop, the frame and the empty tiles change only with the screen size.
    tiles->AddComponent<CachedLayer>();
    parts.boardContent = UiKit::Node(board, GamePlayTemplate::kBoardContentName, {L::kBoardSide, L::kBoardSide});
    // Rings around the bombs about to go off, over the cells, in the cells' space.
    parts.bombWarnings = UiKit::Node(board, "BombWarnings", {L::kBoardSide, L::kBoardSide});

    // The generator reads the saved game in its start, which must come first of all.
    auto* generator = board->AddComponent<game::GameBoardGenerator>();
    generator->AreaSize = L::kAreaSize;
    generator->blockSpace = L::kBlockSpace;
    generator->BoardContent = parts.boardContent;
    generator->emptyBlockTemplate = CellTemplate();
    generator->BlockSize = L::kDraggedShapeScale;
    board->AddComponent<game::GameProgressManager>();
    parts.board = board;
}

// A tool button: its icon alone, or the icon and its coin price (coin and number) as one group
// centred on the button's face, with the same margin to either edge.
Button* ToolButton(GameObject* bar, const std::string& name, Icon icon, int price, float x,
                   std::function<void()> onClick) {
    GameObject* go = UiKit::Node(bar, name, kToolButton, {x, 0, 0});
    UiKit::AddImage(go, SpriteFactory::ButtonFace(kToolButton, L::kButtonRadius, P::kButton, P::kButtonDark),
                    Color::white(), true);
    if (price <= 0) {
        UiKit::AddImage(UiKit::Node(go, "Icon", {kToolIconSide, kToolIconSide}, {0, kFaceLift, 0}), Icons::Get(icon),
                        P::kText, false);
    } else {
        const std::string text = std::to_string(price);
        const float numberWidth = text.size() * L::kDigitAdvance * L::kPriceFontSize;
        // Left to right: icon, gap, coin, gap, number; the whole centred on the face.
        float left = -(kPricedIconSide + kIconGap + kPriceCoinSide + kCoinGap + numberWidth) / 2;
        auto next = [&left](float width, float gapAfter) {
            const float centre = left + width / 2;
            left += width + gapAfter;
            return centre;
        };
        const float iconX = next(kPricedIconSide, kIconGap);
        const float coinX = next(kPriceCoinSide, kCoinGap);
        const float numberX = next(numberWidth, 0);
        UiKit::AddImage(UiKit::Node(go, "Icon", {kPricedIconSide, kPricedIconSide}, {iconX, kFaceLift, 0}),
                        Icons::Get(icon), P::kText, false);
        UiKit::AddImage(UiKit::Node(go, "Coin", {kPriceCoinSide, kPriceCoinSide}, {coinX, kFaceLift, 0}),
                        Icons::Get(Icon::Coin), P::kWarm, false);
        UiKit::Label(go, "Price", text, L::kPriceFontSize, P::kText, {numberX, kFaceLift, 0},
                     {numberWidth + L::kPriceFontSize, kToolButton.y / 2}, true);
    }
    auto* button = go->AddComponent<Button>();
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

void BuildTopBar(GameObject& root, Parts& parts, game::GamePlayUI* ui) {
    const bool tutorial = game::GameController::gameMode == game::GameMode::TUTORIAL;
    GameObject* bar = UiKit::Node(&root, "TopBar", {L::kReference.x, L::kTopBarHeight},
                                  {0, -L::kTopBarHeight / 2, 0}, L::kAnchorTop);
    ui->pauseButton = UiKit::IconButton(bar, "btn_pause", Icon::Pause, kIconButton, L::kPauseButtonPos, P::kButton,
                                        P::kButtonDark, UiKit::Call(ui, &game::GamePlayUI::OnPauseButtonPressed),
                                        L::kAnchorTop)
                          ->gameObject();
    // The tutorial guides its one move itself.
    if (!tutorial)
        ui->tipButton = UiKit::IconButton(bar, "btn_tip", Icon::Tip, kIconButton, L::kTipButtonPos, P::kButton,
                                          P::kButtonDark, UiKit::Call(ui, &game::GamePlayUI::OnTipButtonPressed),
                                          L::kAnchorTop)
                            ->gameObject();
    // A label always exists for the score manager; the tutorial keeps no score and hides it.
    parts.score = UiKit::Label(bar, "txtScore", "0", L::kScoreFontSize, P::kText, L::kScorePos, L::kScoreSize, true);
    parts.score->SetShrinkToFit(true);
    parts.score->gameObject()->SetAnchor(L::kAnchorTop);
    if (tutorial) parts.score->gameObject()->SetActive(false);

    if (tutorial) {
        auto* skip = UiKit::TextButton(bar, "btn_skip", "SKIP", kSkipButton, L::kBestRowPos, P::kButton, P::kButtonDark,
                                       UiKit::Call(ui, &game::GamePlayUI::OnTutorialSkipButtonPressed));
        skip->gameObject()->SetAnchor(L::kAnchorTop);
        parts.skip = skip->gameObject();
    }
    // Best score: the crown over the number, on the right; a label always exists for the score
    // manager, hidden behind the skip button in the tutorial.
    GameObject* bestRow = UiKit::Node(bar, "BestScore", {160, 110}, L::kBestRowPos, L::kAnchorTop);
    UiKit::AddImage(UiKit::Node(bestRow, "Crown", {L::kCrownSize, L::kCrownSize}, {0, 26, 0}),
                    Icons::Get(Icon::Crown), P::kWarm, false);
    parts.best = UiKit::Label(bestRow, "txtBestScore", "0", L::kBestFontSize, P::kWarm, {0, -20, 0}, {160, 44}, true);
    parts.best->SetShrinkToFit(true);
    if (game::GameController::gameMode == game::GameMode::TUTORIAL) bestRow->SetActive(false);

    // The level, under the score; only ADVANCE has levels (and no countdown bar in that place).
    parts.level = UiKit::Label(bar, "txtLevel", "Level 1", kLevelFontSize, P::kTextMuted, kLevelPos, {130, 44}, true);
    parts.level->gameObject()->SetAnchor(L::kAnchorTop);
    parts.level->gameObject()->SetActive(game::GameController::gameMode == game::GameMode::ADVANCE);

    // ADVANCE's experience toward the next level, thin under the level.
    GameObject* track = UiKit::Node(bar, "LevelBar", kLevelBarSize, kLevelBarPos, L::kAnchorTop);
    UiKit::AddImage(track, SpriteFactory::RoundedRect(kLevelBarSize, kLevelBarSize.y / 2, P::kPanel, P::kPanel),
                    Color::white(), false);
    Image* fill = UiKit::AddImage(UiKit::Node(track, "LevelFill", kLevelBarSize),
                                  SpriteFactory::RoundedRect(kLevelBarSize, kLevelBarSize.y / 2, P::kWarm, P::kWarmDark),
                                  Color::white(), false);
    fill->SetFillAmount(0);
    track->AddComponent<LevelProgressBar>()->fill = fill;
    track->SetActive(game::GameController::gameMode == game::GameMode::ADVANCE);
}

// A plate over the board with one line on it, hidden until something is said.
Text* Callout(GameObject& root, const std::string& name, Vector2 size, Vector3 pos, Color face, Color lip, int fontSize,
              Color ink, GameObject** made) {
    GameObject* go = UiKit::Node(&root, name, size, pos);
    UiKit::AddImage(go, SpriteFactory::RoundedRect(size, kPlateRadius, face, lip), Color::white(), false);
    Text* text = UiKit::Label(go, "txt" + name, "", fontSize, ink, {}, size, true);
    text->SetShrinkToFit(true);
    go->SetActive(false);
    *made = go;
    return text;
}

// The clear's callout and streak, and the end's reason, over the board and its effects.
void BuildMoments(GameObject& root, Parts& parts) {
    root.AddComponent<MisfitCue>();
    auto* clear = root.AddComponent<ClearCallout>();
    GameObject* made = nullptr;
    clear->txtCallout = Callout(root, "ClearCallout", kCalloutSize, kCalloutPos, P::kWarm, P::kWarmDark,
                                kCalloutFontSize, P::kCalloutInk, &made);
    clear->calloutObj = made;
    clear->txtStreak = Callout(root, "StreakCallout", kStreakSize, kStreakPos, P::kConfirm, P::kConfirmDark,
                               kStreakFontSize, P::kText, &made);
    clear->streakObj = made;

    auto* end = root.AddComponent<EndBanner>();
    end->txtBanner = Callout(root, "EndBanner", kEndBannerSize, L::kBoardPosition, P::kDangerDeep, P::kDangerDeepLip,
                             kEndBannerFontSize, P::kText, &made);
    end->bannerObj = made;
    end->effectParent = parts.effects;
    end->bombBurst = BombBurstTemplate::Get();
    auto* bombs = root.AddComponent<BombWatch>();
    bombs->glowLayer = parts.bombWarnings;
    const Vector2 ring{kCell.x * kBombRingScale, kCell.y * kBombRingScale};
    bombs->glowSize = ring;
    bombs->glowWidth = kBombRingWidth;
    bombs->glowColor = P::kDanger;
    bombs->cellSize = kCell;
}

// The "Level N" banner of the level-up pause, over the board.
void BuildLevelUpBanner(GameObject& root, Parts& parts) {
    GameObject* banner = UiKit::Panel(&root, "LevelUpBanner", kLevelUpSize, L::kBoardPosition, P::kConfirm,
                                      P::kConfirmDark, L::kCornerRadius);
    UiKit::Label(banner, "Caption", "LEVEL UP!", L::kLabelFontSize, P::kText, {0, 42, 0}, {400, 44}, true);
    parts.levelUpText = UiKit::Label(banner, "txtLevelUp", "Level 2", kLevelUpFontSize, P::kText, {0, -22, 0},
                                     {400, 90}, true);
    banner->SetActive(false);
    parts.levelUp = banner;
}

// The rescue offer: a pop-up over the play screen, its dimming layer keeping the board untouched.
game::RescuePanel* BuildRescuePanel(GameObject& root) {
    GameObject* window = nullptr;
    GameObject* screen = ScreensBuilder::PopupScreen(&root, game::RescuePanel::SCREEN_NAME, kRescueWindow, &window);
    auto* panel = screen->AddComponent<game::RescuePanel>();
    const float top = kRescueWindow.y / 2;
    UiKit::Label(window, "Title", "NO MOVES LEFT", L::kButtonFontSize + 8, P::kText, {0, top - 70, 0}, {520, 70}, true);
    UiKit::Label(window, "Text", "Clear the middle and play on?", L::kSubtitleFontSize - 4,
                 P::kTextMuted, {0, top - 140, 0}, {520, 50});
    UiKit::AddImage(UiKit::Node(window, "Coin", {96, 96}, {0, top - 240, 0}), Icons::Get(Icon::Coin), P::kWarm, false);

    // The time left to choose, as a bar emptying from the right.
    GameObject* track = UiKit::Node(window, "TimeTrack", kRescueBar, {0, top - 330, 0});
    UiKit::AddImage(track, SpriteFactory::RoundedRect(kRescueBar, kRescueBar.y / 2, P::kPanel, P::kPanel), Color::white(),
                    false);
    panel->timeBar = UiKit::AddImage(UiKit::Node(track, "TimeBar", kRescueBar),
                                     SpriteFactory::RoundedRect(kRescueBar, kRescueBar.y / 2, P::kWarm, P::kWarmDark),
                                     Color::white(), false);

    UiKit::TextButton(window, "btn_rescue_continue", "Continue for " + std::to_string(game::Const::RESCUE_COIN) + " coins",
                      kRescueButton, {0, -top + 200, 0}, P::kConfirm, P::kConfirmDark,
                      UiKit::Call(panel, &game::RescuePanel::OnContinueButtonPressed));
    UiKit::TextButton(window, "btn_rescue_decline", "No thanks", kRescueButton, {0, -top + 80, 0}, P::kButton,
                      P::kButtonDark, UiKit::Call(panel, &game::RescuePanel::OnNoThanksButtonPressed));
    ScreensBuilder::FinishPopup(screen, window);
    return panel;
}

// The countdown bar: a track, the fill that the countdown empties, the seconds left and the
// "+5s" of a clear. Present on every play screen, active only in the modes that count down.
void BuildTimeBar(GameObject& root, game::GamePlay* play) {
    GameObject* topBar = root.FindChild("TopBar");
    GameObject* bar = UiKit::Node(topBar, "TimeBar", L::kTimeBarSize, L::kTimeBarPos, L::kAnchorTop);
    UiKit::AddImage(bar, SpriteFactory::RoundedRect(L::kTimeBarSize, L::kTimeBarRadius, P::kPanel, P::kPanel,
                                                    P::kPanelBorder, 2),
                    Color::white(), false);
    const Vector2 fillSize{L::kTimeBarSize.x - 6, L::kTimeBarSize.y - 6};
    Image* fill = UiKit::AddImage(UiKit::Node(bar, "TimeFill", fillSize),
                                  SpriteFactory::RoundedRect(fillSize, L::kTimeBarRadius - 3, Color::white(),
                                                             Color{0.86f, 0.88f, 0.92f, 1}),
                                  P::kAccent, false);
    const float labelX = L::kTimeBarSize.x / 2 + L::kTimeLabelSize.x / 2 + 6;
    Text* time = UiKit::Label(bar, "txtTime", "60", L::kTimeFontSize, P::kAccent, {labelX, 0, 0}, L::kTimeLabelSize,
                              true);
    Text* bonus = UiKit::Label(bar, "txtTimeBonus", "", L::kTimeFontSize, P::kAccent, kTimeBonusPos,
                               {L::kTimeLabelSize.x * 1.5f, L::kTimeLabelSize.y}, true);
    bonus->SetOutline(P::kBackgroundBottom, kTimeBonusOutline);
    bonus->gameObject()->SetActive(false);

    auto* timer = bar->AddComponent<game::Timer>();
    timer->imageProgress = fill;
    timer->txtTime = time;
    timer->txtBonus = bonus;
    timer->normalColor = P::kAccent;
    timer->warningColor = P::kDanger;
    play->timeSlider = timer;
    auto* low = bar->AddComponent<TimeRunningLow>();
    low->timer = timer;
    low->barObj = bar;
    low->txtTime = time;
    bar->SetActive(game::Timer::CountsDown(game::GameController::gameMode));
}

// The tutorial's hint (a pulsing cell and a line above the board) and its reward coins, which
// fly over everything, so they are built last.
void BuildTutorialHint(GameObject& root, Parts& parts, game::TutorialHint* hint) {
    GameObject* marker = UiKit::Node(parts.board, "TutorialMarker", kCell);
    hint->marker = UiKit::AddImage(marker, SpriteFactory::RoundedRect(kCell, L::kTutorialMarkerRadius, P::kWarm,
                                                                      P::kWarmDark),
                                   Color::white(), false);
    marker->SetActive(false);
    Text* line = UiKit::Label(root.FindChild("TopBar"), "txtTutorialHint", "Drag the block here to complete the row",
                              L::kTutorialHintFontSize, P::kText, L::kTimeBarPos, L::kTutorialHintSize, true);
    line->gameObject()->SetAnchor(L::kAnchorTop);
    line->gameObject()->SetLocalPosition({0, L::kTimeBarPos.y, 0});
    line->gameObject()->SetActive(false);
    hint->hintText = line;

    Text* done = UiKit::Label(root.FindChild("TopBar"), "txtTutorialDone", "Well done! The tutorial is complete.",
                              L::kTutorialHintFontSize, P::kText, L::kTimeBarPos, L::kTutorialHintSize, true);
    done->SetShrinkToFit(true);
    done->gameObject()->SetAnchor(L::kAnchorTop);
    done->gameObject()->SetLocalPosition({0, L::kTimeBarPos.y, 0});
    done->gameObject()->SetActive(false);
    hint->doneText = done;
    auto* ui = root.GetComponent<game::GamePlayUI>();
    Button* play = UiKit::TextButton(&root, "btn_tutorial_play", "PLAY", kTutorialPlayButton, kTutorialPlayPos,
                                     P::kConfirm, P::kConfirmDark,
                                     UiKit::Call(ui, &game::GamePlayUI::OnTutorialPlayButtonPressed));
    play->gameObject()->SetActive(false);
    hint->playButton = play->gameObject();
    hint->skipButton = parts.skip;

    GameObject* coins = UiKit::Stretch(&root, "TutorialReward");
    for (int i = 0; i < L::kRewardCoinCount; ++i) {
        GameObject* coin = UiKit::Node(coins, "RewardCoin-" + std::to_string(i), {L::kRewardCoinSide, L::kRewardCoinSide});
        UiKit::AddImage(coin, Icons::Get(Icon::Coin), P::kWarm, false);
        coin->SetActive(false);
        hint->rewardCoins.emplace_back(coin);
    }
    if (GameObject* bottom = root.FindChild("BottomBar")) hint->coinTarget = bottom->FindChild("Coins");
}

SpritePtr SlotSprite(Vector2 size) {
    return SpriteFactory::RoundedRect(size, L::kContainerRadius, Color{1, 1, 1, 0.05f}, Color{1, 1, 1, 0.02f});
}

SpritePtr GlowSprite(Vector2 size) {
    const Color warm = P::kWarm;
    return SpriteFactory::RoundedRect(size, L::kContainerRadius, Color{warm.r, warm.g, warm.b, 0.22f},
                                      Color{warm.r, warm.g, warm.b, 0.12f}, warm, L::kTipGlowBorder);
}

void BuildContainers(GameObject& root, Parts& parts) {
    GameObject* row = UiKit::Node(&root, "ShapeContainers", {L::kReference.x, L::kContainerHeight},
                                  {0, L::kContainerY, 0});
    auto* tall = root.AddComponent<TallScreenLayout>();
    tall->topBar = root.FindChild("TopBar");
    tall->containerRow = row;
    tall->slotSprite = SlotSprite;
    tall->glowSprite = GlowSprite;
    const float inverse = 1.0f / L::kContainerScale;
    const Vector2 slotSize{L::kContainerWidth, L::kContainerHeight};
    for (int i = 0; i < L::kContainerCount; ++i) {
        const float x = (i - (L::kContainerCount - 1) / 2.0f) * L::kContainerSpacing;
        GameObject* slot = UiKit::Node(row, "Slot-" + std::to_string(i), slotSize, {x, 0, 0});
        tall->slots.emplace_back(UiKit::AddImage(slot, SlotSprite(slotSize), Color::white(), false));
        GameObject* glow = UiKit::Node(slot, "TipGlow", slotSize);
        parts.tipGlows.emplace_back(UiKit::AddImage(glow, GlowSprite(slotSize), Color{1, 1, 1, 0}, false));
        tall->glows.push_back(parts.tipGlows.back());
        // The tutorial deals into the first container only; the others go, frames and all.
        if (i > 0 && game::GameController::gameMode == game::GameMode::TUTORIAL) slot->SetActive(false);
        GameObject* container = UiKit::Node(row, GamePlayTemplate::kContainerPrefix + std::to_string(i),
                                            {L::kContainerWidth * inverse, L::kContainerHeight * inverse}, {x, 0, 0});
        container->SetLocalScale({L::kContainerScale, L::kContainerScale, 1});
        parts.containers.emplace_back(container);
    }
}

void BuildBottomBar(GameObject& root, game::GamePlayUI* ui) {
    GameObject* bar = UiKit::Node(&root, "BottomBar", {L::kReference.x, L::kBottomBarHeight}, {0, L::kBottomBarY, 0},
                                  L::kAnchorBottom);
    const float s = L::kToolButtonSpacing;
    // Four places, centred: coins, theme, refresh, undo. The tutorial offers no paid button, so
    // its two places are centred instead.
    const bool tutorial = game::GameController::gameMode == game::GameMode::TUTORIAL;
    const float first = tutorial ? -0.5f * s : -1.5f * s;
    GameObject* coins = UiKit::Node(bar, "Coins", kBalancePill, {first, 0, 0});
    UiKit::AddImage(coins, SpriteFactory::RoundedRect(kBalancePill, L::kButtonRadius,
                                                      P::kPanel, P::kPanel, P::kPanelBorder, 2),
                    Color::white(), false);
    GameObject* coin = UiKit::Node(coins, "Coin", {kBalanceCoinSide, kBalanceCoinSide});
    UiKit::AddImage(coin, Icons::Get(Icon::Coin), P::kWarm, false);
    Text* balance = UiKit::Label(coins, "txtCoins", "0", kBalanceFontSize, P::kText, {}, {90, 44}, true);
    coins->AddComponent<CoinBalanceLabel>()->label = balance;
    auto* group = coins->AddComponent<IconNumberGroup>();
    group->icon = coin;
    group->number = balance;
    group->gap = kBalanceGap;
    group->maxWidth = kBalancePill.x - 2 * kBalancePad;

    ui->themeButton = ToolButton(bar, "btn_theme", Icon::Theme, 0, first + s,
                                 UiKit::Call(ui, &game::GamePlayUI::OnChangeBlockImageButtonPressed))
                          ->gameObject();
    if (!tutorial) {
        ui->refreshButton = ToolButton(bar, "btn_refresh", Icon::Refresh, game::Const::BLOCK_CONTAINER_EXCHANGE_COIN,
                                       0.5f * s,
                                       UiKit::Call(ui, &game::GamePlayUI::OnChangeBlockContainerButtonPressed))
                                ->gameObject();
        ui->undoButton = ToolButton(bar, "btn_undo", Icon::Undo, game::Const::BLOCK_UNDO_COIN, 1.5f * s,
                                    UiKit::Call(ui, &game::GamePlayUI::OnUndoBlockButtonPressed))
                             ->gameObject();
    }

    // Nothing of the game may sit here: the banner advert covers it.
    UiKit::Node(&root, GamePlayTemplate::kBannerZoneName, {L::kReference.x, L::kBannerHeight},
                {0, L::kBannerHeight / 2, 0}, L::kAnchorBottom);
}

void BuildPopup(GameObject& root, Parts& parts) {
    parts.popup = UiKit::Node(&root, "ScorePopup", L::kPopupSize);
    const Vector2 plate{L::kPopupSize.x * 0.75f, L::kPopupSize.y};
    UiKit::AddImage(UiKit::Node(parts.popup, "Plate", plate),
                    SpriteFactory::RoundedRect(plate, plate.y / 2, P::kScorePopupOutline, P::kScorePopupPlateLip,
                                               P::kScorePopup, 3),
                    Color::white(), false);
    parts.popupText = UiKit::Label(parts.popup, "txtScoreAction", "", L::kPopupFontSize, P::kScorePopup, {},
                                   L::kPopupSize, true);
    parts.popupText->SetOutline(P::kScorePopupOutline, L::kPopupOutline);
    parts.popup->SetActive(false);
}

void Build(GameObject& root) {
    root.SetStretch(true);
    root.SetSize({0, 0});
    Parts parts;
    BuildBoard(root, parts);

    // After the board's components: GamePlay's start builds the board the generator prepared.
    auto* play = root.AddComponent<game::GamePlay>();
    parts.effects = UiKit::Stretch(&root, GamePlayTemplate::kEffectPanelName);
    play->actionPanel = parts.effects;
    play->actionPanels = {parts.effects};
    play->breakEffectObjs = {BreakEffectTemplate::Get()};

    auto* spawner = root.AddComponent<game::BlockShapeSpawner>();
    auto* score = root.AddComponent<game::ScoreManager>();
    auto* ui = root.AddComponent<game::GamePlayUI>();
    // After GamePlay: it places its marker on a cell that GamePlay's start makes.
    auto* hint = root.AddComponent<game::TutorialHint>();

    BuildTopBar(root, parts, ui);
    BuildTimeBar(root, play);
    BuildBottomBar(root, ui);
    BuildContainers(root, parts);
    BuildPopup(root, parts);
    BuildMoments(root, parts);
    BuildTutorialHint(root, parts, hint);
    BuildLevelUpBanner(root, parts);
    game::RescuePanel* rescue = BuildRescuePanel(root);
    // One play screen serves every mode, and every mode but the tutorial deals and rescues alike.
    const game::ModeRules& rules = game::ModeRules::For(game::GameMode::CLASSIC);
    play->MaxAllowedRescuePerGame = rules.rescuesPerGame;

    spawner->keepFilledAlways = rules.keepFilledAlways;
    spawner->shapeBlockPoolCount = rules.poolCount;
    spawner->shapeBlockList = NormalCatalogue();
    spawner->shapeBlockList_Tutorial = TutorialCatalogue();
    spawner->ShapeContainers = parts.containers;
    spawner->blockTypeSprites = Themes::Group(0);
    spawner->bombSprite = Themes::Bomb(0);

    score->txtScore = parts.score;
    score->txtBestScore = parts.best;
    score->scoreActionObj = parts.popup;
    score->scoreActionTxt = parts.popupText;
    score->txtLevel = parts.level;

    // Only the theme shown is made and held; the stored theme and a change make theirs.
    ui->blockImageSprites.assign(static_cast<size_t>(Themes::Count() * Themes::kSpritesPerTheme), nullptr);
    std::copy(spawner->blockTypeSprites.begin(), spawner->blockTypeSprites.end(), ui->blockImageSprites.begin());
    ui->bombImageSprites.assign(static_cast<size_t>(Themes::Count()), nullptr);
    ui->bombImageSprites[0] = spawner->bombSprite;
    ui->themeMaker = [](int theme) { return game::GamePlayUI::ThemeLook{Themes::Group(theme), Themes::Bomb(theme)}; };
    ui->levelUpObj = parts.levelUp;
    ui->txtLevelUp = parts.levelUpText;
    ui->rescuePanel = rescue;
    ui->topPanelObj = root.FindChild("TopBar");

    auto* tip = root.AddComponent<game::TipHint>();
    tip->containerHighlights = parts.tipGlows;
    tip->highlightColor = Color{1, 1, 1, kTipGlowAlpha};
    ui->tipHint = tip;
}
}  // namespace

const Template* GamePlayTemplate::Get() {
    if (const Template* found = Templates::Find(kPath)) return found;
    return Templates::Register(kPath, Build);
}

}  // namespace content
