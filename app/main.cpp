// The desktop program: SDL window and sound, the game's content, the splash scene, the loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <signal.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BP_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BP_LEAK_CHECKED 1
#endif
#endif
#ifdef BP_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include "content/scenes/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "platform/sdl/FontPreload.h"
#include "platform/sdl/ProcessMemory.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRunLoop.h"
#include "platform/sdl/StartupError.h"
#include "screens/ShareInbox.h"

namespace {
// Taken during static initialisation: as close to the process start as the program can see.
const auto kProcessStart = std::chrono::steady_clock::now();

// The system's quit request (SIGTERM, SIGINT) must reach the main thread, whose frame wait it cuts
// short; threads started while this is held (the font library's loading, SDL's own, the asset
// warm-up, the preference writer) inherit the mask and never take it.
class QuitSignalsToMainThread {
public:
#if defined(__unix__) || defined(__APPLE__)
    QuitSignalsToMainThread() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    }
    void Release() { pthread_sigmask(SIG_UNBLOCK, &set_, nullptr); }

private:
    sigset_t set_;
#else
    void Release() {}
#endif
};

// Ends the process once the quit hooks have run and the platform released what must be closed
// in order (see SdlPlatform::ReleaseForExit). Unwinding from here would only free memory and
// close the audio device, which waits for its thread for a buffer or more.
[[noreturn]] void ExitNow(int status) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    std::fflush(nullptr);
#ifdef BP_LEAK_CHECKED
    // The leak checker runs at a normal exit only; what is still in use here is reachable.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}
}  // namespace

int main(int, char**) {
    sdl::ProcessMemory::KeepResidentSmall();
    QuitSignalsToMainThread signals;
    // The warm-up's workers first: a thread started while a library is being loaded waits for
    // the loading to end.
    content::RegisterAll();
    // While SDL starts and the window and renderer are made; the renderer's fonts wait for it.
    sdl::FontPreload::Start(sdl::SdlPlatform::ProgramFolder());
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sdl::StartupError::Report(std::string("Cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        game::ShareInbox::readClipboard = [] {
            char* text = SDL_GetClipboardText();
            std::string out = text ? text : "";
            SDL_free(text);
            return out;
        };
        sdl::SdlPlatform platform(sdl::SdlPlatform::Options{});
        engine::Engine engine(platform);
        engine::SceneManager::LoadScene("Splash");
        sdl::SdlRunLoop loop(platform, engine, sdl::SdlRunLoop::Options::FromEnvironment(kProcessStart));
        signals.Release();
        status = loop.Run();
        platform.ReleaseForExit();
        ExitNow(status);
    } catch (const sdl::StartupError& e) {
        sdl::StartupError::Report(e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
