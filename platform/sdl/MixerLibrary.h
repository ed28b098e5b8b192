#pragma once
// SDL2_mixer's functions, reached through a table. On the desktop the program is not linked
// against the library: loading it and the codec libraries it pulls in (some thirty shared objects
// on a Debian desktop, more than doubling what the program loads) takes longer than opening the
// window, so SdlAudio loads it on a thread of its own while the main menu is built. The browser
// build links it in and fills the table directly.
#include <SDL_mixer.h>

#include <string>

namespace sdl {

// The functions the game uses, each named once: Mix_<name> becomes the field <name>.
#define BP_MIXER_FUNCTIONS(X)                                                                     \
    X(OpenAudio) X(QuerySpec) X(CloseAudio) X(AllocateChannels) X(ReserveChannels) X(QuickLoad_RAW) \
    X(FreeChunk) X(PlayChannelTimed) X(HaltChannel) X(Volume) X(Pause) X(Resume) X(Playing) X(Paused)

struct MixerLibrary {
#define BP_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    BP_MIXER_FUNCTIONS(BP_MIXER_FIELD)
#undef BP_MIXER_FIELD

    // The library, loaded at the first call and kept for the program's life; nullptr when it
    // cannot be loaded, with the reason in `error`. Calls must not overlap.
    static const MixerLibrary* Load(std::string* error);
};

}  // namespace sdl
