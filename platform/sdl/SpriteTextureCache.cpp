/*
 * Turns sprites' pixels into SDL textures and keeps them between frames: one unscaled texture per
 * sprite, and stretched, optionally tinted copies keyed by sprite address, size and tint. Entries
 * hold their sprite weakly, so the cache does not keep it alive, and an address reused by another
 * sprite is noticed at lookup. The frame number passed in decides when a copy is worth making and,
 * in Evict, when it has been idle too long. Byte totals follow each texture made and dropped.
 * Pixels are read only when something is made, so a sprite's pixels must not change while it is
 * cached.
 */
#include "platform/sdl/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace sdl {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const engine::Sprite& s) {
    // SDL reads width times height pixels from the bare pointer below, so a shorter pixel array
    // would be read past its end. The cast to size_t keeps the product from overflowing an int.
    if (s.width <= 0 || s.height <= 0 || s.pixels.size() < static_cast<size_t>(s.width) * s.height) return nullptr;
    // 0xAARRGGBB words in native byte order are exactly SDL's packed ARGB8888.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, s.pixels.data(), s.width * static_cast<int>(sizeof(uint32_t)));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// A sliced sprite stretched to w x h as the renderer draws it: the sprite scaled to height h at its
// own aspect, its caps put at the two ends and the middle column repeated between them.
bool StretchSliced(SDL_Surface* src, const engine::Sprite& s, SDL_Surface* dst) {
    const int w = dst->w, h = dst->h;
    // The cap scales with the height. A 100 x 50 sprite with a cap of 20, drawn 300 x 100, gets
    // caps of 40 and a narrow version 200 wide.
    const int cap = static_cast<int>(std::lround(static_cast<double>(s.sliceCap) * h / s.height));
    // At least one column must lie between the caps, because column cap is the one repeated below.
    const int narrow = std::max(2 * cap + 1, static_cast<int>(std::lround(static_cast<double>(s.width) * h / s.height)));
    // With no cap left, caps that fill the width, or a target no wider than the sprite's own
    // aspect gives, there is no middle to lengthen and a plain stretch is used.
    if (cap <= 0 || 2 * cap >= w || narrow >= w) return SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0;
    SDL_Surface* mid = SDL_CreateRGBSurfaceWithFormat(0, narrow, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool ok = mid && SDL_SoftStretchLinear(src, nullptr, mid, nullptr) == 0;
    if (ok)
        for (int y = 0; y < h; ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mid->pixels) + y * mid->pitch);
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch);
            std::copy(in, in + cap, out);
            // In the 300-wide example, columns 0 to 39 are the left cap, 40 to 259 repeat column
            // 40 of the narrow version, and its columns 160 to 199 end the row.
            std::fill(out + cap, out + w - cap, in[cap]);
            std::copy(in + narrow - cap, in + narrow, out + w - cap);
        }
    SDL_FreeSurface(mid);
    return ok;
}

// Each channel times the tint's, truncated as SDL's modulating blitters do, so that the copy
// blends to what the modulated draw of the plain copy would.
void ApplyTint(SDL_Surface* s, uint32_t tint) {
    // The tint is packed as RRGGBBAA while the pixels are AARRGGBB, so the shifts differ between
    // the two.
    const uint32_t r = tint >> 24, g = tint >> 16 & 0xff, b = tint >> 8 & 0xff, a = tint & 0xff;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            // Integer division drops the fraction: a channel of 200 under a tint of 128 gives
            // 25600 / 255, which is 100.
            row[x] = ((p >> 24) * a / 255) << 24 | ((p >> 16 & 0xff) * r / 255) << 16 | ((p >> 8 & 0xff) * g / 255) << 8 |
                     (p & 0xff) * b / 255;
        }
    }
}

