/*
 * Passes screen and application requests to the running engine's platform, with fixed fallbacks
 * when there is no engine, such as 0 for sizes and -1 for the frame rate. Frame rate and vsync
 * count are also stored in the engine, and their getters answer from that copy without asking the
 * platform. Safe area insets are checked before being handed on.
 */
#include "engine/services/Application.h"

#include <cmath>

#include "engine/core/EngineImpl.h"

namespace engine {

namespace {
IPlatform* Platform() { return Engine::Exists() ? &Engine::Get().platform() : nullptr; }
}  // namespace

int Screen::width() { return Platform() ? Platform()->screenWidth() : 0; }
int Screen::height() { return Platform() ? Platform()->screenHeight() : 0; }
float Screen::dpi() { return Platform() ? Platform()->screenDpi() : 0; }

// One bad axis drops the insets of both: on a screen 1000 wide, left 600 and right 400 give no
// insets, even if top and bottom fit.
SafeAreaInsets Screen::safeAreaInsets() {
    if (!Platform()) return {};
    SafeAreaInsets in = Platform()->safeAreaInsets();
    // NaN fails v > 0, so it becomes 0 along with negative and infinite values.
    auto clean = [](float v) { return v > 0 && std::isfinite(v) ? v : 0.0f; };
    in = {clean(in.left), clean(in.top), clean(in.right), clean(in.bottom)};
    // Insets that leave no room at all are not insets the game can honour.
    if (in.left + in.right >= static_cast<float>(width()) || in.top + in.bottom >= static_cast<float>(height())) return {};
    return in;
}

void Application::SetTargetFrameRate(int fps) {
    if (!Engine::Exists()) return;
    Engine::Get().impl().targetFrameRate = fps;
    Engine::Get().platform().SetTargetFrameRate(fps);
}

int Application::targetFrameRate() { return Engine::Exists() ? Engine::Get().impl().targetFrameRate : -1; }

void Application::SetVSyncCount(int count) {
    if (!Engine::Exists()) return;
    Engine::Get().impl().vSyncCount = count;
    Engine::Get().platform().SetVSyncCount(count);
}

int Application::vSyncCount() { return Engine::Exists() ? Engine::Get().impl().vSyncCount : 1; }

void Application::Quit() {
    if (IPlatform* p = Platform()) p->Quit();
}

void Application::OpenURL(const std::string& url) {
    if (IPlatform* p = Platform()) p->OpenURL(url);
}

bool Application::SetClipboardText(const std::string& text) {
    IPlatform* p = Platform();
    return p && p->SetClipboardText(text);
}

NetworkReachability Application::internetReachability() {
    return Platform() ? Platform()->internetReachability() : NetworkReachability::NotReachable;
}

std::string Application::localDate() { return Platform() ? Platform()->localDate() : std::string(); }

}  // namespace engine
