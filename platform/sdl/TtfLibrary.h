#pragma once
// SDL2_ttf's functions, reached through a table. On the desktop the program is not linked against
// the library: it and the libraries it pulls in (FreeType, HarfBuzz, GLib, graphite2, PCRE2,
// libpng, brotli, zlib: eleven shared objects) would be loaded and relocated before main() runs,
// while the first text is drawn only once the window and the renderer are made. FontPreload loads
// it on a thread of its own from the start of main(). The browser build links it in and fills the
// table directly.
#include <SDL_ttf.h>

#include <string>

namespace sdl {

// The functions the game uses, each named once: TTF_<name> becomes the field <name>.
#define BP_TTF_FUNCTIONS(X)                                                                        \
    X(Init) X(Quit) X(OpenFont) X(CloseFont) X(SetFontOutline) X(SetFontWrappedAlign) X(SetFontSize) \
    X(RenderUTF8_Blended_Wrapped)

struct TtfLibrary {
#define BP_TTF_FIELD(name) decltype(&::TTF_##name) name = nullptr;
    BP_TTF_FUNCTIONS(BP_TTF_FIELD)
#undef BP_TTF_FIELD

    // The library, loaded at the first call and kept for the program's life; nullptr when it
    // cannot be loaded, with the reason in `error`. Safe from any thread: a call made while
    // another is loading waits for it.
    static const TtfLibrary* Load(std::string* error);
};

}  // namespace sdl
