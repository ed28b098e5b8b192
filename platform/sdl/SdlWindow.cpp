/*
 * Sizes, opens and closes the game window and reports its display's dot density. A width or height
 * of 0 or less has both replaced from the display before the window is made, and a failed creation
 * throws, so a constructed object holds a window until its destructor.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>

#include "platform/sdl/StartupError.h"
#include "platform/sdl/Viewport.h"

namespace sdl {

void SdlWindow::SizeForDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        width = kFallbackWidth;
        height = kFallbackHeight;
        return;
    }
    // Height leads and width follows from 9:16. With 1000 usable rows the height is 900 and the
    // width 506.25, rounded to 506.
    height = static_cast<int>(std::lround(usable.h * kDisplayHeightShare));
    width = static_cast<int>(std::lround(static_cast<double>(height) * Viewport::kAspectWidth / Viewport::kAspectHeight));
    // A display narrower than 9:16 of its own height (a rotated phone-like screen) limits the width.
    if (usable.w > 0 && width > usable.w) {
        width = static_cast<int>(std::lround(usable.w * kDisplayHeightShare));
        height = static_cast<int>(std::lround(static_cast<double>(width) * Viewport::kAspectHeight / Viewport::kAspectWidth));
    }
}

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0) SizeForDisplay(width, height);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw StartupError(std::string("Cannot open the game window: ") + SDL_GetError());
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

float SdlWindow::dpi() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0;
    // A failed query, like an infinite, NaN or non-positive density, comes back as 0, the header's
    // value for unknown.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    return std::isfinite(ddpi) && ddpi > 0 ? ddpi : 0;
}

}  // namespace sdl
