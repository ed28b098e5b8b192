#pragma once
// Draws a scene into the window: active objects depth first in sibling order (Image, Text and
// particles, per component order), then the immediate GUI labels. Uses an accelerated renderer
// when there is one, the software renderer otherwise (SDL_RENDER_DRIVER is honoured).
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/ScreenMapping.h"
#include "platform/sdl/Viewport.h"

struct SDL_Renderer;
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
class TextCache;

class SdlRenderer {
public:
    // Throws StartupError when no renderer can be made or a font is missing.
    SdlRenderer(SDL_Window* window, const std::string& fontFolder);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Re-reads the window's drawable size; call before each frame (and after resizes).
    const Viewport& UpdateViewport();
    const Viewport& viewport() const { return viewport_; }

    void SetVSync(bool on);
    // Clears the window (black bars included) and draws the scene and the GUI labels.
    void Draw(const engine::Scene& scene);
    void Present();
    // The game screen's pixels as 0xAARRGGBB, row-major from the top; false on failure.
    bool ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) const;

    SDL_Renderer* get() const { return renderer_; }
    std::string driverName() const;
    TextCache& texts() { return *texts_; }
    SpriteTextureCache& sprites() { return *sprites_; }
    long framesDrawn() const { return frame_; }

    // Text is rendered at the canvas's pixel size times the object's own scale, rounded to half
    // octaves, so a scale animation re-renders a few times rather than every frame.
    static float QuantiseTextScale(float relativeScale);
    // Text drawn within this share of its rendered size is drawn unscaled, pixel-aligned.
    static constexpr float kTextSnap = 0.02f;

private:
    void DrawObject(const engine::GameObject& go);
    void DrawImage(const engine::Image& image, const engine::GameObject& go);
    void DrawText(const engine::Text& text, const engine::GameObject& go);
    void DrawParticles(const engine::ParticleSystem& ps, const engine::GameObject& go);
    void DrawLabel(const engine::GUILabel& label);
    bool Visible(const engine::Rect& r) const;
    // Whether the first thing drawn is an opaque picture over the whole window, so that clearing
    // the window first would be wasted work.
    bool CoveredByFirstImage(const engine::Scene& scene);
    bool FirstDrawnCovers(const engine::GameObject& go, bool& decided);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    Viewport viewport_;
    ScreenMapping mapping_;
    float canvasPixelsPerUnit_ = 0;  // 0: no canvas this frame
    bool software_ = false;          // scaling costs on every draw: draw pre-scaled copies
    long frame_ = 0;
    long clearsSkipped_ = 0;

public:
    long clearsSkipped() const { return clearsSkipped_; }
};

}  // namespace sdl
