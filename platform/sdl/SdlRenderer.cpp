#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/world/Camera.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Debug.h"
#include "engine/ui/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/StartupError.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

enum class VAlign { Top, Middle, Bottom };

TextCache::LineAlign LineAlignOf(engine::TextAlign a) {
    switch (a) {
        case engine::TextAlign::UpperLeft:
        case engine::TextAlign::MiddleLeft: return TextCache::LineAlign::Left;
        case engine::TextAlign::MiddleRight: return TextCache::LineAlign::Right;
        default: return TextCache::LineAlign::Center;
    }
}

VAlign VAlignOf(engine::TextAlign a) {
    switch (a) {
        case engine::TextAlign::UpperLeft:
        case engine::TextAlign::UpperCenter: return VAlign::Top;
        case engine::TextAlign::LowerCenter: return VAlign::Bottom;
        default: return VAlign::Middle;
    }
}

// Places a w x h block inside the rectangle as the alignment says.
SDL_FRect Place(const engine::Rect& r, float w, float h, engine::TextAlign a) {
    SDL_FRect d{0, 0, w, h};
    switch (LineAlignOf(a)) {
        case TextCache::LineAlign::Left: d.x = r.x; break;
        case TextCache::LineAlign::Right: d.x = r.x + r.width - w; break;
        case TextCache::LineAlign::Center: d.x = r.x + (r.width - w) * 0.5f; break;
    }
    switch (VAlignOf(a)) {
        case VAlign::Top: d.y = r.y; break;
        case VAlign::Bottom: d.y = r.y + r.height - h; break;
        case VAlign::Middle: d.y = r.y + (r.height - h) * 0.5f; break;
    }
    return d;
}

// The colour as 0xRRGGBBAA, the channels a draw modulates with.
uint32_t Packed(const engine::Color& c) {
    return static_cast<uint32_t>(Channel(c.r)) << 24 | static_cast<uint32_t>(Channel(c.g)) << 16 |
           static_cast<uint32_t>(Channel(c.b)) << 8 | Channel(c.a);
}

void Tint(SDL_Texture* t, const engine::Color& c) {
    SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(t, Channel(c.a));
}

// The ink a text is rendered in (TextCache) and what is left to modulate when it is drawn: in
// software the colour is in the picture, so that only a fade modulates.
uint32_t InkOf(const engine::Color& c, bool software) { return software ? Packed(c) >> 8 : TextCache::kWhiteInk; }
void TintText(SDL_Texture* t, const engine::Color& c, bool software) {
    Tint(t, software ? engine::Color{1, 1, 1, c.a} : c);
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // Index -1 tries SDL_RENDER_DRIVER first, then the accelerated drivers.
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
    const std::string accelError = SDL_GetError();
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
        engine::Debug::Log("Renderer: no accelerated renderer (" + accelError + "); using the software renderer");
        return r;
    }
    throw StartupError(std::string("Cannot create a renderer for the game window: ") + SDL_GetError());
}

