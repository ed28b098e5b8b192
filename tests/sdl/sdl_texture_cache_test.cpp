// The software renderer's textures, scaled copies and sized faces: when a copy is made, when it
// and a sprite's own texture are let go, and that what is drawn stays the same pixels.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "tests/sdl/SdlTestSupport.h"

using namespace engine;

namespace {

// A smooth picture: each pixel differs from its neighbours, so a nearest stretch and a filtered
// one of it differ.
SpritePtr Gradient(int width, int height, bool opaque = true) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "gradient";
    sprite->width = width;
    sprite->height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t a = opaque ? 0xff : 0x80;
            sprite->pixels.push_back(a << 24 | static_cast<uint32_t>(x * 255 / width) << 16 |
                                     static_cast<uint32_t>(y * 255 / height) << 8 | 0x40);
        }
    return sprite;
}

struct Backend {
    sdltest::SdlVideo video;
    sdl::SdlPlatform platform{sdltest::TestOptions()};
    SDL_Renderer* renderer() { return platform.renderer().get(); }
};

}  // namespace

// Which call of a frame first returns a copy: sizes drawn in two frames running, or twice in one
// frame, get one; a size that moves every frame never does.
TEST(SpriteTextureCache, ACopyIsMadeForASizeSteadyForTwoFramesOrDrawnTwiceInOne) {
    struct Case {
        const char* what;
        int drawsPerFrame;
        bool sizeMoves;
        int firstCopyFrame;  // -1: none in the frames drawn
        int firstCopyDraw;
    };
    const Case cases[] = {
        {"one picture at a steady size", 1, false, 1, 0},
        {"many pictures at one size", 3, false, 0, 1},
        {"one picture growing", 1, true, -1, -1},
        {"many pictures growing together", 3, true, 0, 1},
    };
    Backend b;
    const SpritePtr sprite = Gradient(16, 16);
    for (const Case& c : cases) {
        sdl::SpriteTextureCache cache(b.renderer(), true);
        int copyFrame = -1, copyDraw = -1;
        for (int frame = 0; frame < 4; ++frame)
            for (int draw = 0; draw < c.drawsPerFrame; ++draw) {
                const int side = c.sizeMoves ? 40 + frame : 40;
                if (cache.GetScaled(sprite, side, side, frame + 1).texture && copyFrame < 0) {
                    copyFrame = frame;
                    copyDraw = draw;
                }
            }
        EXPECT_EQ(copyFrame, c.firstCopyFrame) << c.what;
        EXPECT_EQ(copyDraw, c.firstCopyDraw) << c.what;
    }
}

// A copy drawn only into the cached layer goes once the layer is drawn; one drawn elsewhere in
// the frame before stays until a frame finds nothing else drew it.
TEST(SpriteTextureCache, CopiesOfTheLayerAloneAreLetGoOnceItIsDrawn) {
    Backend b;
    const SpritePtr sprite = Gradient(8, 8);
    const size_t bytes = 200 * 300 * sizeof(uint32_t);
    {
        sdl::SpriteTextureCache cache(b.renderer(), true);
        EXPECT_NE(cache.GetForLayer(sprite, 200, 300, 1).texture, nullptr) << "made at once";
        EXPECT_EQ(cache.scaledBytes(), bytes);
        cache.ReleaseLayerCopies(1);
        EXPECT_EQ(cache.scaledBytes(), 0u);
        EXPECT_EQ(cache.peakScaledBytes(), bytes);
    }
    {
        sdl::SpriteTextureCache cache(b.renderer(), true);
        cache.GetScaled(sprite, 200, 300, 1);
        SDL_Texture* made = cache.GetScaled(sprite, 200, 300, 2).texture;
        ASSERT_NE(made, nullptr);
        // The menu's backdrop, drawn into the play screen's layer the frame after.
        EXPECT_EQ(cache.GetForLayer(sprite, 200, 300, 3).texture, made) << "the copy there is used";
        cache.ReleaseLayerCopies(3);
        EXPECT_EQ(cache.scaledBytes(), bytes) << "drawn elsewhere a frame ago";
        cache.GetForLayer(sprite, 200, 300, 4);
        cache.ReleaseLayerCopies(4);
        EXPECT_EQ(cache.scaledBytes(), 0u) << "nothing else draws it any more";
    }
}

