#include "platform/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRunLoop.h"
#include "platform/sdl/StartupError.h"
#include "platform/web/WebPage.h"

namespace web {

namespace {

// Kept for the page's life: main() returns at once and the browser calls the loop afterwards.
std::unique_ptr<WebGame> gGame;

// A step this long (in ms) is named in the stats: the browser counts a task over 50 ms as long.
constexpr double kLongStepMs = 50;

// How long a step goes on preparing a scene's first frame (SdlRenderer::PrepareNewScenes): a
// Lighthouse audit counts each task four times over, and one over 50 ms as blocking.
constexpr std::chrono::milliseconds kPrepareBudget{8};
// A later frame with more new texts and pictures than this to make (a screen's first opening) is
// prepared the same way: the page's frame would be long otherwise.
constexpr std::chrono::milliseconds kHoldAfter{12};

// Where the build packs the fonts.
constexpr const char* kFontFolder = "/fonts";

void PushBackKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

}  // namespace

void WebGame::Start(const Setup& setup, const std::string& firstScene) {
    gGame.reset(new WebGame(setup, firstScene));
    // false: main() returns normally, and the page paints and takes input before the first step
    // begins the heavy part of the start. The start's steps come one after the other, each a task
    // of its own, so the page stays responsive between them and wastes no frame's wait.
    emscripten_set_main_loop_arg(&WebGame::StepCallback, gGame.get(), 0, false);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

WebGame* WebGame::Current() { return gGame.get(); }

WebGame::WebGame(const Setup& setup, const std::string& firstScene) : setup_(setup), firstScene_(firstScene) {
    stats_ = WebPage::StatsWanted();
}

void WebGame::StartStage() {
    switch (stage_) {
    case Stage::Canvas: {
        // The canvas's drawing context is the one step that cannot be cut: a frame of its own.
        // The game draws in 2D, back to front: a depth buffer would only cost its creation.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        sdl::SdlPlatform::Options options;
        options.fontFolder = kFontFolder;
        options.openFonts = false;
        // No threads in the page: each save is written at once, then copied to the browser's storage.
        options.preferenceWriting.writerThread = false;
        options.preferenceWriting.afterWrite = [] { WebPage::FlushStorage(); };
        options.safeArea = [this] { return safeArea_; };
        platform_ = std::make_unique<sdl::SdlPlatform>(std::move(options));
        // A scene's first frame would otherwise render its texts and upload its pictures in one
        // long task.
        platform_->renderer().PrepareNewScenes(kPrepareBudget, kHoldAfter);
        stage_ = Stage::Fonts;
        return;
    }
    case Stage::Fonts:
        platform_->renderer().OpenFonts();
        stage_ = Stage::Game;
        return;
    case Stage::Game: {
        setup_(*platform_);
        engine_ = std::make_unique<engine::Engine>(*platform_);
        engine::SceneManager::LoadScene(firstScene_);
        sdl::SdlRunLoop::Options options;
        options.opensAudio = false;  // the first gesture opens it
        // The page's splash stays until the main menu's frame: the splash scene shows nothing.
        options.coveredScene = firstScene_;
        loop_ = std::make_unique<sdl::SdlRunLoop>(*platform_, *engine_, options);
        // SDL reports the page's unloading as the end of the application, but the page may yet
        // stay (a cancelled navigation) or come back from the browser's page cache: the page going
        // out of sight is the background (the game saves then), and the game ends only when it
        // quits itself.
        SDL_EventState(SDL_APP_TERMINATING, SDL_IGNORE);
        stage_ = Stage::Running;
        // Only now: the page's insets are measured against the canvas's size, which the window
        // sets, and its events need the loop.
        WebPage::MarkReady();
        if (audioWanted_) OpenAudioNow();
        return;
    }
    case Stage::Running:
        return;
    }
}

WebGame::~WebGame() {
    loop_.reset();
    engine_.reset();
    platform_.reset();
}

void WebGame::StepCallback(void* self) { static_cast<WebGame*>(self)->Step(); }

void WebGame::Step() {
    const double start = emscripten_get_now();
    if (stage_ != Stage::Running) {
        try {
            StartStage();
        } catch (const sdl::StartupError& e) {
            // As a program that cannot start: said once, and nothing runs afterwards.
            sdl::StartupError::Report(e.what());
            emscripten_cancel_main_loop();
            gGame.reset();  // the last statement: this object is gone afterwards
            return;
        }
    } else {
        sdl::SdlRenderer& renderer = platform_->renderer();
        if (renderer.held()) {
            // No frame runs while the last one's scene is prepared: it shows as it was then, and
            // the next frame's game time starts from its showing.
            if (renderer.PrepareHeld(*engine::SceneManager::activeScene())) {
                loop_->PresentFrame();
                platform_->pacer().Reset();
            }
        } else {
            if (backReleaseIn_ > 0 && --backReleaseIn_ == 0) PushBackKey(false);
            if (!loop_->Step()) {
                emscripten_cancel_main_loop();
                WebPage::Leave();
                gGame.reset();  // the last statement: this object is gone afterwards
                return;
            }
        }
        ReportFrame();
        // The first scene after the splash is on screen: from now on the browser's animation
        // frames pace the steps.
        if (!animationPaced_ && !reportedScene_.empty() && reportedScene_ != firstScene_) {
            animationPaced_ = true;
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
    }
    ++steps_;
    if (!stats_) return;
    const double took = emscripten_get_now() - start;
    if (took > kLongStepMs) std::printf("bp: long-step %.0f@%ld\n", took, steps_);
    if (frameStats_.Add(start, took)) std::printf("bp: %s\n", frameStats_.TakeSummary().c_str());
}

void WebGame::ReportFrame() {
    const long frames = loop_->presentedFrames();
    if (frames == reportedFrames_) return;
    if (reportedFrames_ == 0) {
        std::printf("bp: first-frame-ms=%.1f\n", WebPage::SinceNavigationMs());
        WebPage::FirstFrameShown();
    }
    reportedFrames_ = frames;
    // By name: a scene loaded after another may well take the same address.
    const engine::Scene* scene = engine::SceneManager::activeScene();
    if (!scene || scene->name() == reportedScene_) return;
    reportedScene_ = scene->name();
    std::printf("bp: scene=%s at-ms=%.1f\n", reportedScene_.c_str(), WebPage::SinceNavigationMs());
}

void WebGame::PageHidden(bool hidden) { loop_->SetPaused(hidden); }

void WebGame::OpenAudio() {
    if (stage_ == Stage::Running) OpenAudioNow();
    else audioWanted_ = true;
}

void WebGame::OpenAudioNow() {
    if (audioOpened_) return;
    audioOpened_ = true;
    WebPage::PrepareAudio(sdl::SdlAudio::kFrequency);
    platform_->sdlAudio().OpenInBackground();
    std::printf("bp: audio-rate=%d\n", platform_->sdlAudio().frequency());
    if (afterAudioOpened) afterAudioOpened();
}

void WebGame::BackPressed() {
    if (backReleaseIn_ > 0) return;  // the previous press is not released yet
    PushBackKey(true);
    backReleaseIn_ = 2;  // the press is read in the next step, the release in the one after
}

}  // namespace web

// Called by the page's script (page.pre.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void bp_page_hidden(int hidden) {
    if (web::WebGame* game = web::WebGame::Current()) game->PageHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void bp_open_audio() {
    if (web::WebGame* game = web::WebGame::Current()) game->OpenAudio();
}
EMSCRIPTEN_KEEPALIVE void bp_back_pressed() {
    if (web::WebGame* game = web::WebGame::Current()) game->BackPressed();
}
EMSCRIPTEN_KEEPALIVE void bp_safe_area(float left, float top, float right, float bottom) {
    if (web::WebGame* game = web::WebGame::Current()) game->SetSafeArea({left, top, right, bottom});
}
}
