#include "platform/sdl/TtfLibrary.h"

#include <SDL.h>

#include <mutex>

#include "platform/sdl/LibraryFunctions.h"

namespace sdl {

namespace {

#ifndef __EMSCRIPTEN__
#if defined(_WIN32)
constexpr const char* kLibraryName = "SDL2_ttf.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryName = "libSDL2_ttf-2.0.0.dylib";
#else
constexpr const char* kLibraryName = "libSDL2_ttf-2.0.so.0";
#endif

// Every function, or false with the first one missing named in `error`.
bool Resolve(void* library, TtfLibrary& t, std::string* error) {
    LibraryFunctions functions(library, kLibraryName);
#define BP_TTF_GET(name) functions.Get(t.name, "TTF_" #name);
    BP_TTF_FUNCTIONS(BP_TTF_GET)
#undef BP_TTF_GET
    return functions.Resolved(error);
}
#endif

struct Loaded {
    TtfLibrary library;
    bool ok = false;
    std::string why;
};

// Never destroyed: a thread still loading when the program exits keeps using it.
Loaded& Once() {
    static Loaded& loaded = *new Loaded;
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef __EMSCRIPTEN__
#define BP_TTF_LINKED(name) loaded.library.name = &::TTF_##name;
        BP_TTF_FUNCTIONS(BP_TTF_LINKED)
#undef BP_TTF_LINKED
        loaded.ok = true;
#else
        // Kept open: the faces and the glyphs they hold live until the process ends.
        if (void* handle = SDL_LoadObject(kLibraryName)) loaded.ok = Resolve(handle, loaded.library, &loaded.why);
        else loaded.why = SDL_GetError();
#endif
    });
    return loaded;
}

}  // namespace

const TtfLibrary* TtfLibrary::Load(std::string* error) {
    Loaded& loaded = Once();
    if (!loaded.ok && error) *error = loaded.why;
    return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace sdl
