#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include "platform/sdl/LibraryFunctions.h"

namespace sdl {

namespace {

#ifndef __EMSCRIPTEN__
#if defined(_WIN32)
constexpr const char* kLibraryName = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

// Every function, or false with the first one missing named in `error`.
bool Resolve(void* library, MixerLibrary& m, std::string* error) {
    LibraryFunctions functions(library, kLibraryName);
#define BP_MIXER_GET(name) functions.Get(m.name, "Mix_" #name);
    BP_MIXER_FUNCTIONS(BP_MIXER_GET)
#undef BP_MIXER_GET
    return functions.Resolved(error);
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* error) {
    static MixerLibrary library;
    static bool tried = false, loaded = false;
    static std::string why;
    if (!tried) {
        tried = true;
#ifdef __EMSCRIPTEN__
#define BP_MIXER_LINKED(name) library.name = &::Mix_##name;
        BP_MIXER_FUNCTIONS(BP_MIXER_LINKED)
#undef BP_MIXER_LINKED
        loaded = true;
#else
        // Kept open: the mixer's own threads and the chunks live until the process ends.
        if (void* handle = SDL_LoadObject(kLibraryName)) loaded = Resolve(handle, library, &why);
        else why = SDL_GetError();
#endif
    }
    if (!loaded && error) *error = why;
    return loaded ? &library : nullptr;
}

}  // namespace sdl
