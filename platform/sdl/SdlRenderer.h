#pragma once
// Draws a scene into the window: active objects depth first in sibling order (Image, Text and
// particles, per component order), then the immediate GUI labels. Uses an accelerated renderer
// when there is one, the software renderer otherwise (SDL_RENDER_DRIVER is honoured).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/ScreenMapping.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Viewport.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Scene;
class Text;
struct GUILabel;
}  // namespace engine

namespace sdl {

class FontSet;
class SpriteTextureCache;

class SdlRenderer {
public:
    // Throws StartupError when no renderer can be made or a font is missing. With `openFonts`
    // false the fonts wait for OpenFonts(), which must come before the first frame is drawn.
    SdlRenderer(SDL_Window* window, const std::string& fontFolder, bool openFonts = true);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    // Opens the fonts (once); throws StartupError when one is missing.
    void OpenFonts();

    // Re-reads the window's drawable size; call before each frame (and after resizes).
    const Viewport& UpdateViewport();
    const Viewport& viewport() const { return viewport_; }

    void SetVSync(bool on);
    // Clears the window (black bars included) and draws the scene and the GUI labels; or, for a
    // scene held back to be prepared (PrepareNewScenes), draws nothing.
    void Draw(const engine::Scene& scene);
    // From now on a scene drawn for the first time is prepared before it shows: its texts are
    // rendered and its pictures' textures made, for about `budget` per call (a piece once begun
    // runs to its end; zero: one piece a call), and its frames draw nothing until that is done,
    // so that no call is long (the browser's start, where each step is a task the page waits
    // for). A later frame whose new texts and pictures take longer than `holdAfter` (a screen's
    // first opening) is held and prepared the same way. Off by default: the desktop draws at once.
    void PrepareNewScenes(std::chrono::microseconds budget, std::chrono::microseconds holdAfter) {
        prepareNewScenes_ = true;
        prepareBudget_ = budget;
        holdAfter_ = holdAfter;
    }
    // Whether the last Draw drew nothing: its frame is held back until PrepareHeld is done. The
    // caller must not present such a frame.
    bool held() const { return held_; }
    // Goes on preparing the held frame's scene, which must be the one the held Draw was given
    // and unchanged since; true once it is prepared and drawn (the frame may then be presented).
    bool PrepareHeld(const engine::Scene& scene);
    void Present();
    // The game screen's pixels as 0xAARRGGBB, row-major from the top; false on failure.
    bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) const;

    SDL_Renderer* get() const { return renderer_; }
    std::string driverName() const;
    TextCache& texts() { return *texts_; }
    SpriteTextureCache& sprites() { return *sprites_; }

