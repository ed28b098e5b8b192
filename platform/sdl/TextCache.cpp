#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/TtfLibrary.h"

namespace sdl {

namespace {

int TtfAlign(TextCache::LineAlign a) {
    switch (a) {
        case TextCache::LineAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextCache::LineAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
}

TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, LineAlign align, long frame,
                                   int outline) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    Key key{text, pixelSize, bold, align, outline};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        ++renders_;
        if (TTF_Font* face = fonts_.Face(bold, pixelSize)) {
            const TtfLibrary& ttf = fonts_.ttf();
            ttf.SetFontWrappedAlign(face, TtfAlign(align));
            const SDL_Color white{255, 255, 255, 255};
            // The faces are shared: the outline is set for this rendering only.
            ttf.SetFontOutline(face, outline);
            // Wrap length 0: break lines only at '\n'.
            SDL_Surface* s = ttf.RenderUTF8_Blended_Wrapped(face, text.c_str(), white, 0);
            ttf.SetFontOutline(face, 0);
            if (s) {
                e.rendered.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.rendered.width = s->w;
                e.rendered.height = s->h;
                SDL_FreeSurface(s);
                if (e.rendered.texture) {
                    SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(e.rendered.texture, SDL_ScaleModeLinear);
                }
            }
        }
        if (!e.rendered.texture) {
            engine::Debug::LogError("Renderer: cannot render the text \"" + text + "\": " + TTF_GetError());
            e.rendered = {};
        }
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame;
    return it->second.rendered;
}

void TextCache::Evict(long frame) {
    const bool full = entries_.size() > kMaxEntries;
    if (!full && frame - lastSweep_ < kSweepEvery) return;
    lastSweep_ = frame;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const long idle = frame - it->second.lastUsed;
        // Over the cap, everything not drawn in this very frame goes.
        if (idle > kUnusedFrames || (full && idle > 0)) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
