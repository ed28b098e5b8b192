// What the player sees of the board and the end screen: the checkerboard of the areas and its
// grid lines, the score popup's contrast, greyed blocks, the store and share buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Themes.h"
#include "board/Block.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "rules/GamePlay.h"
#include "score/CurrencyManager.h"
#include "score/ScoreManager.h"
#include "screens/GameOver.h"
#include "screens/GamePlayUI.h"
#include "screens/Toast.h"
#include "shapes/BlockShapeSpawner.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using game::GamePlay;

constexpr double kFirstGameStarted = 2.5;
constexpr double kPastTheTouchLock = 0.3;

Color PixelAt(const Sprite& s, int x, int y) {
    const uint32_t p = s.pixels.at(static_cast<size_t>(y) * s.width + x);
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
}
Color Centre(const SpritePtr& s) { return PixelAt(*s, s->width / 2, s->height / 2); }

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(Color c) {
    auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Image* TileImage(testkit::TestGame& game, int row, int column) {
    GameObject* tile = game.Find("Tile-" + std::to_string(row) + "-" + std::to_string(column));
    return tile ? tile->GetComponent<Image>() : nullptr;
}

int ThemeCount() {
    return static_cast<int>(game::GamePlayUI::Instance()->blockImageSprites.size()) /
           game::BlockShapeSpawner::Instance()->blockTypeCount;
}

// Runs `check` once in each block theme, switching with the play screen's theme button.
template <class F>
void InEveryTheme(testkit::TestGame& game, F check) {
    const int themes = ThemeCount();
    ASSERT_GE(themes, 2);
    for (int theme = 0; theme < themes; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        check(theme);
        game.StepSeconds(kPastTheTouchLock);
        game.Tap("btn_theme");
    }
}

TEST(LookBoard, AreasAlternateTwoDistinctTonesInEveryTheme) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    InEveryTheme(game, [&](int) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                Image* tile = TileImage(game, r, c);
                ASSERT_NE(tile, nullptr) << r << "," << c;
                // Same tone as the area's first cell; the other tone from the area beside it.
                const int areaRow = r / 3 * 3, areaColumn = c / 3 * 3;
                EXPECT_EQ(tile->sprite(), TileImage(game, areaRow, areaColumn)->sprite()) << r << "," << c;
                const int besideColumn = areaColumn == 3 ? 0 : 3;  // the middle area borders the others
                EXPECT_GE(Contrast(Centre(tile->sprite()), Centre(TileImage(game, r, besideColumn)->sprite())), 1.15f)
                    << r << "," << c;
                // A cleared cell fades its own image in over the tile: it must be the same tile.
                EXPECT_EQ(GamePlay::Instance()->GetBlockAt(r, c)->GetComponent<Image>()->sprite(), tile->sprite())
                    << r << "," << c;
            }
    });
}

// On the smallest phone screen the line between two cells (the gap and both tiles' rims) is
// still at least one and a half pixels wide and darker than the tiles.
TEST(LookBoard, GridLinesShowAt360By640) {
    testkit::TestGame game({.screenWidth = 360, .screenHeight = 640});
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    const float pixelsPerUnit = 360.0f / Canvas::main()->canvasSize().x;
    auto canvasX = [&](GameObject* go, float side) {
        const GameObject* canvas = Canvas::main()->gameObject();
        const float unit = canvas->worldScale().x;
        return (go->worldPosition().x - canvas->worldPosition().x) / unit +
               side * go->rectSize().x * go->worldScale().x / unit / 2;
    };
    for (int c = 0; c < 8; ++c) {
        Image* left = TileImage(game, 4, c);
        Image* right = TileImage(game, 4, c + 1);
        const float gapPixels = (canvasX(right->gameObject(), -1) - canvasX(left->gameObject(), 1)) * pixelsPerUnit;
        const Sprite& s = *left->sprite();
        const Color face = Centre(left->sprite());
        int rim = 0;  // sprite pixels from the right edge inwards that are darker than the face
        while (rim < s.width / 2 && Luminance(PixelAt(s, s.width - 1 - rim, s.height / 2)) < Luminance(face) * 0.97f) ++rim;
        const float tilePixels = (canvasX(left->gameObject(), 1) - canvasX(left->gameObject(), -1)) * pixelsPerUnit;
        const float rimPixels = rim * tilePixels / s.width;
        EXPECT_GE(gapPixels + 2 * rimPixels, 1.5f) << "between columns " << c << " and " << c + 1;
    }
}

TEST(LookBoard, ScorePopupKeepsItsContrastOnEveryTheme) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    Text* popup = game::ScoreManager::Instance()->scoreActionTxt.get();
    ASSERT_NE(popup, nullptr);
    InEveryTheme(game, [&](int) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                EXPECT_GE(Contrast(popup->color(), Centre(TileImage(game, r, c)->sprite())), 4.5f) << r << "," << c;
        // The outline sets the text apart where it passes over blocks or the backdrop.
        EXPECT_GT(popup->outlineWidth(), 0.0f);
        EXPECT_GE(Contrast(popup->color(), popup->outlineColor()), 4.5f);
    });
}

