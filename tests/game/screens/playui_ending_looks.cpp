// Once a game is ending nothing on the play screen can be used, and everything looks so: the
// waiting shapes are dimmed whether they fit or not, and so are the bar's buttons, whichever way
// the game ends (no move left, a bomb, the clock).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "tests/game/fixtures/modes_fixture.h"
#include "rules/Timer.h"

namespace modes_test {
namespace {

using game::GamePlayUI;

float AlphaOf(ModeGame& m, const std::string& name) {
    GameObject* go = m.game().Find(name);
    return go ? go->GetComponent<Image>()->color().a : -1;
}

// The alpha of each square of the shape in a container.
std::vector<float> ShapeAlphas(ModeGame& m, int container) {
    std::vector<float> alphas;
    if (ShapeInfo* shape = m.s().ShapeIn(container))
        for (GameObject* child : shape->gameObject()->children())
            if (Image* image = child->GetComponent<Image>()) alphas.push_back(image->color().a);
    return alphas;
}

TEST(EndingLooks, TheShapesAndTheButtonsLookUnusableFromTheStartOfTheEnd) {
    const struct Case {
        const char* name;
        GameMode mode;
        End end;
    } cases[] = {
        {"no move left", GameMode::CLASSIC, End::kNoMove},
        {"a bomb goes off", GameMode::BLAST, End::kBomb},
        {"the clock runs out", GameMode::TIMED, End::kClock},
    };
    const char* const buttons[] = {"btn_pause", "btn_tip", "btn_theme", "btn_refresh", "btn_undo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rich enough that the paid buttons are lit, and without the rescue offer's coins.
        ModeGame m(c.mode, {{"coinBalance", game::Const::RESCUE_COIN - 1}});
        m.s().SetShapes({kSingle, kSingle, kSingle});
        m.s().Drop(0, 8, 8);
        m.game().StepSeconds(0.3);
        for (const char* button : buttons) EXPECT_FLOAT_EQ(AlphaOf(m, button), 1.0f) << button << " before the end";

        EndTheGame(m, c.end);
        ASSERT_TRUE(m.play()->isRescueOnScreen);
        m.game().StepFrames(2);
        for (int container = 0; container < 3; ++container)
            for (float alpha : ShapeAlphas(m, container))
                EXPECT_FLOAT_EQ(alpha, GamePlay::UNPLACEABLE_SHAPE_ALPHA) << "container " << container;
        EXPECT_FALSE(ShapeAlphas(m, 0).empty()) << "a shape is left waiting";
        for (const char* button : buttons)
            EXPECT_FLOAT_EQ(AlphaOf(m, button), GamePlayUI::UNAVAILABLE_BUTTON_ALPHA) << button;

        // And so it stays up to the game-over screen.
        m.game().StepSeconds(GamePlayUI::END_GREY_DELAY + GamePlayUI::END_GAMEOVER_DELAY + 0.1);
        ASSERT_TRUE(m.GameOverShown());
        EXPECT_FLOAT_EQ(ShapeAlphas(m, 0).front(), GamePlay::UNPLACEABLE_SHAPE_ALPHA);
        EXPECT_FLOAT_EQ(AlphaOf(m, "btn_pause"), GamePlayUI::UNAVAILABLE_BUTTON_ALPHA);
    }
}

}  // namespace
}  // namespace modes_test
