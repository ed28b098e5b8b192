// Drawing the play screen at 720 x 1280 with the software renderer on the dummy video driver
// (the slowest renderer the game meets). Figures: milliseconds per frame and the share of a
// 60 Hz frame (16.7 ms) they take; the goal is at most 25 %.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "content/scenes/Content.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/StartupError.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kBootFrames = 150;  // into the first game: menu wait 1 s, fade 0.8 s

sdl::SdlPlatform* g_platform = nullptr;
engine::Engine* g_engine = nullptr;

using Ms = std::chrono::duration<double, std::milli>;

void Report(benchmark::State& state, double totalMs) {
    const double perFrame = state.iterations() ? totalMs / static_cast<double>(state.iterations()) : 0;
    state.counters["ms_per_frame"] = perFrame;
    state.counters["share_of_16.7ms"] = perFrame / kFrameBudgetMs;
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
        benchmark::RegisterBenchmark("BM_DrawPlayScreen", BM_DrawPlayScreen)->Unit(benchmark::kMillisecond);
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
