#pragma once
// The portrait game window: 9:16, 90 % of the display's usable height unless a size is given,
// resizable, high-DPI aware.
#include <string>

struct SDL_Window;

namespace sdl {

class SdlWindow {
public:
    static constexpr float kDisplayHeightShare = 0.9f;
    // Used when the display cannot be asked.
    static constexpr int kFallbackWidth = 450, kFallbackHeight = 800;

    // width/height 0: fit the display. Throws StartupError when no window can be made.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* get() const { return window_; }
    // Dots per inch of the window's display; 0 when unknown.
    float dpi() const;

    static void SizeForDisplay(int& width, int& height);

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace sdl
