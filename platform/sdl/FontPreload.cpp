#include "platform/sdl/FontPreload.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <condition_variable>
#include <mutex>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TtfLibrary.h"

namespace sdl {

namespace {

constexpr int kProbeSize = 32;
// A word's shaping reads the face's substitution and positioning tables once for all its sizes.
constexpr const char* kWarmingText = "Ag";

std::string PathOf(const std::string& folder, const char* file) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + file;
}

// The face of `file`, opened and shaped once; null with the reason in `error`.
TTF_Font* OpenWarm(const TtfLibrary& ttf, const std::string& path, const char* file, std::string& error) {
    TTF_Font* face = ttf.OpenFont(path.c_str(), kProbeSize);
    if (!face) {
        error = "The font " + std::string(file) + " is missing or unreadable at " + path + " (" + TTF_GetError() +
                "). Reinstall the game so that the font files lie beside the program.";
        return nullptr;
    }
    if (SDL_Surface* s = ttf.RenderUTF8_Blended_Wrapped(face, kWarmingText, SDL_Color{255, 255, 255, 255}, 0))
        SDL_FreeSurface(s);
    return face;
}

struct Pending {
    std::mutex mutex;
    std::condition_variable finished;
    // Waiting: the thread is started but has not begun; Taken: nothing more is handed over.
    enum class Stage { None, Waiting, Opening, Done, Taken } stage = Stage::None;
    std::string folder;
    FontPreload::Opened opened;
};

// Never destroyed: a thread still opening the faces when the program exits keeps using it.
Pending& pending() {
    static Pending* p = new Pending;
    return *p;
}

#ifndef __EMSCRIPTEN__
int OpenAhead(void*) {
    Pending& p = pending();
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.stage != Pending::Stage::Waiting) return 0;
        p.stage = Pending::Stage::Opening;
        folder = p.folder;
    }
    FontPreload::Opened opened = FontPreload::OpenNow(folder);
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.opened = std::move(opened);
        p.stage = Pending::Stage::Done;
    }
    p.finished.notify_all();
    return 0;
}
#endif

}  // namespace

FontPreload::Opened FontPreload::OpenNow(const std::string& folder) {
    Opened o;
    std::string why;
    const TtfLibrary* ttf = TtfLibrary::Load(&why);
    if (!ttf) {
        o.error = "Cannot load the font renderer (" + why + "). Install SDL2_ttf (on Debian libsdl2-ttf-2.0-0).";
        return o;
    }
    if (ttf->Init() != 0) {
        o.error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        return o;
    }
    o.regularPath = PathOf(folder, FontSet::kRegularFile);
    o.boldPath = PathOf(folder, FontSet::kBoldFile);
    o.regular = OpenWarm(*ttf, o.regularPath, FontSet::kRegularFile, o.error);
    if (o.regular) o.bold = OpenWarm(*ttf, o.boldPath, FontSet::kBoldFile, o.error);
    if (!o.bold) {
        if (o.regular) ttf->CloseFont(o.regular);
        o.regular = nullptr;
        ttf->Quit();
        return o;
    }
    o.ttf = ttf;
    return o;
}

void FontPreload::Start(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    // A page without threads opens the faces when they are taken.
    (void)folder;
#else
    Pending& p = pending();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.stage != Pending::Stage::None && p.stage != Pending::Stage::Taken) return;
    p.folder = folder;
    p.opened = {};
    p.stage = Pending::Stage::Waiting;
    // SDL's thread, whose end frees what SDL keeps per thread (the error text of a missing
    // font). Detached: it ends once the faces are open, and Take waits for it.
    if (SDL_Thread* thread = SDL_CreateThread(OpenAhead, "FontPreload", nullptr)) SDL_DetachThread(thread);
    else p.stage = Pending::Stage::Taken;  // no thread to be had: Take opens the faces itself
#endif
}

bool FontPreload::Opening(const std::string& folder) {
    Pending& p = pending();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.folder == folder && (p.stage == Pending::Stage::Waiting || p.stage == Pending::Stage::Opening ||
                                  p.stage == Pending::Stage::Done);
}

FontPreload::Opened FontPreload::Take(const std::string& folder) {
    Pending& p = pending();
    std::unique_lock<std::mutex> lock(p.mutex);
    if (p.stage == Pending::Stage::Opening)
        p.finished.wait(lock, [&] { return p.stage != Pending::Stage::Opening; });
    if (p.stage == Pending::Stage::Done && p.folder == folder) {
        p.stage = Pending::Stage::Taken;
        return std::move(p.opened);
    }
    // A thread that has not begun yet (a busy machine) would only be waited for: it is called
    // off and the faces are opened here. Faces opened ahead for another folder stay open.
    if (p.stage == Pending::Stage::Waiting) p.stage = Pending::Stage::Taken;
    lock.unlock();
    return OpenNow(folder);
}

}  // namespace sdl
