// The chosen block theme (the high-contrast one among them) is kept in the preferences: the next
// game and the next launch show it on the board, the waiting shapes and the bombs; a stored value
// that names no theme gives the first theme with one error line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "board/Block.h"
#include "content/art/Themes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "rules/GamePlay.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;
using content::Themes;

// Seconds to run after a launch until the first game is up; the tests read the spawner and the
// board after it.
constexpr double kFirstGameStarted = 2.5;
// Run after a tap, so that the next tap is accepted and the change can be read.
constexpr double kPastTheGate = 0.3;
const char* const kKey = GamePlayUI::BLOCK_THEME_KEY;

using Prefs = std::map<std::string, IPreferenceStore::Value>;

// The theme the play screen shows, -1 when its block sprite is no theme's.
int ShownTheme() {
    // Themes are told apart by sprite identity, not by name: the spawner must hold the very sprite
    // that the theme list holds.
    const SpritePtr block = BlockShapeSpawner::Instance()->blockTypeSprites.at(0);
    for (int t = 0; t < Themes::Count(); ++t)
        if (Themes::Group(t)[Themes::kBlock] == block) return t;
    return -1;
}

// Every filled cell and every waiting shape's squares show the theme's block.
void ExpectEverythingIn(int theme) {
    const SpritePtr block = Themes::Group(theme)[Themes::kBlock];
    EXPECT_EQ(ShownTheme(), theme);
    // Bombs are left out because they have a sprite of their own, which follows the theme
    // separately. With no filled cell this loop checks nothing, so a test about a resumed board
    // first asserts that a cell is filled.
    for (const auto& ref : GamePlay::Instance()->blockGrid)
        if (ref->isFilled && !ref->isBomb) { EXPECT_EQ(ref->blockImage->sprite(), block) << ref->rowID << "," << ref->columnID; }
    // Children without an image or without a sprite are passed over, as they show no block.
    for (ShapeInfo* shape : BlockShapeSpawner::Instance()->OnBoardShapes())
        for (GameObject* square : shape->gameObject()->children())
            if (const auto* image = square->GetComponent<Image>(); image && image->sprite()) {
                EXPECT_EQ(image->sprite(), block);
            }
}

// Searching backwards from position 0 can match only at the start of the line, so this counts
// lines that begin with the text; each match adds 1.
int ErrorLines(const testkit::TestGame& game) {
    int n = 0;
    for (const std::string& line : game.logLines()) n += line.rfind("E: Stored block theme", 0) == 0;
    return n;
}

TEST(ThemeKept, TheHighContrastThemeChosenOnceIsShownAtTheNextLaunch) {
    // Declared outside the block so that it outlives the first game, which is destroyed at the
    // closing brace before the second launch is built.
    Prefs kept;
    {
        testkit::TestGame game;
        game.StepSeconds(kFirstGameStarted);
        ASSERT_EQ(ShownTheme(), 0);
        EXPECT_FALSE(game.prefs().HasKey(kKey)) << "nothing stored until the player chooses";
        // The game starts at theme 0 and each press goes one theme on, so as many presses as the
        // theme's index end on it.
        for (int press = 1; press <= Themes::kHighContrast; ++press) {
            game.Tap("btn_theme");
            game.StepSeconds(kPastTheGate);
        }
        ASSERT_EQ(ShownTheme(), Themes::kHighContrast);
        EXPECT_EQ(game.prefs().GetInt(kKey, -1), Themes::kHighContrast);
        // Gives the saved game a filled cell, which shows after the relaunch both that the game
        // was resumed and in which theme it is drawn. The save must come before the snapshot, or
        // the record would not be in it.
        GamePlay::Instance()->blockGrid.at(60)->SetBlockImage(7, 0);
        GameProgressManager::Instance()->SaveGame();
        kept = game.prefs().Snapshot();
    }
    testkit::TestGame relaunched({.prefs = kept});
    relaunched.StepSeconds(kFirstGameStarted);
    ASSERT_NE(GamePlay::Existing(), nullptr);
    ASSERT_TRUE(GamePlay::Instance()->blockGrid.at(60)->isFilled) << "the saved game was resumed";
    ExpectEverythingIn(Themes::kHighContrast);
    EXPECT_EQ(GamePlayUI::Instance()->themeIndex(), Themes::kHighContrast);
    EXPECT_EQ(ErrorLines(relaunched), 0);

    // The next press goes on from the kept theme.
    relaunched.Tap("btn_theme");
    relaunched.StepSeconds(kPastTheGate);
    // The remainder covers a high-contrast theme that is last in the list, where the next press
    // goes back to theme 0.
    EXPECT_EQ(ShownTheme(), (Themes::kHighContrast + 1) % Themes::Count());
}

