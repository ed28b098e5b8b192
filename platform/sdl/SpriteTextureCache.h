#pragma once
// GPU textures of sprites, made on first use and kept while the sprite lives and is drawn.
// Keyed by the sprite's address; the weak pointer tells a reused address from the old sprite.
//
// For the software renderer, which scales slowly on every draw, it also keeps copies scaled to
// the size they are drawn at, once a sprite has been drawn at that size in two frames running
// (so sizes that animate are drawn from the original instead of making a copy per frame), or
// twice in one frame (many cells popping at one size). A sliced sprite's copy is the whole
// picture at that size, caps at their ends, so it is drawn in one piece.
//
// A software texture is a second copy of the sprite's pixels: there the texture of a sprite
// drawn from its scaled copies goes a few frames after its last use (it is made again from the
// sprite when needed), and a copy drawn only into the cached layer's picture, which keeps what
// it drew (the board's tiles), goes once nothing else draws it; a picture drawn once into the
// layer (the backdrop at the screen's size) is drawn from a copy destroyed right after.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/ui/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class SpriteTextureCache {
public:
    SpriteTextureCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}
    ~SpriteTextureCache();
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    // Null for an empty sprite or when the texture cannot be made (logged once per sprite).
    SDL_Texture* Get(const engine::SpritePtr& sprite, long frame);
    struct Scaled {
        SDL_Texture* texture = nullptr;  // null while that size is not yet steady
        bool opaque = false;             // every pixel fully opaque: may be copied without blending
        // The longest run of wholly opaque rows, [opaqueTop, opaqueBottom): a plate's middle,
        // between its rounded corners, may be copied without blending too.
        int opaqueTop = 0, opaqueBottom = 0;
    };
    // The sprite scaled to width x height pixels, its channels multiplied by `tint` (0xRRGGBBAA)
    // as a colour- and alpha-modulated draw would: such a copy is drawn without modulation, which
    // the software renderer blends several times faster (many cells fading at once).
    // Made once the size is steady (drawn in two frames running) or drawn twice in one frame.
    Scaled GetScaled(const engine::SpritePtr& sprite, int width, int height, long frame, uint32_t tint = kNoTint);
    // The same, made at once, for a picture that keeps what it is drawn into (the cached layer's):
    // released by ReleaseLayerCopies unless drawn elsewhere too.
    Scaled GetForLayer(const engine::SpritePtr& sprite, int width, int height, long frame);
    // For the cached layer's picture, a copy only where it pays: the one there is (a picture
    // drawn elsewhere at that size), or one made the second time the layer draws the sprite at
    // that size in a frame (the board's tiles). Null the first time: the caller draws from a
    // MakeLoose copy and destroys it at once (the backdrop, the board's frame).
    Scaled FindForLayer(const engine::SpritePtr& sprite, int width, int height, long frame);
    // A copy as GetScaled makes it, kept by no one: the caller destroys its texture (counted in
    // peakScaledBytes as held beside the kept copies).
    Scaled MakeLoose(const engine::SpritePtr& sprite, int width, int height);
    // Frees the copies drawn into the layer that nothing else drew in this frame or the one
    // before (the renderer calls it after each frame it draws).
    void ReleaseLayerCopies(long frame);
    // Every pixel of the sprite fully opaque (remembered per sprite).
    bool IsOpaque(const engine::SpritePtr& sprite, long frame);
    // Drops textures of sprites that are gone or have not been drawn for a while.
    void Evict(long frame);
    int size() const { return static_cast<int>(entries_.size()); }
    // Pixel bytes held: by the sprites' own textures, by the scaled copies, and the most the
    // scaled copies held at once.
    size_t textureBytes() const { return textureBytes_; }
    size_t scaledBytes() const { return scaledBytes_; }
    size_t peakScaledBytes() const { return peakScaledBytes_; }

    static constexpr uint32_t kNoTint = 0xffffffffu;
    static constexpr long kUnusedFrames = 600;
    static constexpr long kUnusedScaledFrames = 120;
    // In software, a sprite's own texture not drawn for longer than this (found at a sweep).
    static constexpr long kUnusedSoftwareFrames = 2;
    // Larger copies are not worth their memory.
    static constexpr int kMaxScaledSide = 4096;

private:
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        SDL_Texture* texture = nullptr;  // null until drawn, and in software once unused a while
        size_t bytes = 0;                // of the texture's pixels
        bool failed = false;             // the texture could not be made: not tried again
        long lastUsed = 0;   // drawn or asked about
        long lastDrawn = 0;  // drawn from the texture
        int opaque = -1;     // unknown until asked
    };
    struct ScaledKey {
        const engine::Sprite* sprite;
        int width, height;
        uint32_t tint;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.width) * 73856093u) ^
                   (static_cast<size_t>(k.height) * 19349663u) ^ (static_cast<size_t>(k.tint) * 83492791u);
        }
    };
    struct ScaledEntry {
        std::weak_ptr<const engine::Sprite> sprite;
        Scaled scaled;  // texture null until the size has been steady
        long firstSeen = 0;
        long lastUsed = 0;
        long lastInLayer = -1;   // the frame it was last drawn into the layer
        long lastElsewhere = -1; // the frame it was last drawn anywhere else
    };
    using ScaledMap = std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash>;
    Entry& EntryOf(const engine::SpritePtr& sprite);
    // The entry of the sprite's copy at that size, added without a copy (`added`) when there is
    // none or the sprite's address now holds another sprite; null for no sprite or a size not copied.
    ScaledEntry* FindOrAdd(const engine::SpritePtr& sprite, const ScaledKey& key, long frame, bool& added);
    void MakeCopy(ScaledEntry& e, const engine::Sprite& sprite, const ScaledKey& key);
    ScaledMap::iterator DropCopy(ScaledMap::iterator it);
    void DropTexture(Entry& e);

    SDL_Renderer* renderer_;
    bool software_;
    std::unordered_map<const engine::Sprite*, Entry> entries_;
    ScaledMap scaled_;
    size_t textureBytes_ = 0, scaledBytes_ = 0, peakScaledBytes_ = 0;
};

}  // namespace sdl
