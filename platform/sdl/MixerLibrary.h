#pragma once
// SDL2_mixer's functions, reached through a table. On the desktop the program is not linked
// against the library: loading it and the codec libraries it pulls in (some thirty shared objects
// on a Debian desktop, more than doubling what the program loads) takes longer than opening the
// window, so SdlAudio loads it on a thread of its own while the main menu is built. The browser
// build links it in and fills the table directly.
#include <SDL_mixer.h>

#include <string>

namespace sdl {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_Pause) Pause = nullptr;
    decltype(&::Mix_Resume) Resume = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Paused) Paused = nullptr;

    // The library, loaded at the first call and kept for the program's life; nullptr when it
    // cannot be loaded, with the reason in `error`. Calls must not overlap.
    static const MixerLibrary* Load(std::string* error);
};

}  // namespace sdl
