#pragma once
// GPU textures of sprites, made on first use and kept while the sprite lives and is drawn.
// Keyed by the sprite's address; the weak pointer tells a reused address from the old sprite.
//
// For the software renderer, which scales slowly on every draw, it also keeps copies scaled to
// the size they are drawn at, once a sprite has been drawn at that size in two frames running
// (so sizes that animate are drawn from the original instead of making a copy per frame). A sliced
// sprite's copy is the whole picture at that size, caps at their ends, so it is drawn in one piece.
#include <memory>
#include <unordered_map>

#include "engine/ui/Sprite.h"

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
    struct Scaled {
        SDL_Texture* texture = nullptr;  // null while that size is not yet steady
        bool opaque = false;             // every pixel fully opaque: may be copied without blending
    };
    // The sprite scaled to width x height pixels.
    Scaled GetScaled(const engine::SpritePtr& sprite, int width, int height, long frame);
    // The same, made at once: for many small pictures of a few steady sizes (particles).
    Scaled GetAtSize(const engine::SpritePtr& sprite, int width, int height, long frame);
    // Every pixel of the sprite fully opaque (remembered per sprite).
    bool IsOpaque(const engine::SpritePtr& sprite, long frame);
    // Drops textures of sprites that are gone or have not been drawn for a while.
    void Evict(long frame);
    int size() const { return static_cast<int>(entries_.size()); }

    static constexpr long kUnusedFrames = 600;
    static constexpr long kUnusedScaledFrames = 120;
    // Larger copies are not worth their memory.
    static constexpr int kMaxScaledSide = 4096;

private:
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        int opaque = -1;  // unknown until asked
    };
    struct ScaledKey {
        const engine::Sprite* sprite;
        int width, height;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.width) * 73856093u) ^
                   (static_cast<size_t>(k.height) * 19349663u);
        }
    };
    struct ScaledEntry {
        std::weak_ptr<const engine::Sprite> sprite;
        Scaled scaled;  // texture null until the size has been steady
        long firstSeen = 0;
        long lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Sprite*, Entry> entries_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled_;
};

}  // namespace sdl
