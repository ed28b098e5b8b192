#pragma once
// Rendered text textures. A string is rendered once per (text, pixel size, bold, line alignment,
// outline, ink), and its alpha modulated when drawn, so fades never render it again. The ink is
// white, tinted when drawn, where modulating costs nothing; the software renderer asks for the
// text's own colour instead, since a colour-modulated copy takes SDL's slow blending path there.
// Entries that go undrawn for a while are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class FontSet;

class TextCache {
public:
    enum class LineAlign { Left, Center, Right };

    struct Rendered {
        SDL_Texture* texture = nullptr;  // null for empty text or a failed rendering
        int width = 0, height = 0;       // pixels
        void* entry = nullptr;           // the cache's own, for Stretched; valid in the frame it was got
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Lines break only at '\n'. With `outline` > 0, the glyphs grown by that many pixels on every
    // side (the rim of an outlined label; its picture is 2 x outline pixels larger each way).
    // `ink` is 0xRRGGBB.
    Rendered Get(const std::string& text, int pixelSize, bool bold, LineAlign align, long frame, int outline = 0,
                 uint32_t ink = kWhiteInk);
    // The rendered text stretched (filtered) to width x height pixels, for the software renderer,
    // which otherwise stretches it anew on every draw: made once that size was drawn in the frame
    // before too, or twice in this one; null until then (draw `rendered` itself).
    SDL_Texture* Stretched(const Rendered& rendered, int width, int height, long frame);
    void Evict(long frame);

    int size() const { return static_cast<int>(entries_.size()); }
    long renders() const { return renders_; }  // how many times text was rendered (diagnostics)
    long copiesMade() const { return copiesMade_; }  // stretched copies made (diagnostics)

    static constexpr uint32_t kWhiteInk = 0xffffff;
    static constexpr long kUnusedFrames = 120;
    static constexpr long kSweepEvery = 60;
    static constexpr size_t kMaxEntries = 256;
    static constexpr int kMinPixelSize = 2;
    static constexpr int kMaxPixelSize = 480;
    static constexpr int kMaxCopySide = 4096;

private:
    using Key = std::tuple<std::string, int, bool, LineAlign, int, uint32_t>;
    struct Copy {
        SDL_Texture* texture = nullptr;  // null until its size is steady
        long firstSeen = 0, lastUsed = 0;
    };
    struct Entry {
        Rendered rendered;
        long lastUsed = 0;
        std::map<std::pair<int, int>, Copy> copies;  // by width and height
    };
    SDL_Texture* MakeCopy(SDL_Texture* source, int width, int height);
    static void DropCopies(Entry& e, long frame, bool all);
    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::map<Key, Entry> entries_;
    long renders_ = 0;
    long copiesMade_ = 0;
    long lastSweep_ = 0;
};

}  // namespace sdl
