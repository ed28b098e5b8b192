#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <type_traits>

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
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(library, name));
        if (!fn && ok) {
            ok = false;
            *error = std::string(kLibraryName) + " has no " + name;
        }
    };
    get(m.OpenAudio, "Mix_OpenAudio");
    get(m.QuerySpec, "Mix_QuerySpec");
    get(m.CloseAudio, "Mix_CloseAudio");
    get(m.AllocateChannels, "Mix_AllocateChannels");
    get(m.ReserveChannels, "Mix_ReserveChannels");
    get(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    get(m.FreeChunk, "Mix_FreeChunk");
    get(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    get(m.HaltChannel, "Mix_HaltChannel");
    get(m.Volume, "Mix_Volume");
    get(m.Pause, "Mix_Pause");
    get(m.Resume, "Mix_Resume");
    get(m.Playing, "Mix_Playing");
    get(m.Paused, "Mix_Paused");
    return ok;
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
        library = {&::Mix_OpenAudio, &::Mix_QuerySpec, &::Mix_CloseAudio, &::Mix_AllocateChannels,
                   &::Mix_ReserveChannels, &::Mix_QuickLoad_RAW, &::Mix_FreeChunk, &::Mix_PlayChannelTimed,
                   &::Mix_HaltChannel, &::Mix_Volume, &::Mix_Pause, &::Mix_Resume, &::Mix_Playing, &::Mix_Paused};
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
