// The engine's own CPU cost per frame, headless: a scene of about 300 objects (a canvas with a
// 9 x 9 board of images, three containers of small shapes, panels of labels), 50 running tweens
// and 20 timed sequences. Reported as a share of the 16.7 ms frame budget at 60 fps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/flow/Coroutine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/testkit/TestGame.h"

namespace {

using namespace engine;

constexpr double kBudgetSeconds = 1.0 / 60.0;

// A per-frame behaviour with a little state, as game managers have.
class Spinner : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

// Keeps one tween running on its object all the time: a new one starts when the last completes.
class PingPong : public Component {
public:
    float distance = 10;
    void Start() override { Go(); }
    void Go() {
        const float target = (flip_ = !flip_) ? distance : 0;
        Tween::MoveLocal(gameObject(), {target, 0, 0}, 0.5f).OnComplete([this] { Go(); });
    }

private:
    bool flip_ = false;
};

// A looping timed sequence that alternates a wait in seconds with single frames.
class Looper : public Component {
public:
    int laps = 0;
    void Start() override { StartCoroutine(Loop()); }
    Task Loop() {
        for (;;) {
            co_await WaitForSeconds(0.05f);
            co_await NextFrame();
            ++laps;
        }
    }
};

void BuildScene() {
    GameObject* canvasObj = CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* board = CreateObject("Board", canvasObj);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            GameObject* cell = CreateObject("Block-" + std::to_string(r) + "-" + std::to_string(c), board);
            cell->SetLocalPosition({c * 80.0f - 320, 320 - r * 80.0f, 0});
            cell->SetSize({78, 78});
            cell->AddComponent<Image>();
            GameObject* mark = CreateObject("mark", cell);
            mark->AddComponent<Image>();
        }
    }
    int tweens = 0;
    for (int k = 0; k < 3; ++k) {
        GameObject* container = CreateObject("Container" + std::to_string(k), canvasObj);
        for (int s = 0; s < 20; ++s) {
            GameObject* block = CreateObject("b" + std::to_string(s), container);
            block->AddComponent<Image>();
            if (tweens < 50) {
                block->AddComponent<PingPong>();
                ++tweens;
            }
        }
    }
    GameObject* panels = CreateObject("Panels", canvasObj);
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = CreateObject("Panel" + std::to_string(p), panels);
        panel->AddComponent<Image>();
        panel->AddComponent<Looper>();
        GameObject* label = CreateObject("Label", panel);
        label->AddComponent<Text>()->SetText("0");
        label->AddComponent<Spinner>();
    }
    // Screens that are built but hidden, as menus are during play.
    GameObject* hidden = CreateObject("HiddenScreens", canvasObj);
    hidden->SetActive(false);
    for (int i = 0; i < 40; ++i) CreateObject("Item" + std::to_string(i), hidden)->AddComponent<Image>();
}

void BM_EngineFrame_300Objects50Tweens20Sequences(benchmark::State& state) {
    testkit::TestGame game({.scene = ""});
    BuildScene();
    game.StepFrames(2);  // past every Start
    int objects = 0;
    SceneManager::activeScene()->ForEachObject([&](GameObject&) { ++objects; });
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) game.engine().Frame(kBudgetSeconds);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.counters["objects"] = objects;
    state.counters["tweens"] = Tween::ActiveCount();
    // Share of the 60 fps frame budget, in percent.
    if (state.iterations() > 0)
        state.counters["budget_pct"] = 100.0 * spent.count() / static_cast<double>(state.iterations()) / kBudgetSeconds;
}
BENCHMARK(BM_EngineFrame_300Objects50Tweens20Sequences);

}  // namespace

BENCHMARK_MAIN();