TEST(LookBoard, GreyedBlocksStayLightBlocksInEveryTheme) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    // The play screen holds only the theme it shows: the others' groups are made as a change makes them.
    auto group = [](int theme) { return content::Themes::Group(theme); };
    const Color white = Centre(TileImage(game, 0, 0)->sprite()), shaded = Centre(TileImage(game, 0, 3)->sprite());
    for (int theme = 0; theme < ThemeCount(); ++theme) {
        const Color face = Centre(group(theme)[GamePlay::GREY_SPRITE]);
        const float k = GamePlay::GREY_LEVEL;
        const Color greyed{face.r * k, face.g * k, face.b * k, 1};
        EXPECT_GE(Luminance(greyed), 0.3f) << "theme " << theme << ": a light grey, not a hole";
        EXPECT_NEAR(greyed.r, greyed.b, 0.02f) << "theme " << theme << ": neutral";
        EXPECT_GE(Contrast(greyed, white), 1.3f) << "theme " << theme;
        EXPECT_GE(Contrast(greyed, shaded), 1.3f) << "theme " << theme;
    }
}

// The coin pill keeps coin and number one centred group, however many digits the balance has.
TEST(LookBoard, CoinPillStaysCentredAsTheBalanceGrows) {
    testkit::TestGame game({.prefs = {{"coinBalance", 0}}});
    game.StepSeconds(kFirstGameStarted);
    GameObject* coin = game.Find("Coins")->FindChild("Coin");
    Text* number = game.Find("txtCoins")->GetComponent<Text>();
    float lastCoinX = coin->localPosition().x;
    for (int add : {50, 900, 99000}) {  // 50, 950, 99950: one more digit or two each time
        game::CurrencyManager::Instance()->AddCoinBalance(add);
        game.StepSeconds(game::Const::NUMBER_CAHNGE_TIME + 0.1);  // the label counts up to the balance
        SCOPED_TRACE(number->text());
        const float digits = static_cast<float>(number->text().size());
        const float left = coin->localPosition().x - coin->rectSize().x / 2;
        const float numberHalf = digits * 0.7f * number->fontSize() / 2;  // bold digits are 0.7 em wide
        const float right = number->gameObject()->localPosition().x + numberHalf;
        EXPECT_NEAR(left, -right, 1.0f);
        EXPECT_LT(coin->localPosition().x, lastCoinX) << "a longer number moves the coin left";
        EXPECT_GT(number->gameObject()->localPosition().x - numberHalf, coin->localPosition().x + coin->rectSize().x / 2)
            << "a gap between coin and number";
        lastCoinX = coin->localPosition().x;
    }
}

// Ends the running game and waits for the game-over screen.
void EndTheGame(testkit::TestGame& game) {
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    game::ScoreManager::Instance()->AddScore(70, {0, 0, 0}, true);
    game.StepSeconds(0.5);
    GamePlay::Instance()->OnUnableToPlaceShape();
    game.StepSeconds(2.5);
    ASSERT_NE(game.Find("GameOver"), nullptr);
    game.StepSeconds(3.5);  // past the count-up and the touch lock
}

TEST(LookGameOver, StoreButtonOnlyWhereThePlatformOpensStoreLinks) {
    for (bool storeLinks : {true, false}) {
        SCOPED_TRACE(storeLinks ? "store" : "no store");
        testkit::TestGame game({.storeLinks = storeLinks});
        EndTheGame(game);
        GameObject* home = game.Find("btn_home");
        GameObject* share = game.Find("btn_share");
        ASSERT_NE(home, nullptr);
        ASSERT_NE(share, nullptr);
        GameObject* market = game.Find("btn_market");
        EXPECT_EQ(market != nullptr, storeLinks);
        // The row stays centred on the window.
        const float last = (market ? market : share)->localPosition().x;
        EXPECT_FLOAT_EQ(home->localPosition().x, -last);
        if (market) {
            game.Tap("btn_market");
            EXPECT_EQ(game.urlsOpened(), std::vector<std::string>{game::GameOver::StoreLink()});
        }
    }
}

TEST(LookGameOver, ShareCopiesTheScoreAndSaysSoUntilTheToastFades) {
    testkit::TestGame game;
    EndTheGame(game);
    GameObject* toast = game.FindIncludingInactive("Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->activeSelf());

    game.Tap("btn_share");
    game.StepFrames(1);
    EXPECT_EQ(game.platform().clipboard, game::GameOver::ShareText(70));
    EXPECT_NE(game.platform().clipboard.find("70"), std::string::npos);
    ASSERT_TRUE(toast->activeInHierarchy());
    EXPECT_EQ(toast->GetComponent<game::Toast>()->txtMessage->text(), game::GameOver::SHARE_COPIED_MESSAGE);

    game.StepSeconds(game::Toast::SHOW_TIME + game::Toast::FADE_TIME + 0.1);
    EXPECT_FALSE(toast->activeSelf());
}

TEST(LookGameOver, ShareWithoutAClipboardShowsNoToast) {
    testkit::TestGame game;
    game.platform().clipboardWorks = false;
    EndTheGame(game);
    game.Tap("btn_share");
    game.StepFrames(1);
    EXPECT_TRUE(game.platform().clipboard.empty());
    EXPECT_FALSE(game.FindIncludingInactive("Toast")->activeSelf());
}

}  // namespace
