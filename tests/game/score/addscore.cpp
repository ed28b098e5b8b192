// Adding points: the score and best-score labels, the tutorial, and the popup of the points won.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "tests/game/fixtures/play_screen_scene.h"

namespace {

using namespace play_scene;

struct AddCase {
    std::string name;
    std::optional<int> storedBest;
    GameMode mode;
    std::vector<int> points;  // AddScore calls, 0.2 s apart
    bool doAnimate;
    int score, best;
    bool bestLabelCounted;  // the best label showed a value between its old and new value
    bool popupShown;
};

TEST(ScoreAddScore, TableOfGains) {
    const std::vector<AddCase> cases{
        {"zero points change nothing, not even the popup", 40, GameMode::CLASSIC, {0}, true, 0, 40, false, false},
        {"first points with no stored best raise both", std::nullopt, GameMode::CLASSIC, {30}, false, 30, 30, true, false},
        {"points reaching the best exactly leave the best label", 30, GameMode::CLASSIC, {30}, false, 30, 30, false, false},
        {"points below the best", 100, GameMode::CLASSIC, {30}, true, 30, 100, false, true},
        {"two drops 0.2 s apart end on the sum", std::nullopt, GameMode::CLASSIC, {20, 30}, false, 50, 50, true, false},
        {"tutorial keeps no score and shows no popup of points", 5, GameMode::TUTORIAL, {30}, true, 0, 5, false, false},
        {"tutorial without animation does nothing", 5, GameMode::TUTORIAL, {30}, false, 0, 5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Options options;
        if (c.storedBest) options.prefs["BestScore"] = *c.storedBest;
        PlayScene scene(options);
        scene.StartGame();
        ScoreManager* score = scene.score();
        const std::string bestBefore = score->txtBestScore->text();
        EXPECT_EQ(bestBefore, std::to_string(c.storedBest.value_or(0)));

        ModeScope mode(c.mode);
        bool bestLabelCounted = false;
        bool popupShown = false;
        const Vector3 at{1.5f, -2.0f, 0};
        for (size_t i = 0; i < c.points.size(); ++i) {
            score->AddScore(c.points[i], at, c.doAnimate);
            for (int f = 0; f < 12; ++f) {
                scene.game.StepFrames(1);
                const std::string shown = score->txtBestScore->text();
                if (shown != bestBefore && shown != std::to_string(c.best)) bestLabelCounted = true;
                popupShown |= score->scoreActionObj->activeSelf();
            }
        }
        for (int f = 0; f < 120; ++f) {
            scene.game.StepFrames(1);
            const std::string shown = score->txtBestScore->text();
            if (shown != bestBefore && shown != std::to_string(c.best)) bestLabelCounted = true;
            popupShown |= score->scoreActionObj->activeSelf();
        }
        EXPECT_EQ(score->Score, c.score);
        EXPECT_EQ(score->bestScore, c.best);
        EXPECT_EQ(score->txtScore->text(), std::to_string(c.score));
        EXPECT_EQ(score->txtBestScore->text(), std::to_string(c.best));
        EXPECT_EQ(bestLabelCounted, c.bestLabelCounted);
        EXPECT_EQ(popupShown, c.popupShown);
        // During play the best score is shown only; the store keeps the old one.
        EXPECT_EQ(scene.game.prefs().GetInt("BestScore", -1), c.storedBest.value_or(-1));
        EXPECT_EQ(score->GetLevel(), 1);
        EXPECT_EQ(score->exp, 0);
    }
}

TEST(ScoreAddScore, PopupReadsPlusThirtyAtTheDropAndGoesAtOnePointFive) {
    PlayScene scene;
    scene.StartGame();
    ScoreManager* score = scene.score();
    GameObject* popup = score->scoreActionObj.get();
    const Vector3 at{1.5f, -2.0f, 0};
    score->AddScore(30, at, true);

    // With the drop, not after it.
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(score->scoreActionTxt->text(), "+30");
    EXPECT_NEAR(popup->worldPosition().x, at.x, 1e-4);
    EXPECT_NEAR(popup->worldPosition().y, at.y, 1e-4);
    EXPECT_FLOAT_EQ(score->scoreActionTxt->alpha(), 1.0f);

    scene.game.StepSeconds(1.02);  // grown, fading starts
    EXPECT_NEAR(popup->localScale().x, 1.0f, 0.05f);
    EXPECT_TRUE(popup->activeSelf());
    scene.game.StepSeconds(0.4);  // 1.42 s
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_LT(score->scoreActionTxt->alpha(), 0.5f);
    scene.game.StepSeconds(0.12);  // 1.54 s
    EXPECT_FALSE(popup->activeSelf());
}

// The popup grows in steps of its way (a size kept for some frames is drawn from copies at that
// size): every frame's scale lies on a step, the steps are few, and it still overshoots and
// settles at its full size.
TEST(ScoreAddScore, PopupGrowsInFewStepsAlongItsElasticWay) {
    PlayScene scene;
    scene.StartGame();
    ScoreManager* score = scene.score();
    GameObject* popup = score->scoreActionObj.get();
    score->AddScore(30, Vector3::zero(), true);
    const Vector3 start = ScoreManager::POPUP_START_SCALE;
    std::set<long> steps;
    bool overshot = false;
    const int frames = static_cast<int>(ScoreManager::POPUP_GROW_TIME * 60);
    for (int f = 1; f <= frames; ++f) {
        scene.game.StepFrames(1);
        const Vector3 scale = popup->localScale();
        const float way = (scale.x - start.x) / (1 - start.x);
        const float step = way / ScoreManager::POPUP_SCALE_STEP;
        EXPECT_NEAR(step, std::round(step), 1e-3) << "frame " << f;
        EXPECT_NEAR((scale.y - start.y) / (1 - start.y), way, 1e-3) << "both sides on the same step, frame " << f;
        steps.insert(std::lround(step));
        overshot |= scale.x > 1;
    }
    EXPECT_LT(steps.size(), static_cast<size_t>(frames / 2));
    EXPECT_TRUE(overshot);
    EXPECT_NEAR(popup->localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(popup->localScale().y, 1.0f, 1e-4);
}

TEST(ScoreAddScore, NewPopupIsNotHiddenByTheEarlierPopupsFades) {
    PlayScene scene;
    scene.StartGame();
    ScoreManager* score = scene.score();
    GameObject* popup = score->scoreActionObj.get();
    score->AddScore(10, {0, 0, 0}, true);
    scene.game.StepSeconds(1.0);
    score->AddScore(20, {1, 1, 0}, true);  // shows at 1.0 s, while the first would fade 1.0..1.5
    scene.game.StepSeconds(0.35);
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_EQ(score->scoreActionTxt->text(), "+20");

    // Past the end of the first popup's fade: the second is still fully shown.
    scene.game.StepSeconds(0.6);  // 1.95 s
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FLOAT_EQ(score->scoreActionTxt->alpha(), 1.0f);
    std::vector<Graphic*> graphics;
    popup->GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics) EXPECT_FLOAT_EQ(g->alpha(), 1.0f);

    // It fades on its own time and goes at 1.0 + 1.5 s.
    scene.game.StepSeconds(0.5);  // 2.45 s
    EXPECT_TRUE(popup->activeSelf());
    scene.game.StepSeconds(0.1);  // 2.55 s
    EXPECT_FALSE(popup->activeSelf());
}

TEST(ScoreAddScore, EachPopupShowsWithItsDropAndTheNewOneTakesOver) {
    PlayScene scene;
    scene.StartGame();
    ScoreManager* score = scene.score();
    std::vector<std::string> shown;
    const auto note = [&] {
        if (score->scoreActionObj->activeSelf() && (shown.empty() || shown.back() != score->scoreActionTxt->text()))
            shown.push_back(score->scoreActionTxt->text());
    };
    score->AddScore(10, {0, 0, 0}, true);
    note();
    scene.game.StepSeconds(0.1);
    score->AddScore(20, {0, 0, 0}, true);
    note();
    for (int f = 0; f < 120; ++f) {
        scene.game.StepFrames(1);
        note();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+10", "+20"}));
    EXPECT_EQ(score->Score, 30);
}

}  // namespace
