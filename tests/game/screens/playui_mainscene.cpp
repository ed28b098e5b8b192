// The button bar on the game's own scene: the theme button runs through every theme of the
// content, and the refresh button pays for new shapes.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Sprite.h"
#include "content/art/Themes.h"
#include "rules/GamePlay.h"
#include "score/CurrencyManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

constexpr double kFirstGameStarted = 2.5;

TEST(PlayUiMainScene, ThemeButtonShowsEveryThemeThenStartsOver) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->blockTypeSprites[0], content::Themes::Group(0)[0]);
    const int themes = content::Themes::Count();
    ASSERT_GE(themes, 2);
    // Presses 1 .. themes-1 show those themes, the next shows theme 0 again, and so on.
    for (int press = 1; press <= 2 * themes + 1; ++press) {
        SCOPED_TRACE(press);
        game.Tap("btn_theme");
        game.StepSeconds(0.3);
        EXPECT_EQ(spawner->blockTypeSprites[0], content::Themes::Group(press % themes)[0]);
    }
}

TEST(PlayUiMainScene, RefreshPaysFiftyCoinsForNewShapes) {
    testkit::TestGame game({.prefs = {{"coinBalance", 120}}});
    game.StepSeconds(kFirstGameStarted);
    ASSERT_NE(BlockShapeSpawner::Existing(), nullptr);
    game.Tap("btn_refresh");
    game.StepSeconds(0.5);
    EXPECT_EQ(CurrencyManager::Instance()->GetCoinBalance(), 70);
    EXPECT_EQ(game.prefs().GetInt("coinBalance"), 70);
    bool hasRefreshShape = false;
    for (const auto& container : BlockShapeSpawner::Instance()->ShapeContainers)
        if (const ShapeInfo* shape = BlockShapeSpawner::ShapeIn(container.get()))
            hasRefreshShape |= shape->ShapeID == Const::REFRESH_SHAPE_ID;
    EXPECT_TRUE(hasRefreshShape);
}

}  // namespace
