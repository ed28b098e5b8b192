#pragma once
// Shared by the SDL backend tests: the headless SDL drivers (unless the caller chose others),
// SDL video for the test's duration, the fonts of the build folder, a log recorder and pixel reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "platform/sdl/SdlPlatform.h"

namespace sdltest {

inline const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    return true;
}();

inline std::string FontFolder() {
#ifdef BP_TEST_FONT_DIR
    return BP_TEST_FONT_DIR;
#else
    return ".";
#endif
}

// SDL video for one test.
struct SdlVideo {
    SdlVideo() {
        (void)kDriversChosen;
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    bool ok = false;
};

inline sdl::SdlPlatform::Options TestOptions(int width = 720, int height = 1280) {
    sdl::SdlPlatform::Options o;
    o.windowWidth = width;
    o.windowHeight = height;
    o.fontFolder = FontFolder();
    o.memoryPreferences = true;
    return o;
}

// Records every log line as "I: ..." / "E: ..." while alive; keeps stderr quiet.
struct LogRecorder {
    LogRecorder() {
        engine::Debug::SetStderrEnabled(false);
        id = engine::Debug::AddSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back((level == engine::LogLevel::Error ? "E: " : "I: ") + line);
        });
    }
    ~LogRecorder() {
        engine::Debug::RemoveSink(id);
        engine::Debug::SetStderrEnabled(true);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    std::vector<std::string> lines;
    int id = 0;
};

// A read-back screen.
struct Pixels {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return argb[static_cast<size_t>(y) * width + x];
    }
    uint32_t At(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }
};

// Largest difference of the red, green and blue channels.
inline int ColourDistance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return d;
}

inline uint32_t Rgb(int r, int g, int b) {
    return 0xff000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

}  // namespace sdltest