// A copy made for one draw, destroyed after it (SDL first runs the draws queued with it).
struct LooseCopy {
    SpriteTextureCache::Scaled scaled;
    LooseCopy() = default;
    LooseCopy(const LooseCopy&) = delete;
    LooseCopy& operator=(const LooseCopy&) = delete;
    ~LooseCopy() {
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, const std::string& fontFolder, bool openFonts)
    : window_(window), fontFolder_(fontFolder) {
    renderer_ = CreateRenderer(window);
    try {
        if (openFonts) OpenFonts();
    } catch (...) {
        SDL_DestroyRenderer(renderer_);
        throw;
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    sprites_ = std::make_unique<SpriteTextureCache>(renderer_, software_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UpdateViewport();
}

void SdlRenderer::OpenFonts() {
    if (fonts_) return;
    fonts_ = std::make_unique<FontSet>(fontFolder_);
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: free them first.
    if (layerPicture_) SDL_DestroyTexture(layerPicture_);
    texts_.reset();
    sprites_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(renderer_);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

const Viewport& SdlRenderer::UpdateViewport() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) SDL_GetWindowSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    viewport_ = Viewport::Fit(dw, dh, ww > 0 ? ww : dw, wh > 0 ? wh : dh);
    return viewport_;
}

void SdlRenderer::SetVSync(bool on) {
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0)
        engine::Debug::Log(std::string("Renderer: vertical sync cannot be changed: ") + SDL_GetError());
}

float SdlRenderer::QuantiseTextScale(float relativeScale) {
    constexpr float kStepsPerOctave = 2;
    constexpr float kMin = 0.125f, kMax = 8.0f;
    if (!(relativeScale > 0)) return 1;
    const float q = std::exp2(std::round(std::log2(relativeScale) * kStepsPerOctave) / kStepsPerOctave);
    return std::clamp(q, kMin, kMax);
}

bool SdlRenderer::Visible(const engine::Rect& r) const {
    return r.width > 0 && r.height > 0 && r.x < viewport_.width && r.y < viewport_.height && r.x + r.width > 0 &&
           r.y + r.height > 0;
}

void SdlRenderer::Draw(const engine::Scene& scene) {
    ++frame_;
    BeginWalk();
    held_ = false;
    if (prepareNewScenes_) {
        // A pass that finds everything made costs a walk without drawing.
        if (!Prepare(scene, scene.name() == preparedScene_ ? holdAfter_ : prepareBudget_)) {
            held_ = true;
            return;
        }
        preparedScene_ = scene.name();
    }
    const bool bars = viewport_.x != 0 || viewport_.y != 0 || viewport_.width != viewport_.drawableWidth ||
                      viewport_.height != viewport_.drawableHeight;
    if (DrawCachedLayer(scene)) {
        // The layer's picture is copied opaque over the whole game screen.
        if (bars) {
            ClearBars(scene);
        } else {
            ++clearsSkipped_;
        }
        const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        SDL_RenderSetViewport(renderer_, &vp);
        SDL_RenderCopy(renderer_, layerPicture_, nullptr, nullptr);
        part_ = Part::Rest;
        pastLayer_ = false;
        for (const engine::GameObject* root : scene.roots()) DrawObject(*root);
        FlushFragments();
        part_ = Part::All;
        for (const engine::GUILabel& label : engine::GUI::labels()) DrawLabel(label);
        texts_->Evict(frame_);
        sprites_->ReleaseLayerCopies(frame_);
        if (frame_ % TextCache::kSweepEvery == 0) sprites_->Evict(frame_);
        return;
    }
    if (CoveredByFirstImage(scene)) {
        ++clearsSkipped_;
    } else if (bars) {
        ClearBars(scene);
    } else {
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &vp);

    for (const engine::GameObject* root : scene.roots()) DrawObject(*root);
    FlushFragments();
    for (const engine::GUILabel& label : engine::GUI::labels()) DrawLabel(label);

    texts_->Evict(frame_);
    if (frame_ % TextCache::kSweepEvery == 0) sprites_->Evict(frame_);
}

void SdlRenderer::BeginWalk() {
    mapping_ = ScreenMapping::FromCamera(engine::Camera::main(), viewport_.width, viewport_.height);
    const engine::Canvas* canvas = engine::Canvas::main();
    canvasPixelsPerUnit_ = canvas ? canvas->scaleFactor() : 0;
    if (!(canvasPixelsPerUnit_ > 0) || !std::isfinite(canvasPixelsPerUnit_)) canvasPixelsPerUnit_ = 0;
}

bool SdlRenderer::Prepare(const engine::Scene& scene, std::chrono::microseconds budget) {
    preparing_ = true;
    overBudget_ = false;
    prepareEnd_ = std::chrono::steady_clock::now() + budget;
    for (const engine::GameObject* root : scene.roots()) DrawObject(*root);
    preparing_ = false;
    return !overBudget_;
}

bool SdlRenderer::PrepareHeld(const engine::Scene& scene) {
    if (!held_) return true;
    BeginWalk();
    if (!Prepare(scene, prepareBudget_)) return false;
    preparedScene_ = scene.name();
    Draw(scene);
    return true;
}

bool SdlRenderer::CoveredByFirstImage(const engine::Scene& scene) {
    // Black bars around the game's screen need the clear.
    if (viewport_.x != 0 || viewport_.y != 0 || viewport_.width != viewport_.drawableWidth ||
        viewport_.height != viewport_.drawableHeight)
        return false;
    bool decided = false;
    for (const engine::GameObject* root : scene.roots())
        if (const bool covers = FirstDrawnCovers(*root, decided); decided) return covers;
    return false;
}

bool SdlRenderer::FirstDrawnCovers(const engine::GameObject& go, bool& decided) {
    if (!go.activeSelf()) return false;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            const engine::Color k = image->color();
            if (k.a <= 0 || image->fillAmount() <= 0) continue;  // draws nothing
            decided = true;
            if (k.a < 1 || image->fillAmount() < 1) return false;
            if (image->sprite() && !sprites_->IsOpaque(image->sprite(), frame_)) return false;
            const engine::Rect r = mapping_.RectOf(go);
            return r.x <= 0 && r.y <= 0 && r.x + r.width >= viewport_.width && r.y + r.height >= viewport_.height;
        }
        if (dynamic_cast<const engine::Text*>(c.get()) || dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            decided = true;
            return false;
        }
    }
    for (const engine::GameObject* child : go.children())
        if (const bool covers = FirstDrawnCovers(*child, decided); decided) return covers;
    return false;
}

