// Every text the player reads on a button, panel or bar stands out from what is drawn under it:
// 4.5 : 1, or 3 : 1 for large text, on every screen and in every block theme. What lies under a
// text is worked out as the renderer draws it: every image of the canvas that covers the text's
// middle, in draw order, blended over the ones before. A text with a rim of at least 1 CSS px
// may stand out from its rim instead, which is what its glyphs touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "content/components/ClearCallout.h"
#include "content/components/EndBanner.h"
#include "frame/GameController.h"
#include "play/PlayEvent.h"
#include "records/RecordText.h"
#include "rules/GamePlay.h"
#include "rules/PlayFeedback.h"
#include "save/PlaySession.h"
#include "screens/GamePlayUI.h"
#include "screens/RescuePanel.h"
#include "shapes/BlockShapeSpawner.h"
#include "frame/InputManager.h"
#include "screens/StackManager.h"
#include "testkit/CanvasBox.h"
#include "testkit/TestGame.h"
#include "tests/game/fixtures/modes_fixture.h"

namespace {

using namespace engine;
using testkit::Box;
using testkit::CanvasBox;

// The narrowest phone the game is laid out for shows the canvas's 720 units on 360 CSS px.
constexpr float kUnitsPerCssPx = 2.0f;
// Large text as the accessibility guidelines count it: 24 px, or 18.66 px in bold.
constexpr float kLargeCssPx = 24.0f;
constexpr float kLargeBoldCssPx = 18.66f;
constexpr float kMinOutlineCssPx = 1.0f;
constexpr float kNormalRatio = 4.5f;
constexpr float kLargeRatio = 3.0f;

float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color under, Color top) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a, 1};
}

Color SpritePixel(const Sprite& s, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * s.width), 0, s.width - 1);
    const int y = std::clamp(static_cast<int>(v * s.height), 0, s.height - 1);
    const uint32_t p = s.pixels.at(static_cast<size_t>(y) * s.width + x);
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
}

// What an image draws at a canvas point, with its colour (tint and alpha) applied; clear where
// it draws nothing.
Color DrawnAt(const Image& image, Vector2 at) {
    const Box b = CanvasBox(*image.gameObject());
    if (at.x < b.left || at.x >= b.right || at.y < b.bottom || at.y >= b.top) return {0, 0, 0, 0};
    const float u = (at.x - b.left) / (b.right - b.left), v = (b.top - at.y) / (b.top - b.bottom);
    if (u > image.fillAmount()) return {0, 0, 0, 0};
    const Color tint = image.color();
    if (!image.sprite()) return tint;
    const Color p = SpritePixel(*image.sprite(), u, v);
    return {p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a};
}

void Walk(GameObject* go, const std::function<void(GameObject*)>& fn) {
    if (!go->activeSelf()) return;
    fn(go);
    for (GameObject* child : go->children()) Walk(child, fn);
}

// A control shown as unavailable (its face faded) is exempt, as the guidelines exempt inactive
// controls: the fading is how it tells the player so.
bool InUnavailableControl(const GameObject* go) {
    for (; go; go = go->parent())
        if (go->GetComponent<Button>())
            if (const auto* face = go->GetComponent<Image>(); face && face->color().a < 1) return true;
    return false;
}

struct Finding {
    std::string text;
    float ratio, needed;
};

