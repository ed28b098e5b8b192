// Random input thrown at the real main scene: presses, drags and releases of several pointers at
// random places, drags of waiting shapes onto the board, taps on whatever button is active, the
// back key held for a while, long frames, and trips to the background. After every step the
// game's own rules must hold. `make test` runs a few short seeds; `make soak` runs many long ones
// (BP_SOAK_SEEDS and BP_SOAK_STEPS set the size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/GameBoardGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "frame/GameController.h"
#include "frame/InputManager.h"
#include "rules/GamePlay.h"
#include "rules/Timer.h"
#include "save/GameProgressManager.h"
#include "score/ScoreManager.h"
#include "screens/GamePlayUI.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeInfo.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;
using namespace game;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The managers that belong to one play screen and may never sit on a stray object.
template <class T>
bool Carries(GameObject* go) {
    return go->GetComponent<T>() != nullptr;
}
bool CarriesPlayScreenManager(GameObject* go) {
    return Carries<GamePlay>(go) || Carries<GameBoardGenerator>(go) || Carries<BlockShapeSpawner>(go) ||
           Carries<ScoreManager>(go) || Carries<GamePlayUI>(go) || Carries<GameProgressManager>(go);
}

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng_(seed), game_(Options(seed)) {}

    // Runs `steps` random steps; returns a description of the first broken rule, or "".
    std::string Run(int steps) {
        for (int step = 0; step < steps; ++step) {
            const std::string what = OneStep();
            recent_.push_back(what);
            if (recent_.size() > 12) recent_.erase(recent_.begin());
            const std::string broken = CheckRules();
            if (!broken.empty()) {
                std::ostringstream out;
                out << "step " << step << ": " << broken << "; the last steps:";
                for (const std::string& r : recent_) out << "\n  " << r;
                return out.str();
            }
        }
        return "";
    }

    int dropsMade() const { return drops_; }
    int gamesStarted() const { return games_; }

