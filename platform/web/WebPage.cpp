/*
 * Calls from C++ into the page's JavaScript; the hooks on Module are tested before each call, so
 * one the page has not installed is skipped silently.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace web {

void WebPage::FlushStorage() {
    EM_ASM({ if (Module.bpFlushStorage) Module.bpFlushStorage(); });
}

void WebPage::MarkReady() {
    EM_ASM({ if (Module.bpGameReady) Module.bpGameReady(); });
}

void WebPage::FirstFrameShown() {
    EM_ASM({ if (Module.bpFirstFrame) Module.bpFirstFrame(); });
}

// SDL's Emscripten audio backend reuses a context it finds in Module.SDL2.audioContext, so this
// must run before the audio device opens. A context already there is kept, whatever its rate.
void WebPage::PrepareAudio(int hz) {
    EM_ASM({
        var sdl = Module.SDL2 = Module.SDL2 || {};
        if (sdl.audioContext) return;
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            sdl.audioContext = new Context({sampleRate: $0});
        } catch (e) {
            console.log('bp: audio at the browser rate: ' + e.message);
        }
    }, hz);
}

double WebPage::SinceNavigationMs() { return EM_ASM_DOUBLE({ return performance.now(); }); }

bool WebPage::StatsWanted() {
    return EM_ASM_INT({ return /[?&]stats(=|&|$)/.test(location.search) ? 1 : 0; }) != 0;
}

void WebPage::Leave() {
    EM_ASM({ if (Module.bpLeave) Module.bpLeave(); });
}

}  // namespace web