// Finds the tallest unbroken band of rows whose pixels all have full alpha; opaqueBottom is
// exclusive. The loop runs one step past the last row so that a band touching the bottom edge is
// closed too. With rows 1 to 3 opaque out of 5, the band closes at y = 4 as top 1, bottom 4. Of
// equally tall bands the upper one stays.
void FindOpaqueRows(const SDL_Surface* s, SpriteTextureCache::Scaled& out) {
    int runStart = 0;
    for (int y = 0; y <= s->h; ++y) {
        bool opaque = y < s->h;
        if (opaque) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            opaque = std::all_of(row, row + s->w, [](uint32_t p) { return (p >> 24) == 0xff; });
        }
        if (opaque) continue;
        if (y - runStart > out.opaqueBottom - out.opaqueTop) {
            out.opaqueTop = runStart;
            out.opaqueBottom = y;
        }
        runStart = y + 1;
    }
}

// Fills dst and describes its opacity in out. Either surface may be null, which counts as failure,
// so callers pass on what SDL returned without checking it first.
bool Stretch(SDL_Surface* src, const engine::Sprite& s, SDL_Surface* dst, uint32_t tint, SpriteTextureCache::Scaled& out) {
    const bool stretched = src && dst &&
                           (s.sliceCap > 0 ? StretchSliced(src, s, dst) : SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0);
    if (!stretched) return false;
    // Tinting comes before the row search because the tint's alpha can make opaque rows
    // translucent: 255 under an alpha of 254 becomes 254.
    if (tint != SpriteTextureCache::kNoTint) ApplyTint(dst, tint);
    out.opaque = (tint & 0xff) == 0xff &&
                 std::all_of(s.pixels.begin(), s.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    FindOpaqueRows(dst, out);
    return true;
}

// Makes one stretched texture, or returns one with a null texture on failure. The first route
// writes into a locked streaming texture; if that cannot be created or locked, the stretch goes to
// a separate surface that is then turned into a texture.
SpriteTextureCache::Scaled MakeScaledTexture(SDL_Renderer* renderer, const engine::Sprite& s, int w, int h, uint32_t tint) {
    SpriteTextureCache::Scaled out;
    if (s.width <= 0 || s.height <= 0 || s.pixels.size() < static_cast<size_t>(s.width) * s.height) return out;
    // This surface borrows the sprite's pixels and is only read from, which is why the const_cast
    // does no harm. Freeing it leaves the pixels with the sprite.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.pixels.data()), s.width, s.height, 32,
                                                          s.width * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    // Stretched straight into the texture's own pixels (in software, the picture it draws from):
    // a copy as large as the screen is then held once while it is made, not twice.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        const bool ok = Stretch(src, s, dst, tint, out);
        // The surface only wraps the locked memory, so it goes before the unlock makes that
        // pointer invalid.
        SDL_FreeSurface(dst);
        SDL_UnlockTexture(t);
        if (ok) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            out.texture = t;
        } else {
            SDL_DestroyTexture(t);
            out = {};
        }
        SDL_FreeSurface(src);
        return out;
    }
    // A texture that was created but could not be locked is given up before the second route
    // starts.
    if (t) SDL_DestroyTexture(t);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (Stretch(src, s, dst, tint, out)) {
        out.texture = SDL_CreateTextureFromSurface(renderer, dst);
        if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return out;
}

// Both factors are widened before multiplying. A 1000 x 500 texture counts as 2,000,000 bytes, at
// four per pixel.
size_t Bytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t); }

bool AllOpaque(const engine::Sprite& s) {
    return std::all_of(s.pixels.begin(), s.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
}

}  // namespace

// The renderer must still exist here: SDL_DestroyRenderer frees its textures itself, and
// destroying them afterwards would touch freed memory.
SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : scaled_)
        if (e.scaled.texture) SDL_DestroyTexture(e.scaled.texture);
}

// The entry must not hold a texture yet, or that one would leak and its bytes stay counted; the
// callers test for this. After a failure the entry stays empty and a later request tries again.
void SpriteTextureCache::MakeCopy(ScaledEntry& e, const engine::Sprite& sprite, const ScaledKey& key) {
    e.scaled = MakeScaledTexture(renderer_, sprite, key.width, key.height, key.tint);
    if (!e.scaled.texture) return;
    scaledBytes_ += Bytes(key.width, key.height);
    peakScaledBytes_ = std::max(peakScaledBytes_, scaledBytes_);
}