void SdlRenderer::ClearBars(const engine::Scene& scene) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    bool decided = false;
    const engine::Image* backdrop = nullptr;
    for (const engine::GameObject* root : scene.roots())
        if (backdrop = FirstDrawnImage(*root, decided); decided) break;
    if (!backdrop || !backdrop->sprite() || viewport_.x <= 0) return;
    SDL_Texture* t = sprites_->Get(backdrop->sprite(), frame_);
    if (!t) return;
    Tint(t, backdrop->color());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const int spriteW = backdrop->sprite()->width, spriteH = backdrop->sprite()->height;
    const int rightX = viewport_.x + viewport_.width;
    const SDL_Rect leftSrc{0, 0, 1, spriteH}, rightSrc{spriteW - 1, 0, 1, spriteH};
    const SDL_Rect leftDst{0, viewport_.y, viewport_.x, viewport_.height};
    const SDL_Rect rightDst{rightX, viewport_.y, viewport_.drawableWidth - rightX, viewport_.height};
    SDL_RenderCopy(renderer_, t, &leftSrc, &leftDst);
    SDL_RenderCopy(renderer_, t, &rightSrc, &rightDst);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::GameObject* root : scene.roots()) CoverBars(*root);
}

void SdlRenderer::CoverBars(const engine::GameObject& go) {
    if (!go.activeSelf()) return;
    if (const auto* image = go.GetComponent<engine::Image>();
        image && image->enabled() && !image->sprite() && image->color().a > 0 && image->fillAmount() >= 1) {
        const engine::Rect r = mapping_.RectOf(go);
        constexpr float kSlack = 0.5f;  // a rectangle laid over exactly the screen, give or take rounding
        if (r.x <= kSlack && r.y <= kSlack && r.x + r.width >= viewport_.width - kSlack &&
            r.y + r.height >= viewport_.height - kSlack) {
            const engine::Color c = image->color();
            SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
            const int rightX = viewport_.x + viewport_.width;
            const SDL_Rect bars[] = {{0, viewport_.y, viewport_.x, viewport_.height},
                                     {rightX, viewport_.y, viewport_.drawableWidth - rightX, viewport_.height}};
            SDL_RenderFillRects(renderer_, bars, 2);
        }
    }
    for (const engine::GameObject* child : go.children()) CoverBars(*child);
}

const engine::Image* SdlRenderer::FirstDrawnImage(const engine::GameObject& go, bool& decided) const {
    if (!go.activeSelf()) return nullptr;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            if (image->color().a <= 0 || image->fillAmount() <= 0) continue;
            decided = true;
            return image;
        }
        if (dynamic_cast<const engine::Text*>(c.get()) || dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            decided = true;
            return nullptr;
        }
    }
    for (const engine::GameObject* child : go.children())
        if (const engine::Image* found = FirstDrawnImage(*child, decided); decided) return found;
    return nullptr;
}

