#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/StartupError.h"

namespace sdl {

namespace {

constexpr int kProbeSize = 32;

std::string PathOf(const std::string& folder, const char* file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + file;
}

// Checks that the file is a face SDL_ttf can open.
std::string Check(const std::string& folder, const char* file) {
    const std::string path = PathOf(folder, file);
    TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbeSize);
    if (!probe)
        throw StartupError("The font " + std::string(file) + " is missing or unreadable at " + path + " (" +
                           TTF_GetError() + "). Reinstall the game so that the font files lie beside the program.");
    TTF_CloseFont(probe);
    return path;
}

}  // namespace

FontSet::FontSet(const std::string& folder) {
    if (TTF_Init() != 0) throw StartupError(std::string("Cannot start the font renderer: ") + TTF_GetError());
    try {
        regularPath_ = Check(folder, kRegularFile);
        boldPath_ = Check(folder, kBoldFile);
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

FontSet::~FontSet() {
    for (const Sized& s : sized_) TTF_CloseFont(s.font);
    TTF_Quit();
}

TTF_Font* FontSet::Face(bool bold, int pixelSize) {
    ++uses_;
    for (Sized& s : sized_)
        if (s.bold == bold && s.pixelSize == pixelSize) {
            s.lastUsed = uses_;
            return s.font;
        }
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) return nullptr;
    if (static_cast<int>(sized_.size()) >= kMaxSizedFaces) {
        const auto oldest = std::min_element(sized_.begin(), sized_.end(),
                                             [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        TTF_CloseFont(oldest->font);
        sized_.erase(oldest);
    }
    sized_.push_back({bold, pixelSize, f, uses_});
    return f;
}

}  // namespace sdl
