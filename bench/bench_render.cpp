// Drawing the play screen at 720 x 1280 with the software renderer on the dummy video driver
// (the slowest renderer the game meets). Figures: milliseconds per frame and the share of a
// 60 Hz frame (16.7 ms) they take; the goal is at most 25 %. Baselines measured in the same run:
//   BM_BareFrame           a cleared, presented window and nothing else
//   BM_DrawPlayScreen      the idle play screen, drawn by force; ratio to the bare frame; the
//                          pixels the sprites' textures and their scaled copies hold, now and the
//                          copies' most since the start (the menu and the first game's start)
//   BM_ClearAllAreas       frames while all 81 cells burst at once (9 areas, 729 dots),
//                          mean and worst (worst_ms, the slowest frame of any burst), also in the
//                          thread's processor time (cpu_*, steadier on a busy machine); ratio to the
//                          idle play-screen draw; with the drop's feedback (its callout and streak
//                          over the board) told as the rules tell it, and the rules' popup of its
//                          points
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/anim/ParticleSystem.h"
#include "content/scenes/BreakEffectTemplate.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/StartupError.h"
#include "play/PlayConst.h"
#include "play/PlayEvent.h"
#include "rules/PlayFeedback.h"
#include "score/ScoreManager.h"
#include "screens/DailyRewardScreen.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kBootFrames = 150;  // into the first game: menu wait 1 s, fade 0.8 s

sdl::SdlPlatform* g_platform = nullptr;
engine::Engine* g_engine = nullptr;

using Ms = std::chrono::duration<double, std::milli>;
double g_bareMs = 0, g_playMs = 0;

// The game thread's own processor time: on a shared machine it leaves out the time the thread
// waited for a core, which the wall clock counts.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Report(benchmark::State& state, double totalMs) {
    const double perFrame = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / kFrameBudgetMs;
}

void BM_BareFrame(benchmark::State& state) {
    SDL_Renderer* r = g_platform->renderer().get();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        g_platform->Present();
        total += Ms(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total);
    g_bareMs = total / static_cast<double>(state.iterations());
}

// The backend's part of a frame: draw every object and present.
void BM_DrawPlayScreen(benchmark::State& state) {
    engine::Scene* scene = engine::SceneManager::activeScene();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        g_platform->renderer().Draw(*scene);
        g_platform->Present();
        total += Ms(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total);
    const sdl::SpriteTextureCache& sprites = g_platform->renderer().sprites();
    state.counters["textures_KiB"] = static_cast<double>(sprites.textureBytes()) / 1024;
    state.counters["copies_KiB"] = static_cast<double>(sprites.scaledBytes()) / 1024;
    state.counters["copies_peak_KiB"] = static_cast<double>(sprites.peakScaledBytes()) / 1024;
    g_playMs = total / static_cast<double>(state.iterations());
    state.counters["ratio_to_bare_frame"] = g_bareMs > 0 ? g_playMs / g_bareMs : 0;
}

// Every cell bursts at once, as when all nine areas clear; the frames until the last particle
// is gone, each a whole frame as the game runs it.
void BM_ClearAllAreas(benchmark::State& state) {
    double total = 0, worst = 0, cpuTotal = 0, cpuWorst = 0;
    long frames = 0;
    int particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<engine::ParticleSystem*> systems;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                engine::GameObject* cell = engine::FindObject("Block-" + std::to_string(r) + "-" + std::to_string(c));
                if (!cell) continue;
                engine::GameObject* fx = engine::Instantiate(*content::BreakEffectTemplate::Get(), cell->parent());
                fx->SetWorldPosition(cell->worldPosition());
                if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) systems.push_back(ps);
            }
        game::PlayEvent filled{}, cleared{};
        filled.kind = game::PlayEvent::Kind::Filled;
        cleared.kind = game::PlayEvent::Kind::Cleared;
        cleared.areas = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        game::PlayFeedback::OnPlayed.Raise({filled, cleared});
        // The rules' own popup of the points, as the clearing drop adds them.
        if (auto* score = game::ScoreManager::Existing()) {
            const engine::GameObject* centre = engine::FindObject("Block-4-4");
            score->AddScore(static_cast<int>(cleared.areas.size()) * game::PlayConst::CLEAR_POINTS,
                            centre ? centre->worldPosition() : engine::Vector3::zero(), true);
        }
        state.ResumeTiming();
        bool alive = true;
        for (int f = 0; alive && f < 600; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadCpuMs();
            g_engine->Frame(kFrame);
            if (g_engine->drewLastFrame()) g_platform->Present();
            const double ms = Ms(std::chrono::steady_clock::now() - t0).count();
            const double cpu = ThreadCpuMs() - c0;
            cpuTotal += cpu;
            cpuWorst = std::max(cpuWorst, cpu);
            if (f == 1) {
                particles = 0;
                for (auto* ps : systems) particles += static_cast<int>(ps->particles().size());
            }
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
            alive = false;
            for (auto* ps : systems) alive = alive || ps->IsAlive();
        }
        state.PauseTiming();
        for (auto* ps : systems) engine::Destroy(ps->gameObject());
        g_engine->Frame(kFrame);
        state.ResumeTiming();
    }
    const double mean = frames ? total / static_cast<double>(frames) : 0;
    state.counters["ms_per_frame"] = mean;
    state.counters["worst_ms"] = worst;
    state.counters["cpu_ms_per_frame"] = frames ? cpuTotal / static_cast<double>(frames) : 0;
    state.counters["cpu_worst_ms"] = cpuWorst;
    state.counters["particles"] = particles;
    state.counters["ratio_to_idle_draw"] = g_playMs > 0 ? mean / g_playMs : 0;
}

// A whole frame as the game runs it: engine steps, drawing included, and present.
void BM_WholeFrame(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        g_engine->Frame(kFrame);
        g_platform->Present();
        total += Ms(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bench_render: SDL: %s\n", SDL_GetError());
        return 1;
    }
    engine::Debug::SetStderrEnabled(false);
    int status = 0;
    try {
        content::RegisterAll();
        sdl::SdlPlatform::Options options;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        options.memoryPreferences = true;
        sdl::SdlPlatform platform(options);
        // Today's reward already collected, so the menu goes straight into the first game.
        platform.preferences().SetString(game::DailyRewardScreen::LAST_DATE_KEY, platform.localDate());
        engine::Engine engine(platform);
        g_platform = &platform;
        g_engine = &engine;
        engine::SceneManager::LoadScene("Splash");
        for (int i = 0; i < kBootFrames; ++i) {
            platform.RefreshScreen();
            engine.Frame(kFrame);
            platform.Present();
        }
        std::printf("renderer: %s, screen %d x %d, scene \"%s\"\n", platform.renderer().driverName().c_str(),
                    platform.screenWidth(), platform.screenHeight(), engine::SceneManager::activeScene()->name().c_str());
        benchmark::RegisterBenchmark("BM_BareFrame", BM_BareFrame)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_DrawPlayScreen", BM_DrawPlayScreen)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ClearAllAreas", BM_ClearAllAreas)->Iterations(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_WholeFrame", BM_WholeFrame)->Unit(benchmark::kMillisecond);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } catch (const sdl::StartupError& e) {
        std::fprintf(stderr, "bench_render: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