const engine::GameObject* SdlRenderer::FindLayer(const engine::GameObject& go) const {
    if (!go.activeSelf()) return nullptr;
    if (const auto* layer = go.GetComponent<engine::CachedLayer>(); layer && layer->enabled()) return &go;
    for (const engine::GameObject* child : go.children())
        if (const engine::GameObject* found = FindLayer(*child)) return found;
    return nullptr;
}

namespace {
void Mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }
void MixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, bits);
}
}  // namespace

// What the layer would draw, folded into one number: where each drawn object lies and what its
// drawn components show. Particles in the layer change it every frame.
void SdlRenderer::HashObject(const engine::GameObject& go, uint64_t& h) {
    if (!go.activeSelf() || pastLayer_) return;
    bool draws = false;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const engine::Graphic*>(c.get())) {
            draws = true;
            const engine::Color k = g->color();
            MixFloat(h, k.r), MixFloat(h, k.g), MixFloat(h, k.b), MixFloat(h, k.a);
            if (auto* image = dynamic_cast<const engine::Image*>(g)) {
                Mix(h, reinterpret_cast<uintptr_t>(image->sprite().get()));
                MixFloat(h, image->fillAmount());
            } else if (auto* text = dynamic_cast<const engine::Text*>(g)) {
                Mix(h, std::hash<std::string>()(text->text()));
                Mix(h, static_cast<uint64_t>(text->fontSize()) << 8 | static_cast<uint64_t>(text->alignment()) << 1 | text->bold());
            }
        } else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get()); ps && !ps->particles().empty()) {
            Mix(h, static_cast<uint64_t>(frame_));
        }
    }
    if (draws) {
        const engine::Rect r = mapping_.RectOf(go);
        MixFloat(h, r.x), MixFloat(h, r.y), MixFloat(h, r.width), MixFloat(h, r.height);
        Mix(h, reinterpret_cast<uintptr_t>(&go));
    }
    for (const engine::GameObject* child : go.children()) HashObject(*child, h);
    if (&go == layer_) pastLayer_ = true;
}

bool SdlRenderer::DrawCachedLayer(const engine::Scene& scene) {
    layer_ = nullptr;
    for (const engine::GameObject* root : scene.roots())
        if ((layer_ = FindLayer(*root))) break;
    if (!layer_ || !SDL_RenderTargetSupported(renderer_)) return false;

    uint64_t hash = 0xcbf29ce484222325ull;
    Mix(hash, static_cast<uint64_t>(viewport_.width) << 32 | static_cast<uint64_t>(viewport_.height));
    MixFloat(hash, canvasPixelsPerUnit_);
    pastLayer_ = false;
    for (const engine::GameObject* root : scene.roots()) HashObject(*root, hash);

    if (!layerPicture_ || layerWidth_ != viewport_.width || layerHeight_ != viewport_.height) {
        if (layerPicture_) SDL_DestroyTexture(layerPicture_);
        // In software, in the window's own format when it has one: the picture, copied over the
        // whole screen every frame, is then a plain copy of rows instead of a conversion.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (software_)
            if (const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
                windowFormat != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(windowFormat) == 4 &&
                !SDL_ISPIXELFORMAT_INDEXED(windowFormat))
                format = windowFormat;
        layerPicture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, viewport_.width, viewport_.height);
        if (!layerPicture_ && format != SDL_PIXELFORMAT_ARGB8888)
            layerPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              viewport_.width, viewport_.height);
        if (!layerPicture_) return false;
        SDL_SetTextureBlendMode(layerPicture_, SDL_BLENDMODE_NONE);
        layerWidth_ = viewport_.width;
        layerHeight_ = viewport_.height;
        layerHash_ = hash + 1;  // not drawn yet
    }
    if (hash == layerHash_) return true;

    if (SDL_SetRenderTarget(renderer_, layerPicture_) != 0) return false;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    part_ = Part::Layer;
    pastLayer_ = false;
    for (const engine::GameObject* root : scene.roots()) DrawObject(*root);
    FlushFragments();
    part_ = Part::All;
    SDL_SetRenderTarget(renderer_, nullptr);
    // The picture keeps what the copies drew: they go before the rest of the frame makes its own.
    sprites_->ReleaseLayerCopies(frame_);
    layerHash_ = hash;
    ++layerRedraws_;
    return true;
}

