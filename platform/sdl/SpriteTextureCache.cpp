#include "platform/sdl/SpriteTextureCache.h"

#include <SDL.h>

#include "engine/Debug.h"

namespace sdl {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const engine::Sprite& s) {
    if (s.width <= 0 || s.height <= 0 || s.pixels.size() < static_cast<size_t>(s.width) * s.height) return nullptr;
    // 0xAARRGGBB words in native byte order are exactly SDL's packed ARGB8888.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, s.pixels.data(), s.width * static_cast<int>(sizeof(uint32_t)));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SpriteTextureCache::Get(const engine::SpritePtr& sprite, long frame) {
    if (!sprite) return nullptr;
    auto it = entries_.find(sprite.get());
    if (it != entries_.end() && it->second.sprite.lock() != sprite) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.sprite = sprite;
        e.texture = MakeTexture(renderer_, *sprite);
        if (!e.texture)
            engine::Debug::LogError("Renderer: cannot make a texture for sprite \"" + sprite->name + "\" (" +
                                    std::to_string(sprite->width) + " x " + std::to_string(sprite->height) + ")");
        it = entries_.emplace(sprite.get(), e).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

void SpriteTextureCache::Evict(long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired() || frame - it->second.lastUsed > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