// Every active, visible text of the canvas against what is drawn under its middle.
std::vector<Finding> TooFaint() {
    std::vector<Finding> found;
    GameObject* canvas = Canvas::main()->gameObject();
    std::vector<Image*> drawn;  // in draw order, up to the text being looked at
    Walk(canvas, [&](GameObject* go) {
        if (auto* image = go->GetComponent<Image>()) drawn.push_back(image);
        auto* text = go->GetComponent<Text>();
        if (!text || text->text().empty() || text->color().a < 0.05f || InUnavailableControl(go)) return;
        const Box b = CanvasBox(*go);
        const Vector2 middle{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
        Color under{0, 0, 0, 1};
        for (Image* image : drawn) under = Over(under, DrawnAt(*image, middle));
        const Color ink = Over(under, text->color());
        const float cssPerUnit = go->worldScale().y / canvas->worldScale().y / kUnitsPerCssPx;
        const float css = text->fontSize() * cssPerUnit;
        const bool large = css >= kLargeCssPx || (text->bold() && css >= kLargeBoldCssPx);
        const float needed = large ? kLargeRatio : kNormalRatio;
        float ratio = Contrast(ink, under);
        // A rim wide enough to see is what the glyphs stand on, whatever lies beyond it.
        if (text->outlineWidth() * cssPerUnit >= kMinOutlineCssPx) {
            Color rim = text->outlineColor();
            rim.a *= text->color().a;
            ratio = std::max(ratio, Contrast(ink, Over(under, rim)));
        }
        if (ratio < needed - 0.01f) found.push_back({go->name() + " \"" + text->text() + "\"", ratio, needed});
    });
    return found;
}

void ExpectReadable(const std::string& screen) {
    SCOPED_TRACE(screen);
    for (const Finding& f : TooFaint()) ADD_FAILURE() << f.text << " is " << f.ratio << " : 1, needs " << f.needed;
}

void WaitForTouch(testkit::TestGame& game) { game.StepSeconds(game::InputManager::BUTTON_INPUT_DELAY + 0.6); }

TEST(TextContrast, EveryTextOnTheMenusAndTheirPanelsIsReadable) {
    // A new day: the daily panel opens over the menu first.
    testkit::TestGame game({.localDate = "2026-12-03"});
    game.StepSeconds(1.5);
    ASSERT_NE(game.Find("DailyReward"), nullptr);
    ExpectReadable("daily reward");
    game.Tap("btn_daily_ok");
    game.StepSeconds(0.2);
    // The first game starts by itself; home again from its pause screen.
    game.StepSeconds(2.5);
    game.PressBack();
    WaitForTouch(game);
    ExpectReadable("pause screen");
    game.Tap("btn_home");
    game.StepSeconds(2.5);
    ExpectReadable("main menu");
    game.Tap("btn_modes");
    WaitForTouch(game);
    ExpectReadable("mode panel");
}

TEST(TextContrast, EveryTextOfTheScreensThatLookBackOnGamesIsReadable) {
    testkit::TestGame game({.prefs = {{"DailyRewardDate", "2026-12-25"},
                                      {"DailyResults", "1;streak=2@20261224;20261224=340,20261222=77"}},
                            .localDate = "2026-12-25"});
    game.StepFrames(12);
    std::string error;
    const game::GameRecord record = *game::RecordText::Read(
        "BPR1 CLASSIC 1001 t=474 s=114 m=30 c=2 e=nofit d013-128+23 d154-134+17 d026-130+2 d283-101+18 d047-106+2 "
        "d078-122+22 d130-127+2 d070-133+17 d065-113+20 d202-134+15 d133-124+15 d050-120+1 r+20 d025-100+23 "
        "d007-119+19 s+20 f+3 d020-129+13 d223-123+9 d073-109+23 d024-108+3 d103-118+11 f+7 d052-125+19 "
        "d013-114+23 f+2 d254-104+17 d157-114+10 d045-127+7 d220-103+14 d151-102+9 u+23 d038-102+10 d051-102+7 "
        "d023-105+16 d134-101+12",
        error);
    game::PlaySession::OnGameFinished.Raise(record, false);
    game.Tap("btn_stats");
    WaitForTouch(game);
    ExpectReadable("statistics");
    game.Tap("btn_game_0");
    for (int i = 0; i < 600 && game.Find("Progress"); ++i) game.StepFrames(1);
    WaitForTouch(game);
    ExpectReadable("review");
    game.PressBack();
    WaitForTouch(game);
    game.PressBack();
    WaitForTouch(game);
    game.Tap("btn_modes");
    WaitForTouch(game);
    game.Tap("btn_daily");
    WaitForTouch(game);
    ASSERT_NE(game.Find("Daily"), nullptr);
    ExpectReadable("daily challenge");
}

TEST(TextContrast, EveryTextOfThePlayScreenAndItsOverlaysIsReadableInEveryTheme) {
    testkit::TestGame game;
    game.StepSeconds(2.5);
    game::GamePlay* play = game::GamePlay::Existing();
    ASSERT_NE(play, nullptr);
    const int themes = static_cast<int>(game::GamePlayUI::Instance()->blockImageSprites.size()) /
                       game::BlockShapeSpawner::Instance()->blockTypeCount;
    ASSERT_GE(themes, 2);
    for (int theme = 0; theme < themes; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        ExpectReadable("play screen");
        for (const char* overlay : {"LevelUpBanner", game::RescuePanel::SCREEN_NAME}) {
            GameObject* o = game.FindIncludingInactive(overlay);
            ASSERT_NE(o, nullptr) << overlay;
            o->SetActive(true);
            game.StepSeconds(1.0);
            ExpectReadable(overlay);
            o->SetActive(false);
        }
        game.StepSeconds(0.3);
        game.Tap("btn_theme");
        game.StepFrames(2);
    }
    play->OnUnableToPlaceShape();
    game.StepSeconds(4.0);
    ExpectReadable("game over");
}

// The play screens with more on them: the countdown (TIMED, CHALLENGE with its bombs), the level
// (ADVANCE) and the tutorial's hint line and skip button.
TEST(TextContrast, EveryModesPlayScreenIsReadable) {
    for (const char* button : {"btn_timed", "btn_blast", "btn_advance", "btn_challenge", "btn_tutorial"}) {
        SCOPED_TRACE(button);
        testkit::TestGame game;
        game.StepSeconds(2.5);
        game.PressBack();
        WaitForTouch(game);
        if (std::string(button) != "btn_tutorial") {
            game.Tap("btn_home");
            game.StepSeconds(2.5);
            game.Tap("btn_modes");
            WaitForTouch(game);
        }
        game.Tap(button);
        game.StepSeconds(2.0);
        ASSERT_NE(game::GamePlay::Existing(), nullptr);
        ExpectReadable("play screen");
    }
    game::GameController::gameMode = game::GameMode::CLASSIC;  // as a launch leaves it for the next test
}

// What play says for a moment over the board and the bars: a clear's callout and streak, the
// seconds a clear wins back, why the game ends, the new best's ribbon. Each is brought on as the
// rules bring it (a real drop, the real clock, a real bomb, a real new best), or raised as the
// rules raise it where only the size of a callout differs, and looked at once it is fully shown.
namespace moments {

using game::GameMode;
using modes_test::End;
using modes_test::ModeGame;
using rules_test::kColumn3;
using rules_test::kDomino;
using rules_test::kSingle;

// Row 3 and 4 full but for column 4, and column 4 empty in rows 3 to 5: a column of three at
// (3, 4) completes two rows and a column, nothing more (the middle area lacks (5, 3) and (5, 5)).
void DropThatClearsTwoRowsAndAColumn(ModeGame& m) {
    m.s().FillRow(3, {4});
    m.s().FillRow(4, {4});
    m.s().FillColumn(4, {3, 4, 5});
    m.s().SetShapes({kColumn3, kSingle, kSingle});
    m.s().Drop(0, 3, 4);
}

// Row 8 full but for its last cell, filled by a single.
void DropThatClearsARow(ModeGame& m, int container) {
    m.s().FillRow(8, {8});
    m.s().Drop(container, 8, 8);
}

// A drop's events as the rules raise them, with `lines` rows cleared at once.
void RaiseDropThatClears(int lines) {
    game::PlayEvent filled{}, cleared{};
    filled.kind = game::PlayEvent::Kind::Filled;
    cleared.kind = game::PlayEvent::Kind::Cleared;
    for (int r = 0; r < lines; ++r) cleared.rows.push_back(r);
    game::PlayFeedback::OnPlayed.Raise({filled, cleared});
}

void AfterCallout(ModeGame& m) { m.game().StepSeconds(content::ClearCallout::POP_TIME + 0.05); }
void AfterBanner(ModeGame& m) { m.game().StepSeconds(content::EndBanner::POP_TIME + 0.05); }

void EndWithBanner(ModeGame& m, End end) {
    modes_test::EndTheGame(m, end);
    m.game().StepFrames(2);
    if (end == End::kBomb) m.game().StepSeconds(content::EndBanner::AFTER_BURST_DELAY);
    AfterBanner(m);
}

struct Moment {
    const char* name;
    GameMode mode;
    const char* text;  // the text's object ("Parent/Child" where its name is common), on screen and opaque
    const char* says;
    std::function<void(ModeGame&)> bringOn;
};

const Moment kMoments[] = {
    {"two rows and a column at once", GameMode::CLASSIC, "txtClearCallout", "TRIPLE!",
     [](ModeGame& m) {
         DropThatClearsTwoRowsAndAColumn(m);
         AfterCallout(m);
     }},
    {"two lines at once", GameMode::CLASSIC, "txtClearCallout", "DOUBLE!",
     [](ModeGame& m) {
         RaiseDropThatClears(2);
         AfterCallout(m);
     }},
    {"the largest callout", GameMode::CLASSIC, "txtClearCallout", "AMAZING! x5",
     [](ModeGame& m) {
         RaiseDropThatClears(5);
         AfterCallout(m);
     }},
    {"a second clearing drop in a row", GameMode::CLASSIC, "txtStreakCallout", "STREAK x2",
     [](ModeGame& m) {
         m.s().SetShapes({kSingle, kSingle, kSingle});
         DropThatClearsARow(m, 0);
         m.game().StepSeconds(content::ClearCallout::SHOW_TIME + content::ClearCallout::FADE_TIME + 0.1);
         DropThatClearsARow(m, 1);
         AfterCallout(m);
     }},
    // The seconds rise from the bar's right end: over its fill while the clock is nearly full,
    // over the empty track later on. Fully opaque in the frame of the drop, fading as they rise.
    {"seconds won back on a full clock", GameMode::TIMED, "txtTimeBonus", "+5s",
     [](ModeGame& m) {
         m.s().SetShapes({kSingle, kSingle, kSingle});
         DropThatClearsARow(m, 0);
     }},
    {"seconds won back late", GameMode::TIMED, "txtTimeBonus", "+5s",
     [](ModeGame& m) {
         m.play()->timeSlider->SetTime(20);
         m.game().StepSeconds(1.0);
         m.s().SetShapes({kSingle, kSingle, kSingle});
         DropThatClearsARow(m, 0);
     }},
    {"no move left", GameMode::CLASSIC, "txtEndBanner", "No moves left",
     [](ModeGame& m) { EndWithBanner(m, End::kNoMove); }},
    {"the clock runs out", GameMode::TIMED, "txtEndBanner", "Time's up",
     [](ModeGame& m) { EndWithBanner(m, End::kClock); }},
    {"a bomb goes off", GameMode::BLAST, "txtEndBanner", "A bomb went off",
     [](ModeGame& m) { EndWithBanner(m, End::kBomb); }},
    {"a new best", GameMode::CLASSIC, "NewBestPanel/Title", "NEW BEST!",
     [](ModeGame& m) {
         m.s().SetShapes({kSingle, kSingle, kSingle});
         m.s().Drop(0, 8, 8);
         m.game().StepSeconds(0.5);
         modes_test::EndTheGame(m, End::kNoMove);
         for (int i = 0; i < 600 && !m.game().Find("NewBestPanel"); ++i) m.game().StepFrames(1);
         // Its crown and score grown in, well before the panel gives way to the result.
         m.game().StepSeconds(1.5);
     }},
};

GameObject* Shown(testkit::TestGame& game, const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return game.Find(path);
    GameObject* parent = game.Find(path.substr(0, slash));
    GameObject* child = parent ? parent->FindChild(path.substr(slash + 1)) : nullptr;
    return child && child->activeInHierarchy() ? child : nullptr;
}

int ThemeCount() {
    ModeGame m(GameMode::CLASSIC);
    return static_cast<int>(game::GamePlayUI::Instance()->blockImageSprites.size()) /
           game::BlockShapeSpawner::Instance()->blockTypeCount;
}

TEST(TextContrast, WhatPlaySaysAtEachMomentIsReadableInEveryTheme) {
    const int themes = ThemeCount();
    ASSERT_GE(themes, 2);
    for (const Moment& moment : kMoments) {
        for (int theme = 0; theme < themes; ++theme) {
            SCOPED_TRACE(std::string(moment.name) + ", theme " + std::to_string(theme));
            // Too few coins for a rescue, so that an end goes straight on to its banner.
            ModeGame m(moment.mode, {{"coinBalance", game::Const::RESCUE_COIN - 1},
                                     {game::GamePlayUI::BLOCK_THEME_KEY, theme}});
            moment.bringOn(m);
            GameObject* shown = Shown(m.game(), moment.text);
            ASSERT_NE(shown, nullptr) << moment.text << " is not on screen";
            const auto* text = shown->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), moment.says);
            EXPECT_GE(text->color().a, 0.95f) << "not yet fully shown";
            ExpectReadable(moment.name);
        }
    }
}

}  // namespace moments

}  // namespace
