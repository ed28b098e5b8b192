// The browser program: the SDL backend compiled for the page, the game's content, the splash
// scene, and the loop handed to the browser. The page's script has loaded the preference folder
// from the browser's storage before this runs.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "content/components/DeferredSounds.h"
#include "content/scenes/Content.h"
#include "content/sound/Synth.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/StartupError.h"
#include "platform/web/WebGame.h"
#include "platform/web/WebPage.h"
#include "records/ShareCode.h"
#include "save/HistoryStore.h"
#include "screens/ShareInbox.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        sdl::StartupError::Report(std::string("Cannot start SDL video: ") + SDL_GetError());
        return 1;
    }
    // A "#replay=CODE" link opens that game's review instead of the first game.
    // Read a character at a time: the code's alphabet is ASCII, and a longer hash is no code.
    const int length = EM_ASM_INT({ return location.hash.length; });
    if (length > 0 && static_cast<size_t>(length) <= game::ShareCode::MAX_CODE_CHARS + game::ShareCode::LINK_MARK.size()) {
        std::string link(static_cast<size_t>(length), ' ');
        for (int i = 0; i < length; ++i)
            link[i] = static_cast<char>(EM_ASM_INT({ return location.hash.charCodeAt($0) & 0x7f; }, i));
        if (link.find(game::ShareCode::LINK_MARK) != std::string::npos) game::ShareInbox::startCode = link;
    }
    // The first touch opens the audio: its own sound must find the clips handed over.
    web::WebGame::afterAudioOpened = [] { content::DeferredSounds::DeviceOpened(); };
    // A finished game's history reaches the browser's storage as the preferences do.
    game::HistoryStore::afterFileWrite = [] { web::WebPage::FlushStorage(); };
    // A start that fails in a later frame reports itself there.
    web::WebGame::Start(
        [](sdl::SdlPlatform&) {
            // The page has no threads: the sounds are synthesised one per check over the first
            // frames, at the rate the audio opens at on the first touch (WebGame::OpenAudio).
            content::Synth::SetSampleRate(sdl::SdlAudio::kFrequency);
            content::RegisterAll(false);
        },
        "Splash");
    // The browser calls the game's loop from now on; SDL stays initialised for the page's life.
    return 0;
}