// The layer asks the cache for a copy only where keeping one pays: none the first time it draws
// a sprite at a size (it draws from a copy of its own, destroyed at once), one made the second time in the same frame, the
// one drawn elsewhere used; each let go once the layer is drawn, and a size drawn once is not
// remembered as if drawn again.
TEST(SpriteTextureCache, TheLayerHasACopyOnlyOfWhatItDrawsTwiceOrIsDrawnElsewhere) {
    Backend b;
    const SpritePtr sprite = Gradient(8, 8);
    const size_t bytes = 200 * 300 * sizeof(uint32_t);
    {
        sdl::SpriteTextureCache cache(b.renderer(), true);
        EXPECT_EQ(cache.FindForLayer(sprite, 200, 300, 1).texture, nullptr) << "drawn once: no copy";
        EXPECT_EQ(cache.scaledBytes(), 0u);
        EXPECT_NE(cache.FindForLayer(sprite, 200, 300, 1).texture, nullptr) << "drawn again in the frame";
        EXPECT_EQ(cache.FindForLayer(sprite, 100, 300, 1).texture, nullptr) << "another size counts apart";
        EXPECT_EQ(cache.scaledBytes(), bytes);
        cache.ReleaseLayerCopies(1);
        EXPECT_EQ(cache.scaledBytes(), 0u);
        EXPECT_EQ(cache.FindForLayer(sprite, 200, 300, 5).texture, nullptr) << "a later layer starts again";
        EXPECT_EQ(cache.peakScaledBytes(), bytes);
    }
    {
        sdl::SpriteTextureCache cache(b.renderer(), true);
        cache.GetScaled(sprite, 200, 300, 1);
        SDL_Texture* made = cache.GetScaled(sprite, 200, 300, 2).texture;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(cache.FindForLayer(sprite, 200, 300, 3).texture, made) << "the copy there is used";
        cache.ReleaseLayerCopies(3);
        EXPECT_EQ(cache.scaledBytes(), bytes) << "drawn elsewhere a frame ago";
        cache.FindForLayer(sprite, 200, 300, 4);
        cache.ReleaseLayerCopies(4);
        EXPECT_EQ(cache.scaledBytes(), 0u) << "nothing else draws it any more";
    }
}

// In software a texture is a second copy of the sprite's pixels: it goes a few frames after its
// last draw and comes back when drawn again; other renderers keep it while the sprite is drawn.
TEST(SpriteTextureCache, SoftwareTexturesGoWhenUndrawnAndComeBack) {
    Backend b;
    const SpritePtr sprite = Gradient(10, 20, false);
    const size_t bytes = 10 * 20 * sizeof(uint32_t);
    for (const bool software : {true, false}) {
        sdl::SpriteTextureCache cache(b.renderer(), software);
        ASSERT_NE(cache.Get(sprite, 1), nullptr);
        EXPECT_EQ(cache.textureBytes(), bytes);
        EXPECT_FALSE(cache.IsOpaque(sprite, 1));
        // Asked about each frame (the first-drawn test), drawn no more.
        for (long frame = 2; frame <= 1 + sdl::SpriteTextureCache::kUnusedSoftwareFrames + 1; ++frame)
            cache.IsOpaque(sprite, frame);
        cache.Evict(2 + sdl::SpriteTextureCache::kUnusedSoftwareFrames);
        EXPECT_EQ(cache.textureBytes(), software ? 0u : bytes) << (software ? "software" : "accelerated");
        EXPECT_FALSE(cache.IsOpaque(sprite, 10)) << "remembered without the texture";
        EXPECT_NE(cache.Get(sprite, 10), nullptr);
        EXPECT_EQ(cache.textureBytes(), bytes);
    }
}

// The cached layer's picture holds a magnified smooth backdrop drawn from its copy at the
// screen's size in its very first frame (no nearest stretch kept for the game), the same pixels
// as when the layer is drawn again later; the copy is not kept beside the picture.
TEST(SdlRenderer, TheCachedLayersBackdropIsFilteredFromItsFirstFrameAndNotKept) {
    sdltest::SdlVideo video;
    sdl::SdlPlatform platform(sdltest::TestOptions());
    Engine engine(platform);
    SceneManager::LoadScene("");
    CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = CreateObject("Backdrop", canvas);
    backdrop->SetSize({720, 1280});
    auto* image = backdrop->AddComponent<Image>();
    image->SetSprite(Gradient(9, 16));
    GameObject* tile = CreateObject("Tile", canvas);
    tile->SetSize({100, 100});
    auto* tileImage = tile->AddComponent<Image>();
    tileImage->SetColor({1, 0, 0, 1});
    tile->AddComponent<CachedLayer>();
    sdl::SdlRenderer& renderer = platform.renderer();

    auto frame = [&] {
        engine.Frame(1.0 / 60);
        sdltest::Pixels p;
        EXPECT_TRUE(renderer.ReadPixels(p.argb, p.width, p.height));
        platform.Present();
        return p;
    };
    const sdltest::Pixels first = frame();
    EXPECT_EQ(renderer.layerRedraws(), 1);
    EXPECT_LT(renderer.sprites().scaledBytes(), 720u * 1280u * sizeof(uint32_t)) << "no screen-size copy kept";
    // Something in the layer changes and back, some frames later: the layer is drawn again.
    for (int i = 0; i < 3; ++i) frame();
    tileImage->SetColor({0, 0, 1, 1});
    frame();
    tileImage->SetColor({1, 0, 0, 1});
    const sdltest::Pixels later = frame();
    EXPECT_EQ(renderer.layerRedraws(), 3);
    ASSERT_EQ(first.argb.size(), later.argb.size());
    EXPECT_TRUE(first.argb == later.argb) << "the first frame's layer is the later ones'";
}

