// A play screen holds only the block theme it shows: a theme change makes the new theme's
// sprites and lets go of the last one's, and coming back to a theme makes it again, alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "board/Block.h"
#include "content/art/Themes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "rules/GamePlay.h"
#include "screens/GamePlayUI.h"
#include "shapes/BlockShapeSpawner.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using content::Themes;

constexpr double kFirstGameStarted = 2.5;
constexpr double kPastTheGate = 0.3;

std::vector<std::weak_ptr<const Sprite>> Watch(const std::vector<SpritePtr>& sprites) {
    return {sprites.begin(), sprites.end()};
}

int Held(const std::vector<SpritePtr>& sprites) {
    int held = 0;
    for (const SpritePtr& s : sprites) held += s != nullptr;
    return held;
}

TEST(ThemeMemory, APlayScreenHoldsOnlyTheThemeItShows) {
    testkit::TestGame game;
    game.StepSeconds(kFirstGameStarted);
    auto* ui = game::GamePlayUI::Instance();
    auto* spawner = game::BlockShapeSpawner::Instance();
    const int n = spawner->blockTypeCount;
    ASSERT_EQ(static_cast<int>(ui->blockImageSprites.size()), Themes::Count() * n) << "every theme keeps its place";
    EXPECT_EQ(Held(ui->blockImageSprites), n);
    EXPECT_EQ(Held(ui->bombImageSprites), 1);

    // Theme 1, then theme 2: theme 1's own sprites go once nothing shows them.
    game.StepSeconds(kPastTheGate);
    game.Tap("btn_theme");
    std::vector<SpritePtr> first = spawner->blockTypeSprites;
    ASSERT_EQ(first[0], ui->blockImageSprites[n]);
    EXPECT_EQ(first[0]->name, Themes::Name(1) + "/block");
    EXPECT_EQ(ui->bombImageSprites[1], spawner->bombSprite);
    EXPECT_EQ(Held(ui->blockImageSprites), n);
    EXPECT_EQ(Held(ui->bombImageSprites), 1);
    const std::vector<std::weak_ptr<const Sprite>> watched = Watch({first[Themes::kBlock], first[Themes::kMark], spawner->bombSprite});
    const std::vector<uint32_t> blockPixels = first[Themes::kBlock]->pixels;
    first.clear();

    game.StepSeconds(kPastTheGate);
    game.Tap("btn_theme");
    EXPECT_EQ(spawner->blockTypeSprites[0]->name, Themes::Name(2) + "/block");
    game.StepFrames(1);
    for (const auto& w : watched) EXPECT_TRUE(w.expired()) << "theme 1 is still held";

    // Made again, it is the same picture.
    const std::vector<SpritePtr> again = Themes::Group(1);
    EXPECT_EQ(again[Themes::kBlock]->pixels, blockPixels);
    EXPECT_EQ(Themes::ColorOf(again[Themes::kBlock]), Themes::BlockColor(1));
    const Color bomb = Themes::ColorOf(Themes::Bomb(1));
    EXPECT_EQ(bomb.r + bomb.g + bomb.b, 3.0f) << "a bomb is no block of a theme: white";
}

}  // namespace