void SdlRenderer::DrawObject(const engine::GameObject& go) {
    if (!go.activeSelf() || overBudget_) return;
    if (part_ == Part::Layer && pastLayer_) return;
    // Objects drawn before the layer's end are in its picture already.
    if (part_ != Part::Rest || pastLayer_) DrawComponents(go);
    for (const engine::GameObject* child : go.children()) DrawObject(*child);
    if (&go == layer_) pastLayer_ = true;
}

void SdlRenderer::DrawComponents(const engine::GameObject& go) {
    if (preparing_) {
        for (const auto& c : go.components()) {
            if (!c->enabled()) continue;
            const long renders = texts_->renders();
            const int textures = sprites_->size();
            if (auto* image = dynamic_cast<const engine::Image*>(c.get())) DrawImage(*image, go);
            else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) DrawText(*text, go);
            // Only new work counts against the budget: a pass that finds everything made ends.
            const bool worked = texts_->renders() != renders || sprites_->size() != textures;
            if (worked && std::chrono::steady_clock::now() >= prepareEnd_) {
                overBudget_ = true;
                return;
            }
        }
        return;
    }
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        // The waiting fragments go before the next thing drawn, and only then: a component that
        // draws nothing (an effect's own scripts, a cell faded out) leaves the systems around it
        // to share their calls.
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            if (!fragments_.empty() && Channel(image->color().a) > 0 && image->fillAmount() > 0) FlushFragments();
            DrawImage(*image, go);
        } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            if (!fragments_.empty() && !text->text().empty() && Channel(text->color().a) > 0) FlushFragments();
            DrawText(*text, go);
        } else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
            DrawParticles(*ps, go);
        }
    }
}

void SdlRenderer::DrawImage(const engine::Image& image, const engine::GameObject& go) {
    const engine::Color c = image.color();
    const float fill = image.fillAmount();
    // Below half a level of alpha nothing shows (a fade's last frames): a full-screen blend for nothing.
    if (Channel(c.a) == 0 || fill <= 0) return;
    const engine::Rect r = mapping_.RectOf(go);
    if (!Visible(r)) return;
    SDL_FRect dst{r.x, r.y, r.width * fill, r.height};
    if (preparing_) {
        // The software renderer's copies depend on the sizes the frames keep: made as it draws.
        if (image.sprite() && !software_ && sprites_->Get(image.sprite(), frame_))
            sprites_->IsOpaque(image.sprite(), frame_);
        return;
    }
    if (const engine::SpritePtr& sprite = image.sprite()) {
        if (software_) {
            const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
            // The layer's picture keeps what is drawn into it (it may be kept for the whole game):
            // a picture drawn once there is drawn from a copy made for that draw alone (one
            // picture of its size held at a time, not the sprite's own texture besides), one
            // drawn there again from a copy let go once the picture is drawn.
            SpriteTextureCache::Scaled scaled;
            bool tinted = false;
            LooseCopy loose;
            if (part_ == Part::Layer) {
                scaled = sprites_->FindForLayer(sprite, w, h, frame_);
                if (!scaled.texture) scaled = loose.scaled = sprites_->MakeLoose(sprite, w, h);
            } else {
                // A copy with the colour in its pixels blends without modulation, SDL's fast path;
                // until there is one (a colour seen once), the plain copy is modulated.
                if (const uint32_t tint = Packed(c); tint != SpriteTextureCache::kNoTint) {
                    scaled = sprites_->GetScaled(sprite, w, h, frame_, tint);
                    tinted = scaled.texture != nullptr;
                }
                if (!scaled.texture) scaled = sprites_->GetScaled(sprite, w, h, frame_);
            }
            if (scaled.texture) {
                Tint(scaled.texture, tinted ? engine::Color::white() : c);
                const bool unfaded = tinted || c.a >= 1;
                SDL_SetTextureBlendMode(scaled.texture, scaled.opaque && unfaded ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
                const SDL_Rect at{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), src.w, src.h};
                const int band = scaled.opaqueBottom - scaled.opaqueTop;
                if (!scaled.opaque && unfaded && band * src.w >= kOpaqueBandPixels) {
                    // Copying is several times cheaper than blending, which costs the same on
                    // opaque pixels: the opaque middle is copied, the edges above and below blended.
                    const int top = scaled.opaqueTop, bottom = scaled.opaqueBottom;
                    const SDL_Rect pieces[] = {{0, 0, src.w, top}, {0, top, src.w, band}, {0, bottom, src.w, h - bottom}};
                    for (const SDL_Rect& piece : pieces) {
                        if (piece.h <= 0) continue;
                        SDL_SetTextureBlendMode(scaled.texture, &piece == &pieces[1] ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                        const SDL_Rect to{at.x, at.y + piece.y, piece.w, piece.h};
                        SDL_RenderCopy(renderer_, scaled.texture, &piece, &to);
                    }
                    return;
                }
                SDL_RenderCopy(renderer_, scaled.texture, &src, &at);
                return;
            }
        }
        SDL_Texture* t = sprites_->Get(sprite, frame_);
        if (!t) return;
        Tint(t, c);
        // An opaque picture is copied, not blended. In software, one magnified twice or more is a
        // smooth one made small (the backdrop): until its stretched copy exists (from the next
        // frame), it is stretched nearest, within a level of colour of the filtered stretch at a
        // third of its cost, which is most of the main menu's first frame otherwise.
        const bool opaque = c.a >= 1 && sprites_->IsOpaque(sprite, frame_);
        const bool magnified = dst.w >= 2 * sprite->width && dst.h >= 2 * sprite->height;
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, software_ && opaque && magnified ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (sprite->sliceCap > 0) {
            DrawSliced(t, sprite->width, sprite->height, sprite->sliceCap, SDL_FRect{r.x, r.y, r.width, r.height}, fill);
            return;
        }
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(sprite->width * fill))), sprite->height};
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    } else {
        SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRectF(renderer_, &dst);
    }
}

