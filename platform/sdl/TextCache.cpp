/*
 * Renders strings to textures once and hands the same texture back on later draws. Get finds or
 * renders an entry, Stretched keeps resized copies inside that entry, and Evict sweeps both. The
 * caller's frame number is the only clock: each use stamps it, and age is the difference from it.
 * A Rendered from Get points into the map, so it must not reach Stretched once Evict has erased
 * its entry.
 */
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

// Must run while the renderer still exists, since its textures belong to it.
TextCache::~TextCache() {
    for (auto& [key, e] : entries_) {
        DropCopies(e, 0, true);
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    }
}

void TextCache::DropCopies(Entry& e, long frame, bool all) {
    for (auto it = e.copies.begin(); it != e.copies.end();) {
        const long idle = frame - it->second.lastUsed;
        // Sizes seen once (a scale animation's) go at the next sweep, made copies once unused.
        if (all || idle > kUnusedFrames || (!it->second.texture && idle > 1)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = e.copies.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the source's colour and alpha modulation reset to full, so a caller sets its own after
// this, not before. Null means the copy could not be made, and the source is still usable.
SDL_Texture* TextCache::MakeCopy(SDL_Texture* source, int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    // The filtered stretch a scaled draw makes before it blends, kept: the source's pixels, alpha
    // and all, replace the copy's.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    }
    // Put back on failure too, so the caller's drawing goes on into the target it had.
    SDL_SetRenderTarget(renderer_, target);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

// A size first drawn in frame 10 returns null. A second draw in frame 10, or one in frame 11,
// makes the copy. If the next draw is in frame 13 instead, the count restarts there and frame 14
// makes it.
SDL_Texture* TextCache::Stretched(const Rendered& rendered, int width, int height, long frame) {
    auto* e = static_cast<Entry*>(rendered.entry);
    if (!e || !rendered.texture || width <= 0 || height <= 0 || width > kMaxCopySide || height > kMaxCopySide) return nullptr;
    auto [it, added] = e->copies.try_emplace({width, height});
    Copy& c = it->second;
    if (added) {
        c.firstSeen = c.lastUsed = frame;
        return nullptr;
    }
    // Read before lastUsed is overwritten below; afterwards it would be true on every call.
    const bool again = c.lastUsed == frame;
    if (frame - c.lastUsed > 1) c.firstSeen = frame;
    c.lastUsed = frame;
    // A failed copy stays null and is tried again at the next draw that qualifies.
    if (!c.texture && (frame > c.firstSeen || again) && (c.texture = MakeCopy(rendered.texture, width, height)))
        ++copiesMade_;
    return c.texture;
}

// Sizes are clamped before the key is built, so requests for 480 and 1000 share one entry. A
// failed rendering is stored as well: it is logged once and not tried again until its entry is
// evicted.
TextCache::Rendered TextCache::Get(const std::string& text, int pixelSize, bool bold, LineAlign align, long frame,
                                   int outline, uint32_t ink) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    ink &= kWhiteInk;
    Key key{text, pixelSize, bold, align, outline, ink};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        ++renders_;
        if (TTF_Font* face = fonts_.Face(bold, pixelSize)) {
            const TtfLibrary& ttf = fonts_.ttf();
            ttf.SetFontWrappedAlign(face, TtfAlign(align));
            // Each cast keeps the low byte: 0x336699 gives 0x33, 0x66, 0x99.
            const SDL_Color colour{static_cast<Uint8>(ink >> 16), static_cast<Uint8>(ink >> 8), static_cast<Uint8>(ink), 255};
            // The faces are shared: the outline is set for this rendering only.
            ttf.SetFontOutline(face, outline);
            // Wrap length 0: break lines only at '\n'.
            SDL_Surface* s = ttf.RenderUTF8_Blended_Wrapped(face, text.c_str(), colour, 0);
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
            // Clears the width and height too, which are already set when only the texture failed.
            e.rendered = {};
        }
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame;
    Rendered out = it->second.rendered;
    // Map nodes do not move, so later insertions leave this pointer valid.
    out.entry = &it->second;
    return out;
}

// Sweeps every 60 frames, or at once when over 256 entries. An entry last used in frame 100
// survives a sweep at 180 (idle 80) and goes at 240 (idle 140).
void TextCache::Evict(long frame) {
    const bool full = entries_.size() > kMaxEntries;
    if (!full && frame - lastSweep_ < kSweepEvery) return;
    lastSweep_ = frame;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const long idle = frame - it->second.lastUsed;
        // Over the cap, everything not drawn in this very frame goes.
        if (idle > kUnusedFrames || (full && idle > 0)) {
            DropCopies(it->second, frame, true);
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            DropCopies(it->second, frame, false);
            ++it;
        }
    }
}

}  // namespace sdl
