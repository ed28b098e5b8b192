#include "platform/sdl/StartupError.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace sdl {

void StartupError::Report(const std::string& message) {
    std::fprintf(stderr, "blockpuzzle: %s\n", message.c_str());
    // A message box on a headless driver either fails or waits for a click nobody can give.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Block Puzzle", message.c_str(), nullptr);
}

}  // namespace sdl