void SdlRenderer::DrawSliced(SDL_Texture* t, int texW, int texH, int cap, const SDL_FRect& full, float fill) {
    if (texH <= 0 || full.h <= 0) return;
    // The caps keep their aspect; a picture drawn narrower than its two caps squeezes them.
    const float capOnScreen = std::min(cap * full.h / texH, full.w / 2);
    struct Piece {
        int sx0, sx1;
        float dx0, dx1;
    };
    const Piece pieces[] = {{0, cap, 0, capOnScreen},
                            {cap, texW - cap, capOnScreen, full.w - capOnScreen},
                            {texW - cap, texW, full.w - capOnScreen, full.w}};
    const float shown = full.w * fill;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(t, &mode);
    for (const Piece& piece : pieces) {
        Piece p = piece;
        // The middle's columns are alike: the nearest stretch is the filtered one, and cheaper.
        SDL_SetTextureScaleMode(t, &piece == &pieces[1] ? SDL_ScaleModeNearest : mode);
        if (p.dx1 <= p.dx0 || p.sx1 <= p.sx0 || p.dx0 >= shown) continue;
        if (p.dx1 > shown) {
            const float part = (shown - p.dx0) / (p.dx1 - p.dx0);
            p.sx1 = std::max(p.sx0 + 1, p.sx0 + static_cast<int>(std::lround((p.sx1 - p.sx0) * part)));
            p.dx1 = shown;
        }
        const SDL_Rect src{p.sx0, 0, p.sx1 - p.sx0, texH};
        const SDL_FRect dst{full.x + p.dx0, full.y, p.dx1 - p.dx0, full.h};
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    }
    SDL_SetTextureScaleMode(t, mode);
}