// Pictures drawn once into the cached layer's picture, from copies made for that draw alone (a
// smooth opaque backdrop, a see-through picture, the first of two drawn at one size, whose second
// draw is from a kept copy), show the very pixels their kept copies show when drawn straight to
// the screen; they are made one at a time, and none is kept.
TEST(SdlRenderer, PicturesDrawnOnceIntoTheLayerAreThePixelsOfKeptCopies) {
    auto draw = [](bool cached) {
        sdltest::SdlVideo video;
        sdl::SdlPlatform platform(sdltest::TestOptions());
        Engine engine(platform);
        SceneManager::LoadScene("");
        CreateObject("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto add = [&](const std::string& name, Vector3 at, Vector2 size, SpritePtr sprite) {
            GameObject* go = CreateObject(name, canvas);
            go->SetLocalPosition(at);
            go->SetSize(size);
            go->AddComponent<Image>()->SetSprite(std::move(sprite));
            return go;
        };
        add("Backdrop", {0, 0, 0}, {720, 1280}, Gradient(9, 16));
        add("Veil", {-120, 200, 0}, {333, 251}, Gradient(12, 7, false));
        const SpritePtr tile = Gradient(10, 10, false);
        add("Tile-0", {-150, -200, 0}, {97, 97}, tile);
        GameObject* last = add("Tile-1", {150, -200, 0}, {97, 97}, tile);
        if (cached) last->AddComponent<CachedLayer>();
        sdl::SdlRenderer& renderer = platform.renderer();
        // Drawn straight, from the third frame on every picture is drawn from its copy.
        sdltest::Pixels p;
        for (int f = 0; f < (cached ? 1 : 3); ++f) {
            Redraw::Mark();
            engine.Frame(1.0 / 60);
            EXPECT_TRUE(renderer.ReadPixels(p.argb, p.width, p.height));
            platform.Present();
        }
        if (cached) {
            EXPECT_EQ(renderer.layerRedraws(), 1);
            EXPECT_EQ(renderer.sprites().peakScaledBytes(), 720u * 1280u * sizeof(uint32_t))
                << "the backdrop's copy alone: one made for a draw at a time";
            EXPECT_EQ(renderer.sprites().scaledBytes(), 0u) << "let go once the layer is drawn";
        }
        return p;
    };
    const sdltest::Pixels direct = draw(false), layered = draw(true);
    ASSERT_EQ(direct.argb.size(), layered.argb.size());
    size_t differing = 0;
    for (size_t i = 0; i < direct.argb.size(); ++i) differing += (direct.argb[i] & 0xffffff) != (layered.argb[i] & 0xffffff);
    EXPECT_EQ(differing, 0u);
}

// A picture tinted or fading is drawn from a copy with its colour in its pixels once that colour
// is steady (in software such a copy blends without modulation, several times faster): the same
// screen within a level or two of colour as the modulated draw of the first frame.
TEST(SdlRenderer, ATintedPictureIsDrawnFromACopyWithItsColourAndLooksTheSame) {
    sdltest::SdlVideo video;
    sdl::SdlPlatform platform(sdltest::TestOptions());
    Engine engine(platform);
    SceneManager::LoadScene("");
    CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = CreateObject("Backdrop", canvas);
    backdrop->SetSize({720, 1280});
    backdrop->AddComponent<Image>()->SetColor({0.2f, 0.4f, 0.3f, 1});
    const Color tints[] = {{1, 0.5f, 0.25f, 1}, {1, 1, 1, 0.6f}, {0.3f, 0.8f, 1, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = CreateObject("Tinted-" + std::to_string(i), canvas);
        go->SetSize({100, 100});
        go->SetLocalPosition({-200.0f + 200 * i, 0, 0});
        auto* image = go->AddComponent<Image>();
        image->SetSprite(Gradient(16, 16, false));  // one each: no picture draws another's size twice
        image->SetColor(tints[i]);
    }
    sdl::SdlRenderer& renderer = platform.renderer();
    auto frame = [&] {
        Redraw::Mark();  // the same scene again
        engine.Frame(1.0 / 60);
        sdltest::Pixels p;
        EXPECT_TRUE(renderer.ReadPixels(p.argb, p.width, p.height));
        platform.Present();
        return p;
    };
    const sdltest::Pixels modulated = frame();
    EXPECT_EQ(renderer.sprites().scaledBytes(), 0u) << "a size seen once";
    const sdltest::Pixels baked = frame();
    EXPECT_EQ(renderer.sprites().scaledBytes(), 3 * 100 * 100 * sizeof(uint32_t)) << "one copy each";
    ASSERT_EQ(modulated.argb.size(), baked.argb.size());
    int worst = 0, tinted = 0;
    for (size_t i = 0; i < baked.argb.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(modulated.argb[i] >> shift & 0xff), b = static_cast<int>(baked.argb[i] >> shift & 0xff);
            worst = std::max(worst, std::abs(a - b));
        }
        tinted += modulated.argb[i] != modulated.argb[0];
    }
    EXPECT_GT(tinted, 3 * 90 * 90) << "the pictures show";
    EXPECT_LE(worst, 2);
}

