// The count-up of number labels: the shared step rule, the play screen's score label and the
// cancelling of running count-ups by SetScore.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "tests/game/fixtures/play_screen_scene.h"
#include "score/NumberCountUp.h"

namespace {

using namespace play_scene;

struct Host : Component {};

// The label's text after each of `frames` frames of 0.04 s (one count-up step per frame).
std::vector<std::string> SampleSteps(testkit::TestGame& game, const Text* label, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        game.StepFrames(1, NumberCountUp::STEP_TIME);
        seen.push_back(label->text());
    }
    return seen;
}

struct CountUpCase {
    int from, to;
    std::vector<std::string> steps;  // the ten steps, then the exact value
};

TEST(ScoreCountUp, TenTruncatedFloatStepsThenTheExactValue) {
    const std::vector<CountUpCase> cases{
        {0, 25, {"2", "5", "7", "10", "12", "15", "17", "20", "22", "25"}},
        // 0.7 added ten times in 32-bit floats stays just below 7; the exact 7 replaces the
        // tenth step's 6 in the same frame.
        {0, 7, {"0", "1", "2", "2", "3", "4", "4", "5", "6", "7"}},
        {1000, 1234, {"1023", "1046", "1070", "1093", "1117", "1140", "1163", "1187", "1210", "1234"}},
        {0, 0, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    EXPECT_EQ(NumberCountUp::StepCount(Const::NUMBER_CAHNGE_TIME), 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        testkit::TestGame game({.scene = ""});
        GameObject* go = CreateObject("Counter");
        Host* host = go->AddComponent<Host>();
        Text* label = go->AddComponent<Text>();
        label->SetText("start");
        NumberCountUp countUp;
        host->StartCoroutine(countUp.Run(label, c.from, c.to, Const::NUMBER_CAHNGE_TIME));
        EXPECT_EQ(label->text(), "start");  // nothing before the first step
        EXPECT_EQ(SampleSteps(game, label, 10), c.steps);
        game.StepSeconds(1);
        EXPECT_EQ(label->text(), std::to_string(c.to));
    }
}

TEST(ScoreCountUp, PlayScreenScoreLabelCountsUpEveryFortyMilliseconds) {
    PlayScene scene;
    scene.StartGame();
    ScoreManager* score = scene.score();
    ASSERT_NE(score, nullptr);
    Text* label = score->txtScore.get();
    EXPECT_EQ(label->text(), "0");

    score->AddScore(25, {0, 0, 0}, false);
    EXPECT_EQ(score->Score, 25);
    // Sampled at 0.01 s: each value appears exactly at a multiple of 0.04 s.
    std::vector<std::pair<int, std::string>> changes;
    std::string last = label->text();
    for (int frame = 1; frame <= 60; ++frame) {
        scene.game.StepFrames(1, 0.01);
        if (label->text() != last) {
            last = label->text();
            changes.emplace_back(frame, last);
        }
    }
    const std::vector<std::pair<int, std::string>> expected{
        {4, "2"}, {8, "5"}, {12, "7"}, {16, "10"}, {20, "12"},
        {24, "15"}, {28, "17"}, {32, "20"}, {36, "22"}, {40, "25"}};
    EXPECT_EQ(changes, expected);
}

TEST(ScoreCountUp, SetScoreStopsTheRunningCountUpsOfTheScoreLabel) {
    PlayScene scene({.prefs = {{"BestScore", 500}}});
    scene.StartGame();
    ScoreManager* score = scene.score();
    score->AddScore(30, {0, 0, 0}, false);
    scene.game.StepSeconds(0.1);
    score->AddScore(40, {0, 0, 0}, false);
    scene.game.StepSeconds(0.1);
    score->SetScore(5);  // as the undo does, while two count-ups run
    EXPECT_EQ(score->txtScore->text(), "5");
    scene.game.StepSeconds(1);
    EXPECT_EQ(score->Score, 5);
    EXPECT_EQ(score->txtScore->text(), "5");
    // A later gain counts up from the set score as usual.
    score->AddScore(50, {0, 0, 0}, false);
    scene.game.StepSeconds(1);
    EXPECT_EQ(score->txtScore->text(), "55");
    // SetScore below the best leaves the best alone.
    EXPECT_EQ(score->bestScore, 500);
    EXPECT_EQ(score->txtBestScore->text(), "500");
}

}  // namespace
