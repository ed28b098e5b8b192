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

double WebPage::SinceNavigationMs() { return EM_ASM_DOUBLE({ return performance.now(); }); }

bool WebPage::StatsWanted() {
    return EM_ASM_INT({ return /[?&]stats(=|&|$)/.test(location.search) ? 1 : 0; }) != 0;
}

void WebPage::Leave() {
    EM_ASM({ if (Module.bpLeave) Module.bpLeave(); });
}

}  // namespace web