// A plate (opaque but for its corners) drawn from its copy: its opaque middle is copied and its
// edges blended, the same screen as the whole picture blended in its first frame, over a backdrop
// that shows through the corners.
TEST(SdlRenderer, APlateCopiedInPiecesLooksAsWhenBlendedWhole) {
    sdltest::SdlVideo video;
    sdl::SdlPlatform platform(sdltest::TestOptions());
    Engine engine(platform);
    SceneManager::LoadScene("");
    CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = CreateObject("Backdrop", canvas);
    backdrop->SetSize({720, 1280});
    backdrop->AddComponent<Image>()->SetColor({0.9f, 0.1f, 0.5f, 1});
    auto plate = std::make_shared<Sprite>(*Gradient(40, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if ((y < 3 || y >= 17) && (x < 3 || x >= 37)) plate->pixels[static_cast<size_t>(y) * 40 + x] &= 0x00ffffff;
    GameObject* go = CreateObject("Plate", canvas);
    go->SetSize({400, 200});
    go->SetLocalPosition({10, -30, 0});  // whole pixels, where a copy and a stretch start alike
    go->AddComponent<Image>()->SetSprite(plate);
    sdl::SdlRenderer& renderer = platform.renderer();
    auto frame = [&] {
        Redraw::Mark();
        engine.Frame(1.0 / 60);
        sdltest::Pixels p;
        EXPECT_TRUE(renderer.ReadPixels(p.argb, p.width, p.height));
        platform.Present();
        return p;
    };
    const sdltest::Pixels whole = frame();
    const sdltest::Pixels pieces = frame();
    EXPECT_EQ(renderer.sprites().scaledBytes(), 400u * 200u * sizeof(uint32_t)) << "drawn from its copy";
    int worst = 0;
    for (size_t i = 0; i < whole.argb.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>(whole.argb[i] >> shift & 0xff) -
                                             static_cast<int>(pieces.argb[i] >> shift & 0xff)));
    EXPECT_LE(worst, 1);
}

// A face is opened once per size drawn lately, up to its bound, and a glyph drawn at a size after
// others is the same picture as the first time.
TEST(FontSet, KeepsAFacePerSizeUpToItsBoundAndDrawsTheSame) {
    sdltest::SdlVideo video;
    sdl::FontSet fonts(sdltest::FontFolder());
    auto render = [&](int size) {
        TTF_Font* face = fonts.Face(true, size);
        EXPECT_NE(face, nullptr);
        SDL_Surface* s = face ? TTF_RenderUTF8_Blended(face, "1240", SDL_Color{255, 255, 255, 255}) : nullptr;
        std::string pixels;
        if (s) {
            for (int y = 0; y < s->h; ++y)
                pixels.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                              static_cast<size_t>(s->w) * 4);
            SDL_FreeSurface(s);
        }
        return pixels;
    };
    const std::string big = render(80);
    EXPECT_EQ(fonts.Face(true, 80), fonts.Face(true, 80));
    EXPECT_EQ(fonts.openFaces(), 1);
    EXPECT_NE(render(34), big);
    EXPECT_EQ(render(80), big) << "after another size";
    EXPECT_EQ(fonts.openFaces(), 2);
    for (int size = 10; size < 10 + 2 * sdl::FontSet::kMaxSizedFaces; ++size) fonts.Face(size % 2 == 0, size);
    EXPECT_EQ(fonts.openFaces(), sdl::FontSet::kMaxSizedFaces);
    EXPECT_EQ(render(80), big) << "opened again";
}