void SdlRenderer::DrawText(const engine::Text& text, const engine::GameObject& go) {
    const engine::Color c = text.color();
    if (text.text().empty() || Channel(c.a) == 0 || text.fontSize() <= 0) return;
    const engine::Rect r = mapping_.RectOf(go);
    const float pixelsPerUnit = std::fabs(go.worldScale().y * mapping_.pixelsPerUnitY);
    if (!(pixelsPerUnit > 0)) return;
    const float base = canvasPixelsPerUnit_ > 0 ? canvasPixelsPerUnit_ : pixelsPerUnit;
    const float wanted = text.fontSize() * pixelsPerUnit;  // the glyph size on screen
    if (wanted < 1) return;
    int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * base * QuantiseTextScale(pixelsPerUnit / base))));
    const uint32_t ink = InkOf(c, software_);
    TextCache::Rendered t = texts_->Get(text.text(), pixelSize, text.bold(), LineAlignOf(text.alignment()), frame_, 0, ink);
    if (!t.texture) return;
    float k = wanted / static_cast<float>(pixelSize);
    if (text.shrinkToFit() && t.width * k > r.width && r.width >= 1) {
        // Rendered again at the size that fits, which reads better than the big one scaled down.
        const int fitted = std::max(1, static_cast<int>(pixelSize * r.width / (t.width * k)));
        const TextCache::Rendered smaller =
            texts_->Get(text.text(), fitted, text.bold(), LineAlignOf(text.alignment()), frame_, 0, ink);
        if (smaller.texture) {
            t = smaller;
            pixelSize = fitted;
        }
        k = std::min(wanted / static_cast<float>(pixelSize), r.width / static_cast<float>(t.width));
    }
    SDL_FRect dst = Place(r, t.width * k, t.height * k, text.alignment());
    if (std::fabs(k - 1) < kTextSnap) {
        dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(t.width), static_cast<float>(t.height)};
    }
    // Wholly off the screen (a popup's start below it): nothing to blend.
    const float rimGrow = text.outlineWidth() * static_cast<float>(pixelSize) / static_cast<float>(text.fontSize()) * k;
    if (!Visible({dst.x - rimGrow, dst.y - rimGrow, dst.w + 2 * rimGrow, dst.h + 2 * rimGrow})) return;
    const int outline = static_cast<int>(std::lround(text.outlineWidth() * pixelSize / text.fontSize()));
    if (outline > 0) {
        // The grown glyphs in one picture under the text, so the rim fades as evenly as the text.
        const engine::Color o = text.outlineColor();
        const TextCache::Rendered rim = texts_->Get(text.text(), pixelSize, text.bold(), LineAlignOf(text.alignment()),
                                                    frame_, outline, InkOf(o, software_));
        if (rim.texture && !preparing_) {
            const float grow = outline * (dst.w / t.width);
            const SDL_FRect at{dst.x - grow, dst.y - grow, rim.width * (dst.w / t.width), rim.height * (dst.h / t.height)};
            CopyText(rim, at, {o.r, o.g, o.b, o.a * c.a});
        }
    }
    if (!preparing_) CopyText(t, dst, c);
}

void SdlRenderer::CopyText(const TextCache::Rendered& t, const SDL_FRect& at, const engine::Color& c) {
    // The software renderer puts a copy at whole pixels of the size it truncates the rectangle to.
    const int w = static_cast<int>(at.w), h = static_cast<int>(at.h);
    if (software_ && (w != t.width || h != t.height))
        if (SDL_Texture* copy = texts_->Stretched(t, w, h, frame_)) {
            TintText(copy, c, software_);
            const SDL_FRect whole{at.x, at.y, static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(renderer_, copy, nullptr, &whole);
            return;
        }
    TintText(t.texture, c, software_);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &at);
}

void SdlRenderer::DrawParticles(const engine::ParticleSystem& ps, const engine::GameObject& go) {
    if (!ps.rendererEnabled || ps.particles().empty()) return;
    const engine::Vector3 p = go.worldPosition();
    const engine::Vector3 s = go.worldScale();
    // Every copy costs the software renderer a few microseconds however small it is, while solid
    // rectangles of one colour go in a single call: there each particle is a square fragment, a
    // soft rim under a solid core, batched by colour (see FlushFragments).
    SDL_Texture* t = ps.sprite && !software_ ? sprites_->Get(ps.sprite, frame_) : nullptr;
    for (const auto& particle : ps.particles()) {
        if (particle.color.a <= 0) continue;
        const engine::Vector2 c = mapping_.ToScreen(p.x + particle.position.x * s.x, p.y + particle.position.y * s.y);
        const float w = std::fabs(particle.size * s.x * mapping_.pixelsPerUnitX);
        const float h = std::fabs(particle.size * s.y * mapping_.pixelsPerUnitY);
        if (t) {
            const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
            Tint(t, particle.color);
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
            continue;
        }
        engine::Color rim = particle.color;
        rim.a *= kFragmentRimAlpha;
        const float rw = w * kFragmentRim, rh = h * kFragmentRim, cw = w * kFragmentCore, ch = h * kFragmentCore;
        const SDL_FRect rimRect{c.x - rw * 0.5f, c.y - rh * 0.5f, rw, rh}, coreRect{c.x - cw * 0.5f, c.y - ch * 0.5f, cw, ch};
        if (software_ && Channel(particle.color.a) == 255) {
            // The solid core hides the rim under it: only the ring around it is blended (cut at
            // the whole pixels the software renderer fills).
            PushRing(Fragments(rim), rimRect, coreRect);
        } else {
            Fragments(rim).push_back(rimRect);
        }
        Fragments(particle.color).push_back(coreRect);
    }
}