    // Text is rendered at the canvas's pixel size times the object's own scale, rounded to half
    // octaves, so a scale animation re-renders a few times rather than every frame.
    static float QuantiseTextScale(float relativeScale);
    // Text drawn within this share of its rendered size is drawn unscaled, pixel-aligned.
    static constexpr float kTextSnap = 0.02f;
    // A particle drawn by the software renderer: a square rim at this share of its size and alpha
    // under a solid core at this share of its size; together they hold about as much colour as
    // the soft round dot the other renderers draw.
    static constexpr float kFragmentRim = 0.8f;
    static constexpr float kFragmentRimAlpha = 0.5f;
    static constexpr float kFragmentCore = 0.5f;
    // A copy whose opaque rows hold at least this many pixels is drawn in three pieces, its
    // opaque middle copied without blending: below it the extra calls cost more than they save.
    static constexpr int kOpaqueBandPixels = 4096;

private:
    // Which part of the scene a walk covers: all of it, the cached layer (what is drawn up to
    // and including the layer's subtree), or the rest after the layer.
    enum class Part { All, Layer, Rest };
    // Sets up the frame's mapping from the scene's camera and canvas.
    void BeginWalk();
    // One pass of preparation over the scene (the draw's walk, rendering and uploading only);
    // false when the budget ended it early.
    bool Prepare(const engine::Scene& scene, std::chrono::microseconds budget);
    void DrawObject(const engine::GameObject& go);
    void DrawComponents(const engine::GameObject& go);
    // Draws the cached layer from its picture, re-drawing the picture when the layer changed.
    // False when the scene has no layer (or the renderer cannot keep one): draw it all.
    bool DrawCachedLayer(const engine::Scene& scene);
    const engine::GameObject* FindLayer(const engine::GameObject& go) const;
    void HashObject(const engine::GameObject& go, uint64_t& h);
    void DrawImage(const engine::Image& image, const engine::GameObject& go);
    // A sprite with slice caps (engine::Sprite::sliceCap) from its texture of texW x texH pixels
    // whose caps are `cap` columns wide, into `full`, of which the left `fill` part shows.
    void DrawSliced(SDL_Texture* t, int texW, int texH, int cap, const SDL_FRect& full, float fill);
    void DrawText(const engine::Text& text, const engine::GameObject& go);
    // A rendered text into `at`, modulated by `c` as far as its ink leaves to do; in software one
    // stretched to a size kept from the frame before is drawn from its copy at that size.
    void CopyText(const TextCache::Rendered& t, const SDL_FRect& at, const engine::Color& c);
    void DrawParticles(const engine::ParticleSystem& ps, const engine::GameObject& go);
    void DrawLabel(const engine::GUILabel& label);
    // Particle fragments wait in one list per colour until something else is drawn (or the walk
    // ends), so that neighbouring particle systems share their calls.
    std::vector<SDL_FRect>& Fragments(const engine::Color& c);
    // The pixels of `outer` outside `hole`, as the software renderer fills them, in up to four
    // rectangles of whole pixels.
    static void PushRing(std::vector<SDL_FRect>& into, const SDL_FRect& outer, const SDL_FRect& hole);
    void FlushFragments();
    bool Visible(const engine::Rect& r) const;
    // Whether the first thing drawn is an opaque picture over the whole window, so that clearing
    // the window first would be wasted work.
    bool CoveredByFirstImage(const engine::Scene& scene);
    bool FirstDrawnCovers(const engine::GameObject& go, bool& decided);
    // The bars beside a letterboxed game screen: black, then, when the scene's first drawn
    // thing is a picture (its backdrop), that picture's outer columns stretched over them, so the
    // backdrop runs on to the window's edges; every plain colour over the whole screen (a dimming
    // layer, a fade) is laid over the bars too.
    void ClearBars(const engine::Scene& scene);
    void CoverBars(const engine::GameObject& go);
    const engine::Image* FirstDrawnImage(const engine::GameObject& go, bool& decided) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    std::string fontFolder_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    Viewport viewport_;
    ScreenMapping mapping_;
    float canvasPixelsPerUnit_ = 0;  // 0: no canvas this frame
    bool software_ = false;          // scaling costs on every draw: draw pre-scaled copies
    long frame_ = 0;
    long clearsSkipped_ = 0;
    Part part_ = Part::All;
    bool prepareNewScenes_ = false;
    std::chrono::microseconds prepareBudget_{0}, holdAfter_{0};
    bool held_ = false;
    bool preparing_ = false;   // the walk renders and uploads, and draws nothing
    bool overBudget_ = false;  // the preparing walk stops
    std::chrono::steady_clock::time_point prepareEnd_;
    std::optional<std::string> preparedScene_;  // by name: a scene loaded after another may take its address
    const engine::GameObject* layer_ = nullptr;
    bool pastLayer_ = false;  // the walk has finished the layer's subtree
    SDL_Texture* layerPicture_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    uint64_t layerHash_ = 0;  // of what the picture shows
    long layerRedraws_ = 0;
    struct FragmentBatch {
        uint32_t colour;  // RGBA, 8 bits each
        std::vector<SDL_FRect> rects;
    };
    std::vector<FragmentBatch> fragments_;

public:
    long clearsSkipped() const { return clearsSkipped_; }
    long layerRedraws() const { return layerRedraws_; }
};

}  // namespace sdl