private:
    static testkit::Options Options(uint32_t seed) {
        testkit::Options o;
        o.seed = seed;
        return o;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    Vector2 RandomCanvasPoint() {
        const Vector2 size = Canvas::main()->canvasSize();
        return {Uniform(-size.x / 2, size.x / 2), Uniform(-size.y / 2, size.y / 2)};
    }
    Vector2 CanvasOf(Vector3 world) const {
        return Canvas::main()->ScreenToCanvas(Camera::main()->WorldToScreenPoint(world));
    }
    int RandomPointer() { return Pick(4) - 1; }  // the mouse (-1) and touches 0 to 2

    std::string OneStep() {
        switch (Pick(12)) {
            case 0: case 1: {
                const int p = RandomPointer();
                game_.PointerDown(p, RandomCanvasPoint());
                return "press " + std::to_string(p);
            }
            case 2: {
                const int p = RandomPointer();
                game_.PointerMove(p, RandomCanvasPoint());
                return "move " + std::to_string(p);
            }
            case 3: {
                const int p = RandomPointer();
                game_.PointerUp(p, RandomCanvasPoint());
                return "release " + std::to_string(p);
            }
            case 4: case 5: case 6:
                return DragShapeOntoBoard();
            case 7: case 8:
                return TapRandomButton();
            case 9: {
                game_.HoldBack();
                const int frames = Pick(40);
                game_.StepFrames(frames);
                game_.ReleaseBack();
                return "back key held " + std::to_string(frames) + " frames";
            }
            case 10: {
                const double dt = Uniform(0.0f, 4.0f);
                game_.StepFrames(1, dt);
                return "long frame";
            }
            default: {
                game_.engine().ApplicationPause(true);
                game_.StepFrames(Pick(3));
                game_.engine().ApplicationPause(false);
                game_.StepFrames(1);
                return "background and back";
            }
        }
    }

    std::string DragShapeOntoBoard() {
        BlockShapeSpawner* spawner = BlockShapeSpawner::Existing();
        if (!spawner) {
            game_.StepSeconds(0.2);
            return "wait (no play screen)";
        }
        std::vector<ShapeInfo*> shapes;
        for (const auto& c : spawner->ShapeContainers)
            if (ShapeInfo* s = BlockShapeSpawner::ShapeIn(c.get())) shapes.push_back(s);
        if (shapes.empty()) {
            game_.StepFrames(5);
            return "wait (no shape)";
        }
        const int moveBefore = GamePlay::Existing() ? GamePlay::Existing()->MoveCount : 0;
        const Ref<GamePlay> play = GamePlay::Existing();
        const Ref<ShapeInfo> shape = shapes[Pick(static_cast<int>(shapes.size()))];
        const Vector2 from = game_.CanvasPositionOf(*shape->gameObject());
        const int p = RandomPointer();
        // The press steps a frame, which may end the game (a countdown runs out) and take the shape.
        game_.PointerDown(p, from);
        // Aim the shape's first block at a random cell, as a player aims; now and then anywhere.
        Vector2 to = RandomCanvasPoint();
        GameObject* first = shape ? shape->firstBlock.block.get() : nullptr;
        if (play && first && play->currentShape.get() == shape.get() && Pick(4) != 0) {
            const Vector3 cell = play->blockGrid[Pick(static_cast<int>(play->blockGrid.size()))]->gameObject()->worldPosition();
            const Vector3 offset = first->worldPosition() - shape->gameObject()->worldPosition();
            const Vector3 finger = cell - offset - Vector3{0, GamePlay::SHAPE_LIFT_HEIGHT, 0};
            to = CanvasOf(finger);
        }
        const int moves = 1 + Pick(6);
        for (int i = 1; i <= moves; ++i) game_.PointerMove(p, from + (to - from) * (static_cast<float>(i) / moves));
        if (Pick(8) != 0) game_.PointerUp(p, to);
        if (play && play->MoveCount > moveBefore) ++drops_;
        return "drag a shape with pointer " + std::to_string(p);
    }

    std::string TapRandomButton() {
        std::vector<Ref<GameObject>> buttons;
        detail::ForEachActiveComponent([&](Component& c) {
            if (dynamic_cast<Button*>(&c) && c.enabled()) buttons.emplace_back(c.gameObject());
            return true;
        });
        if (buttons.empty()) {
            game_.StepFrames(1);
            return "no button";
        }
        GameObject* target = buttons[Pick(static_cast<int>(buttons.size()))].get();
        const std::string name = target->name();
        const int times = 1 + Pick(2);  // restart twice in a row, and the like
        const Vector2 at = game_.CanvasPositionOf(*target);
        for (int i = 0; i < times; ++i) {
            game_.PointerDown(-1, at);
            game_.PointerUp(-1, at);
        }
        game_.StepFrames(Pick(30));
        return "tap " + name + " x" + std::to_string(times);
    }

    std::string CheckRules() {
        Scene* scene = SceneManager::activeScene();
        int playScreens = 0;
        for (GameObject* root : scene->roots())
            if (root->name() == "Controller" && CarriesPlayScreenManager(root))
                return "a stray \"Controller\" object carries a play-screen manager";
        StackManager* stack = StackManager::Existing();
        if (!stack) return "no screen stack";
        // A screen of the screen layer is shown, or the fade covers a screen change.
        bool screenShown = stack->loadingImage && stack->loadingImage->gameObject()->activeInHierarchy();
        if (GameObject* layer = stack->mainMenu ? stack->mainMenu->parent() : nullptr)
            for (GameObject* screen : layer->children())
                if (screen->activeInHierarchy() && !screen->markedForDestroy()) screenShown = true;
        detail::ForEachActiveComponent([&](Component& c) {
            if (dynamic_cast<GamePlay*>(&c) && !c.gameObject()->markedForDestroy()) {
                ++playScreens;
            }
            return true;
        });
        if (GamePlay* play = GamePlay::Existing(); play && play != lastPlay_.get()) {
            lastPlay_ = play;
            ++games_;
        }
        if (playScreens > 1) return std::to_string(playScreens) + " play screens";
        if (!screenShown) return "no screen shown (top of the stack: \"" + stack->Peek() + "\")";
        if (InputManager* input = InputManager::Existing())
            if (input->touchDisableTime > InputManager::TOUCH_WATCHDOG_TIME + 1.0f)
                return "touch disabled for " + std::to_string(input->touchDisableTime) + " s";
        for (size_t i = logChecked_; i < game_.logLines().size(); ++i) {
            const std::string& line = game_.logLines()[i];
            // A resumed countdown is logged at error level by design. The touch watchdog's line is
            // a failure: touch stayed locked until the watchdog had to free it.
            if (line == std::string("E: ") + InputManager::TOUCH_WATCHDOG_ERROR)
                return "touch stayed disabled until the watchdog freed it";
            const bool expected = line == std::string("E: ") + game::Timer::RESUME_LOG;
            if (line.rfind("E: ", 0) == 0 && !expected) return "error logged: " + line;
        }
        logChecked_ = game_.logLines().size();
        return "";
    }

    std::vector<std::string> recent_;
    std::mt19937 rng_;
    testkit::TestGame game_;
    size_t logChecked_ = 0;
    int drops_ = 0;
    int games_ = 0;
    Ref<GamePlay> lastPlay_;
};

TEST(RandomInput, TheMainSceneKeepsItsRulesUnderSeededRandomInput) {
    const int seeds = EnvInt("BP_SOAK_SEEDS", 3);
    const int steps = EnvInt("BP_SOAK_STEPS", 300);
    const int firstSeed = EnvInt("BP_SOAK_FIRST_SEED", 1);
    int drops = 0, games = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        GameController::gameMode = GameMode::CLASSIC;
        RandomPlayer player(static_cast<uint32_t>(seed));
        const std::string broken = player.Run(steps);
        EXPECT_EQ(broken, "") << "seed " << seed;
        drops += player.dropsMade();
        games += player.gamesStarted();
    }
    GameController::gameMode = GameMode::CLASSIC;
    // The input must reach the game, or the run proves nothing.
    std::printf("random input: %d seeds x %d steps, %d drops, %d games\n", seeds, steps, drops, games);
    EXPECT_GT(drops, 0);
    EXPECT_GT(games, seeds);
}

}  // namespace