namespace {
// The pixels the software renderer fills for a rectangle: its corner and size each truncated,
// at least one pixel wide and high.
SDL_Rect FilledPixels(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}
SDL_FRect Whole(int x, int y, int w, int h) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

void SdlRenderer::PushRing(std::vector<SDL_FRect>& into, const SDL_FRect& outer, const SDL_FRect& hole) {
    const SDL_Rect o = FilledPixels(outer), h = FilledPixels(hole);
    SDL_Rect in{};
    if (!SDL_IntersectRect(&o, &h, &in)) {
        into.push_back(outer);
        return;
    }
    const int oBottom = o.y + o.h, oRight = o.x + o.w, inBottom = in.y + in.h, inRight = in.x + in.w;
    if (in.y > o.y) into.push_back(Whole(o.x, o.y, o.w, in.y - o.y));
    if (oBottom > inBottom) into.push_back(Whole(o.x, inBottom, o.w, oBottom - inBottom));
    if (in.x > o.x) into.push_back(Whole(o.x, in.y, in.x - o.x, in.h));
    if (oRight > inRight) into.push_back(Whole(inRight, in.y, oRight - inRight, in.h));
}

std::vector<SDL_FRect>& SdlRenderer::Fragments(const engine::Color& c) {
    const uint32_t key = Packed(c);
    for (auto& batch : fragments_)
        if (batch.colour == key) return batch.rects;
    fragments_.push_back({key, {}});
    return fragments_.back().rects;
}

void SdlRenderer::FlushFragments() {
    // Rims first, so that no rim covers a core of another particle drawn before it.
    std::stable_sort(fragments_.begin(), fragments_.end(),
                     [](const FragmentBatch& a, const FragmentBatch& b) { return (a.colour & 0xff) < (b.colour & 0xff); });
    for (const FragmentBatch& batch : fragments_) {
        if (batch.rects.empty()) continue;
        const Uint8 alpha = static_cast<Uint8>(batch.colour);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(batch.colour >> 24), static_cast<Uint8>(batch.colour >> 16),
                               static_cast<Uint8>(batch.colour >> 8), alpha);
        // Opaque fragments are plain fills, several times cheaper than blended ones.
        if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectsF(renderer_, batch.rects.data(), static_cast<int>(batch.rects.size()));
        if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    fragments_.clear();
}

void SdlRenderer::DrawLabel(const engine::GUILabel& label) {
    const engine::Color c = label.style.textColor;
    if (label.text.empty() || c.a <= 0 || label.style.fontSize <= 0) return;
    const TextCache::Rendered t = texts_->Get(label.text, label.style.fontSize, false, LineAlignOf(label.style.alignment),
                                              frame_, 0, InkOf(c, software_));
    if (!t.texture) return;
    SDL_FRect dst = Place(label.rect, static_cast<float>(t.width), static_cast<float>(t.height), label.style.alignment);
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    TintText(t.texture, c, software_);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::ReadPixels(std::vector<uint32_t>& pixels, int& width, int& height) const {
    width = viewport_.width;
    height = viewport_.height;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    // With no rectangle SDL reads the current viewport: exactly the game screen.
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * static_cast<int>(sizeof(uint32_t))) == 0;
}

}  // namespace sdl