// Starts one game per theme with its index already stored, so the theme comes from the store and
// not from presses.
TEST(ThemeKept, EveryStoredThemeIsShownByTheFirstGameAndTheBombsFollowIt) {
    for (int theme = 0; theme < Themes::Count(); ++theme) {
        SCOPED_TRACE(theme);
        testkit::TestGame game({.prefs = {{kKey, theme}}});
        game.StepSeconds(kFirstGameStarted);
        ASSERT_NE(GamePlay::Existing(), nullptr);
        ExpectEverythingIn(theme);
        // The bomb list runs parallel to the themes: the same index picks the bomb sprite.
        EXPECT_EQ(BlockShapeSpawner::Instance()->bombSprite, Themes::Bombs().at(theme));
        EXPECT_EQ(BlockShapeSpawner::Instance()->blockTypeSprites, Themes::Group(theme));
        EXPECT_EQ(ErrorLines(game), 0);
    }
}

TEST(ThemeKept, AStoredValueThatNamesNoThemeGivesTheFirstWithOneErrorLine) {
    // Count() is the smallest index past the end and -1 the nearest below the start; the two
    // extremes of int follow. The lowest is written as a subtraction because 2147483648 does not
    // fit an int. The text has the wrong type altogether.
    const struct {
        const char* name;
        IPreferenceStore::Value stored;
    } cases[] = {
        {"past the last theme", Themes::Count()},
        {"negative", -1},
        {"far out", 2147483647},
        {"the lowest whole number", -2147483647 - 1},
        {"a text", std::string("Contrast")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs kept;
        {
            // The coin balance is stored beside the bad value to show that rejecting one entry
            // leaves the others alone.
            testkit::TestGame game({.prefs = {{kKey, c.stored}, {"coinBalance", 80}}});
            game.StepSeconds(kFirstGameStarted);
            ASSERT_NE(GamePlay::Existing(), nullptr);
            ExpectEverythingIn(0);
            EXPECT_EQ(GamePlayUI::Instance()->themeIndex(), 0);
            EXPECT_EQ(ErrorLines(game), 1);
            for (const std::string& line : game.logLines())
                if (line.rfind("E: Stored block theme", 0) == 0) {
                    // The line must quote the rejected value: a number as plain digits, such as
                    // -1, and a text in quotation marks, such as "Contrast".
                    EXPECT_NE(line.find(std::holds_alternative<int>(c.stored)
                                            ? std::to_string(std::get<int>(c.stored))
                                            : "\"" + std::get<std::string>(c.stored) + "\""),
                              std::string::npos)
                        << line;
                }
            EXPECT_EQ(game.prefs().GetInt("coinBalance"), 80) << "nothing else is lost";
            // The next game of this run says nothing more.
            game.Tap("btn_pause");
            game.StepSeconds(kPastTheGate);
            // Restarting from the pause screen begins a second game in the same run; the count
            // must stay at 1, not go to 2.
            game.Tap("btn_restart");
            game.StepSeconds(1.5);
            ASSERT_NE(GamePlay::Existing(), nullptr);
            ExpectEverythingIn(0);
            EXPECT_EQ(ErrorLines(game), 1);
            // Taken after both games, so the next launch starts from whatever the run left in the
            // store. That it logs no error shows the bad value is not reported again.
            kept = game.prefs().Snapshot();
        }
        // Nor does the next launch.
        testkit::TestGame relaunched({.prefs = kept});
        relaunched.StepSeconds(kFirstGameStarted);
        ExpectEverythingIn(0);
        EXPECT_EQ(ErrorLines(relaunched), 0);
    }
}

}  // namespace
