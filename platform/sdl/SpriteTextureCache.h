#pragma once
// GPU textures of sprites, made on first use and kept while the sprite lives and is drawn.
// Keyed by the sprite's address; the weak pointer tells a reused address from the old sprite.
#include <memory>
#include <unordered_map>

#include "engine/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SpriteTextureCache {
public:
    explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // Null for an empty sprite or when the texture cannot be made (logged once per sprite).
    SDL_Texture* Get(const engine::SpritePtr& sprite, long frame);
    // Drops textures of sprites that are gone or have not been drawn for a while.
    void Evict(long frame);
    int size() const { return static_cast<int>(entries_.size()); }

    static constexpr long kUnusedFrames = 600;

private:
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Sprite*, Entry> entries_;
};

}  // namespace sdl
