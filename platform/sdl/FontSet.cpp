#include "platform/sdl/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/StartupError.h"

namespace sdl {

namespace {

constexpr int kProbeSize = 32;

TTF_Font* OpenFrom(const std::vector<uint8_t>& file, int pixelSize) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

// The whole file, checked to be a face SDL_ttf can open.
std::vector<uint8_t> Load(const std::string& folder, const char* file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += file;
    std::vector<uint8_t> bytes;
    size_t size = 0;
    if (void* data = SDL_LoadFile(path.c_str(), &size)) {
        bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        SDL_free(data);
    }
    TTF_Font* probe = bytes.empty() ? nullptr : OpenFrom(bytes, kProbeSize);
    if (!probe)
        throw StartupError("The font " + std::string(file) + " is missing or unreadable at " + path + " (" +
                           (bytes.empty() ? SDL_GetError() : TTF_GetError()) +
                           "). Reinstall the game so that the font files lie beside the program.");
    TTF_CloseFont(probe);
    return bytes;
}

}  // namespace

FontSet::FontSet(const std::string& folder) {
    if (TTF_Init() != 0) throw StartupError(std::string("Cannot start the font renderer: ") + TTF_GetError());
    try {
        regularFile_ = Load(folder, kRegularFile);
        boldFile_ = Load(folder, kBoldFile);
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
    TTF_Font* f = OpenFrom(bold ? boldFile_ : regularFile_, pixelSize);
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
