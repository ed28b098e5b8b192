#pragma once
// Device and application facts for game code (forwarded to the backend).
#include <string>

#include "engine/core/Platform.h"

namespace engine {

struct Screen {
    static int width();
    static int height();
    static float dpi();
    // Pixels along each edge that the game keeps clear; never negative, and never more than the
    // screen (a backend's nonsense reads as no inset).
    static SafeAreaInsets safeAreaInsets();
};

struct Application {
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void SetVSyncCount(int count);
    static int vSyncCount();
    static void Quit();
    static void OpenURL(const std::string& url);
    static bool SetClipboardText(const std::string& text);  // false where the platform has no clipboard
    static NetworkReachability internetReachability();
    // "YYYY-MM-DD" from the backend; "" when unknown.
    static std::string localDate();
};

}  // namespace engine
