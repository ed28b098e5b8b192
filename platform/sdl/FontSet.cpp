#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include "platform/sdl/StartupError.h"

namespace sdl {

namespace {

constexpr int kOpenSize = 32;

TTF_Font* Open(const std::string& folder, const char* file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    TTF_Font* f = TTF_OpenFont(path.c_str(), kOpenSize);
    if (!f)
        throw StartupError("The font " + std::string(file) + " is missing or unreadable at " + path + " (" +
                           TTF_GetError() + "). Reinstall the game so that the font files lie beside the program.");
    return f;
}

}  // namespace

FontSet::FontSet(const std::string& folder) {
    if (TTF_Init() != 0) throw StartupError(std::string("Cannot start the font renderer: ") + TTF_GetError());
    try {
        regular_ = Open(folder, kRegularFile);
        bold_ = Open(folder, kBoldFile);
    } catch (...) {
        if (regular_) TTF_CloseFont(regular_);
        TTF_Quit();
        throw;
    }
    regularSize_ = boldSize_ = kOpenSize;
}

FontSet::~FontSet() {
    TTF_CloseFont(regular_);
    TTF_CloseFont(bold_);
    TTF_Quit();
}

TTF_Font* FontSet::Face(bool bold, int pixelSize) {
    TTF_Font* f = bold ? bold_ : regular_;
    int& current = bold ? boldSize_ : regularSize_;
    if (current != pixelSize) {
        if (TTF_SetFontSize(f, pixelSize) != 0) return nullptr;
        current = pixelSize;
    }
    return f;
}

}  // namespace sdl
