#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Debug.h"
#include "engine/services/Preferences.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/StartupError.h"

namespace sdl {

std::string SdlPlatform::ProgramFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "./";
    std::string s = base;
    SDL_free(base);
    return s;
}

std::string SdlPlatform::DefaultPreferencesPath() {
    char* dir = SDL_GetPrefPath(kPrefOrg, kPrefApp);
    if (!dir) return "";
    std::string path = std::string(dir) + kPrefFile;
    SDL_free(dir);
    return path;
}

SdlPlatform::SdlPlatform(Options options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) throw StartupError("SDL video is not initialised");
    safeArea_ = std::move(options.safeArea);
    window_ = std::make_unique<SdlWindow>(options.title, options.windowWidth, options.windowHeight);
    renderer_ = std::make_unique<SdlRenderer>(window_->get(),
                                              options.fontFolder.empty() ? ProgramFolder() : options.fontFolder,
                                              options.openFonts);
    dpi_ = window_->dpi();

    if (options.memoryPreferences) {
        prefs_ = std::make_unique<engine::MemoryPreferenceStore>();
    } else {
        std::string path = options.preferencesPath.empty() ? DefaultPreferencesPath() : options.preferencesPath;
        if (path.empty()) {
            engine::Debug::LogError(std::string("Preferences: no preference folder (") + SDL_GetError() +
                                    "); settings and saved games last only until the game is closed");
            prefs_ = std::make_unique<engine::MemoryPreferenceStore>();
        } else {
            engine::FilePreferenceStore::Options writing = std::move(options.preferenceWriting);
            // The main loop may be asleep with nothing due: the failure notice must not wait
            // for the player's next touch. SDL_PushEvent may be called from any thread.
            writing.afterFailure = [then = std::move(writing.afterFailure)] {
                if (then) then();
                SDL_Event wake{};
                wake.type = SDL_USEREVENT;
                SDL_PushEvent(&wake);
            };
            prefs_ = std::make_unique<engine::FilePreferenceStore>(path, std::move(writing));
        }
    }
    // On the desktop see SdlRunLoop::PresentFrame; the page opens it in a frame of its own.
    audio_ = std::make_unique<SdlAudio>(SdlAudio::Opening::Later);
}

SdlPlatform::~SdlPlatform() {
    ReleaseForExit();
    audio_.reset();
}

void SdlPlatform::ReleaseForExit() {
    // The store flushes on destruction; the renderer's textures go before the window.
    prefs_.reset();
    renderer_.reset();
    window_.reset();
}

int SdlPlatform::screenWidth() const { return renderer_->viewport().width; }
int SdlPlatform::screenHeight() const { return renderer_->viewport().height; }

void SdlPlatform::SetVSyncCount(int count) {
#ifdef __EMSCRIPTEN__
    // In the page the browser's animation frames pace the loop, at the display's rate; SDL would
    // turn a swap interval of 0 into a timer loop that draws far more often than anyone sees.
    (void)count;
#else
    renderer_->SetVSync(count > 0);
    pacer_.SetVSync(count > 0);
#endif
}

std::string SdlPlatform::localDate() const {
#ifdef __EMSCRIPTEN__
    // From the page's own clock: the C library's first localtime sets its time zone up through
    // the browser's locale machinery, which costs the main menu's first frame 15 ms on a phone.
    const int packed = EM_ASM_INT({
        var d = new Date();
        return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
    });
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", packed / 10000, packed / 100 % 100, packed % 100);
    return text;
#else
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return {};
    char text[16];
    if (std::strftime(text, sizeof text, "%Y-%m-%d", &local) == 0) return {};
    return text;
#endif
}

void SdlPlatform::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    const int done = EM_ASM_INT({
        if (!navigator.vibrate) return 0;
        return navigator.vibrate($0) ? 1 : 0;
    }, milliseconds);
#else
    (void)milliseconds;
    const int done = 0;
#endif
    if (!done && !vibrationLogged_) {
        vibrationLogged_ = true;
        engine::Debug::Log("No vibration on this device: the vibration switch changes nothing");
    }
}

void SdlPlatform::OpenURL(const std::string& url) {
    engine::Debug::Log("OpenURL: " + url);
#ifndef __EMSCRIPTEN__
    if (SDL_OpenURL(url.c_str()) != 0) engine::Debug::LogError("OpenURL failed: " + std::string(SDL_GetError()));
#endif
    // In the browser the page is the game: a store page has nothing to offer it, and leaving
    // the page would end the game.
}

bool SdlPlatform::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::Debug::LogError("Clipboard: " + std::string(SDL_GetError()));
    return false;
}

engine::IAudioDevice& SdlPlatform::audio() { return *audio_; }

void SdlPlatform::Render(const engine::Scene& scene) { renderer_->Draw(scene); }

void SdlPlatform::Present() { renderer_->Present(); }

void SdlPlatform::RefreshScreen(bool display) {
    renderer_->UpdateViewport();
    if (display) dpi_ = window_->dpi();
}

}  // namespace sdl