// The size comes from the key, as in MakeCopy, so exactly what was added is subtracted. Returning
// the next iterator lets the sweeps erase while they walk the map.
SpriteTextureCache::ScaledMap::iterator SpriteTextureCache::DropCopy(ScaledMap::iterator it) {
    if (it->second.scaled.texture) {
        SDL_DestroyTexture(it->second.scaled.texture);
        scaledBytes_ -= Bytes(it->first.width, it->first.height);
    }
    return scaled_.erase(it);
}

// Only the texture goes; the entry keeps its opacity answer, and Get can make the texture again.
void SpriteTextureCache::DropTexture(Entry& e) {
    if (!e.texture) return;
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    textureBytes_ -= e.bytes;
    e.bytes = 0;
}

// Returns the entry for this key, making an empty one if needed, or null for a missing sprite or a
// side outside 1 to kMaxScaledSide. The added flag tells callers that the matching frame number is
// the entry's own creation, not an earlier draw.
SpriteTextureCache::ScaledEntry* SpriteTextureCache::FindOrAdd(const engine::SpritePtr& sprite, const ScaledKey& key,
                                                                long frame, bool& added) {
    added = false;
    if (!sprite || key.width <= 0 || key.height <= 0 || key.width > kMaxScaledSide || key.height > kMaxScaledSide)
        return nullptr;
    auto it = scaled_.find(key);
    // The address now holds another sprite: the old one's copy is of other pixels.
    if (it != scaled_.end() && it->second.sprite.lock() != sprite) it = (DropCopy(it), scaled_.end());
    if (it == scaled_.end()) {
        ScaledEntry e;
        e.sprite = sprite;
        e.firstSeen = e.lastUsed = frame;
        it = scaled_.emplace(key, e).first;
        added = true;
    }
    return &it->second;
}

// A copy is made on the second draw in one frame or on a draw in the following frame; until then
// the returned texture is null. First drawn in frame 10, a size gets its copy in frame 11, but if
// it next appears in frame 13 the count restarts there. A copy already made is returned even after
// such a gap.
SpriteTextureCache::Scaled SpriteTextureCache::GetScaled(const engine::SpritePtr& sprite, int width, int height, long frame,
                                                         uint32_t tint) {
    const ScaledKey key{sprite.get(), width, height, tint};
    bool added = false;
    ScaledEntry* e = FindOrAdd(sprite, key, frame, added);
    if (!e) return {};
    // Drawn again in the same frame (many cells popping at one size): the copy costs one stretch
    // and saves every draw after it one, so it pays at once.
    const bool again = !added && e->lastUsed == frame;
    // Not drawn at this size in the previous frame: the size is moving; start counting again.
    if (frame - e->lastUsed > 1) e->firstSeen = frame;
    // The tests above need the previous lastUsed, so it is overwritten only now. lastElsewhere
    // records a draw outside a layer, which protects the copy from ReleaseLayerCopies.
    e->lastUsed = e->lastElsewhere = frame;
    if (!e->scaled.texture && (frame > e->firstSeen || again)) MakeCopy(*e, *sprite, key);
    return e->scaled;
}

// Unlike GetScaled, this makes the copy at the first request, without waiting for a repeat.
SpriteTextureCache::Scaled SpriteTextureCache::GetForLayer(const engine::SpritePtr& sprite, int width, int height,
                                                           long frame) {
    const ScaledKey key{sprite.get(), width, height, kNoTint};
    bool added = false;
    ScaledEntry* e = FindOrAdd(sprite, key, frame, added);
    if (!e) return {};
    e->lastUsed = e->lastInLayer = frame;
    if (!e->scaled.texture) MakeCopy(*e, *sprite, key);
    return e->scaled;
}

// Returns a copy that exists, but makes one only at the second layer request within the same
// frame. One request per frame, however many frames in a row, never makes one here.
SpriteTextureCache::Scaled SpriteTextureCache::FindForLayer(const engine::SpritePtr& sprite, int width, int height,
                                                            long frame) {
    const ScaledKey key{sprite.get(), width, height, kNoTint};
    bool added = false;
    ScaledEntry* e = FindOrAdd(sprite, key, frame, added);
    if (!e) return {};
    // Compared with lastInLayer rather than lastUsed, so a GetScaled draw in this frame does not
    // count as a repeat.
    const bool again = !added && e->lastInLayer == frame;
    e->lastUsed = e->lastInLayer = frame;
    if (!e->scaled.texture && again) MakeCopy(*e, *sprite, key);
    return e->scaled;
}

// The texture is not entered in the map, so the caller owns it and has to destroy it. Only the
// peak takes note of it, not the running total.
SpriteTextureCache::Scaled SpriteTextureCache::MakeLoose(const engine::SpritePtr& sprite, int width, int height) {
    if (!sprite || width <= 0 || height <= 0 || width > kMaxScaledSide || height > kMaxScaledSide) return {};
    Scaled made = MakeScaledTexture(renderer_, *sprite, width, height, kNoTint);
    // Held beside the kept copies while it is drawn.
    if (made.texture) peakScaledBytes_ = std::max(peakScaledBytes_, scaledBytes_ + Bytes(width, height));
    return made;
}

// Drops entries a layer has used unless GetScaled also drew them in this frame or the one before.
// At frame 20, a lastElsewhere of 19 keeps the copy and 18 releases it.
void SpriteTextureCache::ReleaseLayerCopies(long frame) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        const ScaledEntry& e = it->second;
        // Without a copy, the entry only counted the layer's draws.
        if (e.lastInLayer >= 0 && e.lastElsewhere < frame - 1) {
            it = DropCopy(it);
        } else {
            ++it;
        }
    }
}

// Looks the sprite up by address and replaces an entry whose weak pointer is expired or names
// another sprite, so its texture, failure mark and opacity are not carried over. The sprite must
// not be null.
SpriteTextureCache::Entry& SpriteTextureCache::EntryOf(const engine::SpritePtr& sprite) {
    auto it = entries_.find(sprite.get());
    if (it != entries_.end() && it->second.sprite.lock() != sprite) {
        DropTexture(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.sprite = sprite;
        it = entries_.emplace(sprite.get(), e).first;
    }
    return it->second;
}

bool SpriteTextureCache::IsOpaque(const engine::SpritePtr& sprite, long frame) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    Entry& e = EntryOf(sprite);
    e.lastUsed = frame;
    // A negative value means not yet examined, so the pixels are scanned once per entry. Asking
    // refreshes lastUsed but not lastDrawn, which keeps the entry without keeping its texture in
    // software mode.
    if (e.opaque < 0) e.opaque = AllOpaque(*sprite);
    return e.opaque == 1;
}

SDL_Texture* SpriteTextureCache::Get(const engine::SpritePtr& sprite, long frame) {
    if (!sprite) return nullptr;
    Entry& e = EntryOf(sprite);
    e.lastUsed = e.lastDrawn = frame;
    // A failure is remembered as well: the error is logged once, and no new attempt is made until
    // the entry itself is replaced or evicted.
    if (e.texture || e.failed) return e.texture;
    e.texture = MakeTexture(renderer_, *sprite);
    if (!e.texture) {
        e.failed = true;
        engine::Debug::LogError("Renderer: cannot make a texture for sprite \"" + sprite->name + "\" (" +
                                std::to_string(sprite->width) + " x " + std::to_string(sprite->height) + ")");
        return nullptr;
    }
    e.bytes = Bytes(sprite->width, sprite->height);
    textureBytes_ += e.bytes;
    return e.texture;
}

// Sweeps both maps, with frame as the current time. Entries of destroyed sprites go at once, the
// others after their idle limits.
void SpriteTextureCache::Evict(long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.sprite.expired() || frame - e.lastUsed > kUnusedFrames) {
            DropTexture(e);
            it = entries_.erase(it);
            continue;
        }
        // Made again from the sprite's pixels should it be drawn from them again.
        if (software_ && frame - e.lastDrawn > kUnusedSoftwareFrames) DropTexture(e);
        ++it;
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        const ScaledEntry& e = it->second;
        // An entry without a copy survives one idle frame because GetScaled needs it to recognise
        // a second frame in a row. Last used in frame 10, it is still there at 11 and goes at 12.
        const long idle = frame - e.lastUsed;
        // Sizes seen once (animations) are forgotten soon; made copies after a while.
        if (e.sprite.expired() || idle > kUnusedScaledFrames || (!e.scaled.texture && idle > 1)) {
            it = DropCopy(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
