// The SDL renderer on the dummy video driver and the software renderer, with scenes built by hand.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/world/Camera.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Redraw.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/Viewport.h"
#include "tests/sdl/SdlTestSupport.h"

using namespace engine;
using sdltest::ColourDistance;
using sdltest::Rgb;

namespace {

class LabelWriter : public Component {
public:
    void OnGUI() override { GUI::Label({10, 10, 200, 40}, "fps 60", style); }
    GUIStyle style{TextAlign::UpperLeft, 24, {1, 1, 0, 1}};
};

struct HandScene {
    explicit HandScene(int w = 720, int h = 1280) : platform(sdltest::TestOptions(w, h)), engine(platform) {
        SceneManager::LoadScene("");
        CreateObject("Main Camera")->AddComponent<Camera>();
        canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A canvas child at (x, y) canvas units (origin centre, y up).
    GameObject* Add(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = CreateObject(name, parent ? parent : canvas);
        go->SetLocalPosition({pos.x, pos.y, 0});
        go->SetSize(size);
        return go;
    }
    // A label of size 80 at the canvas point, in its rectangle.
    Text* AddText(const std::string& name, Vector2 pos, Vector2 size, const std::string& line, Color c) {
        auto* text = Add(name, pos, size)->AddComponent<Text>();
        text->SetText(line);
        text->SetFontSize(80);
        text->SetColor(c);
        return text;
    }
    Image* AddImage(const std::string& name, Vector2 pos, Vector2 size, Color c) {
        auto* img = Add(name, pos, size)->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    sdltest::Pixels Frame() {
        engine.Frame(1.0 / 60);
        sdltest::Pixels p;
        EXPECT_TRUE(platform.renderer().ReadPixels(p.argb, p.width, p.height)) << SDL_GetError();
        platform.Present();
        return p;
    }
    // Screen pixel of a canvas point at one pixel per unit.
    static float X(float canvasX) { return 360 + canvasX; }
    static float Y(float canvasY) { return 640 - canvasY; }

    sdltest::SdlVideo video;
    sdl::SdlPlatform platform;
    Engine engine;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST(SdlRenderer, DrawsImagesWithTintAlphaFillAndSiblingOrder) {
    HandScene s;
    s.AddImage("white", {-200, 300}, {100, 100}, {1, 1, 1, 1});
    s.AddImage("half blue over white", {-200, 300}, {50, 50}, {0, 0, 1, 0.5f});
    auto sprite = std::make_shared<Sprite>(Sprite{"px", 2, 2, {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff}});
    s.AddImage("green sprite", {100, 300}, {80, 80}, {0, 1, 0, 1})->SetSprite(sprite);
    s.AddImage("half filled red bar", {0, 0}, {400, 40}, {1, 0, 0, 1})->SetFillAmount(0.5f);
    s.AddImage("hidden", {0, -300}, {100, 100}, {1, 1, 1, 1})->gameObject()->SetActive(false);
    s.AddImage("transparent", {200, -300}, {100, 100}, {1, 1, 1, 0});

    const sdltest::Pixels p = s.Frame();
    ASSERT_EQ(p.width, 720);
    ASSERT_EQ(p.height, 1280);
    const uint32_t black = Rgb(0, 0, 0);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-240), HandScene::Y(330)), Rgb(255, 255, 255)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200), HandScene::Y(300)), Rgb(127, 127, 255)), 2);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(100), HandScene::Y(300)), Rgb(0, 255, 0)), 1);
    // The fill keeps the left half of the bar (x from -200 to 0).
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-100), HandScene::Y(0)), Rgb(255, 0, 0)), 1);
    EXPECT_EQ(ColourDistance(p.At(HandScene::X(100), HandScene::Y(0)), black), 0);
    EXPECT_EQ(ColourDistance(p.At(HandScene::X(0), HandScene::Y(-300)), black), 0);
    EXPECT_EQ(ColourDistance(p.At(HandScene::X(200), HandScene::Y(-300)), black), 0);
    // Nothing outside the rectangles.
    EXPECT_EQ(ColourDistance(p.At(HandScene::X(-200), HandScene::Y(360)), black), 0);
}

TEST(SdlRenderer, ParticlesAreSquareFragmentsOfTheirColourDrawnInTheirSystemsPlace) {
    HandScene s;
    s.AddImage("under", {-200, 0}, {200, 200}, {1, 1, 1, 1});
    auto emit = [&](const std::string& name, Vector2 at, Color c) {  // one still particle
        GameObject* go = s.Add(name, at, {10, 10});
        go->SetActive(false);  // plays on activation, with the settings below
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = 1;
        ps->speedMin = ps->speedMax = 0;
        ps->gravity = 0;
        ps->sizeMin = ps->sizeMax = 40;
        ps->lifetime = ps->duration = 10;
        ps->startColor = c;
        ps->sprite = std::make_shared<Sprite>(Sprite{"dot", 1, 1, {0xffffffff}});
        go->SetActive(true);
    };
    emit("red", {-200, 0}, {1, 0, 0, 1});
    emit("blue", {200, 0}, {0, 0, 1, 1});
    s.AddImage("over", {200, 0}, {6, 6}, {0, 1, 0, 1});  // drawn after the particles

    const sdltest::Pixels p = s.Frame();
    // The core is solid, the rim around it half covers what is under it, and nothing beyond.
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200), HandScene::Y(0)), Rgb(255, 0, 0)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200 + 13), HandScene::Y(0)), Rgb(255, 127, 127)), 2);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200 + 24), HandScene::Y(0)), Rgb(255, 255, 255)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200 - 6), HandScene::Y(6)), Rgb(0, 0, 255)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200 + 13), HandScene::Y(0)), Rgb(0, 0, 127)), 2);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200), HandScene::Y(0)), Rgb(0, 255, 0)), 1);
}

// Only the ring of a solid particle's rim around its core is blended: the screen is exactly the
// full square rims blended first and the cores filled over them, overlapping neighbours and
// fractional places and sizes included; a see-through particle's whole rim is still under its core.
TEST(SdlRenderer, ASolidParticlesRimIsBlendedOnlyAroundItsCore) {
    HandScene s;
    struct Dot {
        Vector2 at;
        float size;
        Color c;
    };
    const Dot dots[] = {{{-200.3f, 0.6f}, 37, {1, 0, 0, 1}},   {{-185.55f, 9.2f}, 29.5f, {1, 0, 0, 1}},
                        {{-170.8f, -6.4f}, 41, {0, 0.5f, 1, 1}}, {{100.25f, 50.75f}, 11.3f, {1, 1, 0, 1}},
                        {{120.5f, 60.5f}, 33, {0, 1, 0, 0.6f}},  {{130.1f, 55.9f}, 25, {1, 0, 1, 1}}};
    for (const Dot& d : dots) {
        GameObject* go = s.Add("dot", d.at, {10, 10});
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = 1;
        ps->speedMin = ps->speedMax = 0;
        ps->gravity = 0;
        ps->sizeMin = ps->sizeMax = d.size;
        ps->lifetime = ps->duration = 10;
        ps->startColor = d.c;
        go->SetActive(true);
    }
    const sdltest::Pixels drawn = s.Frame();

    SDL_Renderer* r = s.platform.renderer().get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const auto fill = [&](const Dot& d, float share, float alpha) {
        const float side = d.size * share;
        const SDL_FRect rect{HandScene::X(d.at.x) - side / 2, HandScene::Y(d.at.y) - side / 2, side, side};
        const auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetRenderDrawBlendMode(r, channel(d.c.a * alpha) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, channel(d.c.r), channel(d.c.g), channel(d.c.b), channel(d.c.a * alpha));
        SDL_RenderFillRectF(r, &rect);
    };
    for (const Dot& d : dots) fill(d, sdl::SdlRenderer::kFragmentRim, sdl::SdlRenderer::kFragmentRimAlpha);
    for (const Dot& d : dots) fill(d, sdl::SdlRenderer::kFragmentCore, 1);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    sdltest::Pixels expected;
    ASSERT_TRUE(s.platform.renderer().ReadPixels(expected.argb, expected.width, expected.height));
    int differing = 0, lit = 0;
    for (size_t i = 0; i < drawn.argb.size(); ++i) {
        differing += drawn.argb[i] != expected.argb[i];
        lit += (expected.argb[i] & 0xffffff) != 0;
    }
    EXPECT_GT(lit, 2000);
    EXPECT_EQ(differing, 0);
}

// Particle systems with things between them that draw nothing (a faded picture, an empty text, a
// script) share their calls: the screen is the same as without those things, and a picture that
// does draw still covers the fragments before it.
TEST(SdlRenderer, FragmentsWaitPastWhatDrawsNothing) {
    class Script : public Component {};
    auto draw = [](bool between) {
        HandScene s;
        for (int i = 0; i < 3; ++i) {
            GameObject* go = s.Add("dots", {-100.0f + 40 * i, 20.0f * i}, {10, 10});
            go->SetActive(false);
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->burstCount = 1;
            ps->speedMin = ps->speedMax = 0;
            ps->gravity = 0;
            ps->sizeMin = ps->sizeMax = 60;
            ps->lifetime = ps->duration = 10;
            ps->startColor = i == 1 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
            go->SetActive(true);
            if (!between) continue;
            s.AddImage("faded", {-100.0f + 40 * i, 0}, {80, 80}, {1, 1, 1, 0});
            s.AddText("empty", {0, 0}, {100, 100}, "", {1, 1, 1, 1});
            s.Add("script", {0, 0}, {1, 1})->AddComponent<Script>();
        }
        s.AddImage("over", {-60, 20}, {20, 20}, {0, 0, 1, 1});
        return s.Frame();
    };
    const sdltest::Pixels plain = draw(false), with = draw(true);
    ASSERT_EQ(plain.argb.size(), with.argb.size());
    int differing = 0;
    for (size_t i = 0; i < plain.argb.size(); ++i) differing += plain.argb[i] != with.argb[i];
    EXPECT_EQ(differing, 0);
    EXPECT_LE(ColourDistance(with.At(HandScene::X(-60), HandScene::Y(20)), Rgb(0, 0, 255)), 1) << "drawn over the dots";
}

TEST(SdlRenderer, TextAndLabelsAreRenderedOnceAndTinted) {
    HandScene s;
    Text* text = s.AddText("score", {0, 200}, {400, 100}, "8888", {0, 1, 1, 1});
    s.Add("gui", {0, 0}, {10, 10})->AddComponent<LabelWriter>();

    s.Frame();
    const long renders = s.platform.renderer().texts().renders();
    EXPECT_EQ(renders, 2);  // the text and the label
    // A colour fade is a tint: no new rendering.
    sdltest::Pixels p;
    for (int i = 10; i >= 0; --i) {
        text->SetAlpha(1.0f - i * 0.05f);
        p = s.Frame();
    }
    EXPECT_EQ(s.platform.renderer().texts().renders(), renders);

    // Cyan glyph pixels inside the text's rectangle, none outside it.
    int cyan = 0, outside = 0;
    for (int y = static_cast<int>(HandScene::Y(250)); y < HandScene::Y(150); ++y)
        for (int x = static_cast<int>(HandScene::X(-200)); x < HandScene::X(200); ++x) {
            const uint32_t c = p.At(x, y);
            cyan += ((c >> 16) & 0xff) < 40 && ((c >> 8) & 0xff) > 150 && (c & 0xff) > 150;
        }
    for (int y = static_cast<int>(HandScene::Y(400)); y < HandScene::Y(260); ++y)
        for (int x = 0; x < 720; ++x) outside += ColourDistance(p.At(x, y), Rgb(0, 0, 0)) > 0;
    EXPECT_GT(cyan, 200);
    EXPECT_EQ(outside, 0);
    // The yellow label at the top-left.
    int yellow = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 210; ++x) {
            const uint32_t c = p.At(x, y);
            yellow += ((c >> 16) & 0xff) > 150 && ((c >> 8) & 0xff) > 150 && (c & 0xff) < 40;
        }
    EXPECT_GT(yellow, 30);

    // A text that is no longer drawn is dropped after a while.
    text->gameObject()->SetActive(false);
    for (long i = 0; i <= sdl::TextCache::kUnusedFrames + sdl::TextCache::kSweepEvery; ++i) s.Frame();
    EXPECT_EQ(s.platform.renderer().texts().size(), 1);
}

// A scene prepared before it shows (the browser's start): its frame draws nothing while texts
// are left to render, a piece a call with no budget, and then shows what a direct draw shows,
// rendering nothing more; a scene drawn after it that has nothing new shows at once.
TEST(SdlRenderer, ANewSceneIsPreparedAPieceACallAndThenDrawnAsADirectDrawIs) {
    const auto build = [](HandScene& s) {
        s.AddText("title", {0, 300}, {600, 100}, "BLOCKS", {1, 1, 0, 1});
        s.AddText("rimmed", {0, 0}, {600, 100}, "PLAY", {0, 1, 1, 1})->SetOutline({1, 0, 0, 1}, 4);
        s.AddText("hidden", {0, -300}, {600, 100}, "NOT SHOWN", {1, 1, 1, 1})->gameObject()->SetActive(false);
        s.AddImage("plate", {0, -200}, {300, 80}, {0, 0, 1, 1});
    };
    sdltest::Pixels direct;
    long directRenders = 0;
    {
        HandScene s;
        build(s);
        direct = s.Frame();
        directRenders = s.platform.renderer().texts().renders();
        EXPECT_FALSE(s.platform.renderer().held());
    }
    HandScene s;
    build(s);
    sdl::SdlRenderer& renderer = s.platform.renderer();
    renderer.PrepareNewScenes(std::chrono::microseconds{0}, std::chrono::microseconds{0});
    s.engine.Frame(1.0 / 60);
    EXPECT_TRUE(renderer.held());
    EXPECT_EQ(renderer.texts().renders(), 1);  // the first piece, then the budget is spent
    int calls = 0;
    while (!renderer.PrepareHeld(*SceneManager::activeScene()) && calls < 10) ++calls;
    EXPECT_EQ(calls, 1);  // the rimmed text's picture and its rim are one piece
    EXPECT_FALSE(renderer.held());
    EXPECT_EQ(renderer.texts().renders(), directRenders);
    sdltest::Pixels prepared;
    ASSERT_TRUE(renderer.ReadPixels(prepared.argb, prepared.width, prepared.height)) << SDL_GetError();
    ASSERT_EQ(prepared.argb.size(), direct.argb.size());
    int differing = 0;
    for (size_t i = 0; i < direct.argb.size(); ++i) differing += ColourDistance(direct.argb[i], prepared.argb[i]) > 1;
    EXPECT_EQ(differing, 0);

    // The same scene's next frames draw at once; one that shows a new text is held for it.
    s.Frame();
    EXPECT_FALSE(renderer.held());
    s.canvas->FindChild("hidden")->SetActive(true);
    s.engine.Frame(1.0 / 60);
    EXPECT_TRUE(renderer.held());
    EXPECT_TRUE(renderer.PrepareHeld(*SceneManager::activeScene()));
    EXPECT_EQ(renderer.texts().renders(), directRenders + 1);
    s.Frame();
    EXPECT_FALSE(renderer.held());
    // A new scene with nothing to make shows at once.
    SceneManager::Register("NothingToPrepare", [](Scene& scene) { scene.CreateObject("Main Camera")->AddComponent<Camera>(); });
    SceneManager::LoadScene("NothingToPrepare");
    s.engine.Frame(1.0 / 60);
    EXPECT_FALSE(renderer.held());
}

// A text drawn scaled: from the second frame at one size it is drawn from a stretched copy, the
// same pixels within a level of colour, its rim too; a text whose size moves every frame gets none.
TEST(SdlRenderer, ATextScaledToASteadySizeIsDrawnFromItsStretchedCopy) {
    struct Case {
        const char* what;
        bool outlined;
        bool sizeMoves;
        long copies;  // made by the third frame
    };
    const Case cases[] = {{"plain", false, false, 1}, {"outlined", true, false, 2}, {"growing", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandScene s;
        Text* text = s.AddText("popup", {0, 200}, {400, 100}, "+90", {1, 0.8f, 0.2f, 1});
        text->SetBold(true);
        if (c.outlined) text->SetOutline({0.2f, 0.1f, 0.6f, 1}, 4);
        GameObject* go = text->gameObject();
        std::vector<sdltest::Pixels> frames;
        for (int f = 0; f < 3; ++f) {
            const float scale = c.sizeMoves ? 0.8f + 0.03f * static_cast<float>(f) : 0.8f;
            go->SetLocalScale({scale, scale, 1});
            Redraw::Mark();  // drawn again though nothing moved
            frames.push_back(s.Frame());
        }
        EXPECT_EQ(s.platform.renderer().texts().copiesMade(), c.copies);
        if (c.sizeMoves) continue;
        int worst = 0, lit = 0;
        for (size_t i = 0; i < frames[0].argb.size(); ++i) {
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>(frames[0].argb[i] >> shift & 0xff) -
                                                 static_cast<int>(frames[2].argb[i] >> shift & 0xff)));
            lit += ColourDistance(frames[2].argb[i], Rgb(0, 0, 0)) > 0;
        }
        EXPECT_GT(lit, 500) << "the text shows";
        EXPECT_LE(worst, 1) << "the copy shows what the stretch did";
    }
}

// A score longer than its rectangle: drawn smaller so that it stays inside, when asked to; the
// same line without it runs over the rectangle's sides.
TEST(SdlRenderer, ALineTooWideForItsRectangleShrinksToFitWhenAsked) {
    HandScene s;
    Text* text = s.AddText("score", {0, 200}, {200, 100}, "123456789", {0, 1, 1, 1});
    const auto columnsLit = [](const sdltest::Pixels& p, float fromX, float toX) {
        int lit = 0;
        for (int x = static_cast<int>(HandScene::X(fromX)); x < HandScene::X(toX); ++x)
            for (int y = static_cast<int>(HandScene::Y(250)); y < HandScene::Y(150); ++y)
                if (ColourDistance(p.At(x, y), Rgb(0, 0, 0)) > 0) {
                    ++lit;
                    break;
                }
        return lit;
    };
    sdltest::Pixels p = s.Frame();
    EXPECT_GT(columnsLit(p, -360, -100) + columnsLit(p, 100, 360), 100) << "the long line runs over";

    text->SetShrinkToFit(true);
    p = s.Frame();
    EXPECT_EQ(columnsLit(p, -360, -101) + columnsLit(p, 101, 360), 0) << "drawn outside its rectangle";
    EXPECT_GT(columnsLit(p, -100, 100), 150) << "the line fills its rectangle's width";

    text->SetText("12");  // a short line keeps its size
    p = s.Frame();
    EXPECT_GT(columnsLit(p, -100, 100), 60);
    EXPECT_LT(columnsLit(p, -100, 100), 120);
}

// An outlined label: its glyphs in the text colour inside a rim of the outline colour, both fading
// with the label's alpha; without an outline, no outline colour anywhere.
TEST(SdlRenderer, OutlinedTextHasARimThatFadesWithIt) {
    HandScene s;
    Text* text = s.AddText("popup", {0, 200}, {400, 100}, "+10", {1, 0, 0, 1});
    text->SetBold(true);
    auto count = [&](const sdltest::Pixels& p) {
        int red = 0, white = 0;
        for (int y = static_cast<int>(HandScene::Y(250)); y < HandScene::Y(150); ++y)
            for (int x = static_cast<int>(HandScene::X(-200)); x < HandScene::X(200); ++x) {
                const uint32_t c = p.At(x, y);
                red += ColourDistance(c, Rgb(255, 0, 0)) < 40;
                white += ColourDistance(c, Rgb(255, 255, 255)) < 40;
            }
        return std::pair{red, white};
    };
    const auto [plainRed, plainWhite] = count(s.Frame());
    EXPECT_GT(plainRed, 200);
    EXPECT_EQ(plainWhite, 0);

    text->SetOutline({1, 1, 1, 1}, 4);
    const auto [red, white] = count(s.Frame());
    EXPECT_GT(red, plainRed / 2) << "the glyphs stay on top of their rim";
    EXPECT_GT(white, 200);
    EXPECT_EQ(s.platform.renderer().texts().size(), 2) << "the text and its rim";

    text->SetAlpha(0.5f);  // half faded: the rim is no longer full white either
    EXPECT_EQ(count(s.Frame()).second, 0);
}

TEST(SdlRenderer, WideWindowIsLetterboxedAndTheScreenIsTheNineBySixteenPart) {
    HandScene s(1280, 720);
    EXPECT_EQ(s.platform.screenHeight(), 720);
    EXPECT_EQ(s.platform.screenWidth(), 405);
    // A full-canvas image fills the screen and nothing of the bars.
    s.AddImage("background", {0, 0}, {720, 1280}, {1, 0, 0, 1});
    s.engine.Frame(1.0 / 60);
    sdltest::Pixels whole;
    whole.width = 1280;
    whole.height = 720;
    whole.argb.resize(1280 * 720);
    SDL_RenderSetViewport(s.platform.renderer().get(), nullptr);
    ASSERT_EQ(SDL_RenderReadPixels(s.platform.renderer().get(), nullptr, SDL_PIXELFORMAT_ARGB8888, whole.argb.data(), 1280 * 4), 0);
    EXPECT_EQ(whole.At(10, 360), Rgb(0, 0, 0));
    EXPECT_EQ(whole.At(1270, 360), Rgb(0, 0, 0));
    EXPECT_EQ(whole.At(640, 360), Rgb(255, 0, 0));
    EXPECT_EQ(whole.At(437 + 2, 5), Rgb(255, 0, 0));
    EXPECT_EQ(whole.At(437 + 402, 715), Rgb(255, 0, 0));
}

// A scene whose first picture is a backdrop: the bars beside the letterboxed screen carry on its
// outer columns, and a scene without one keeps black bars (above).
TEST(SdlRenderer, LetterboxBarsCarryOnTheBackdropsOuterColumns) {
    {
        sdltest::SdlVideo video;
        sdl::SdlPlatform platform(sdltest::TestOptions(1280, 720));
        Engine engine(platform);
        SceneManager::LoadScene("");
        CreateObject("Main Camera")->AddComponent<Camera>();
        GameObject* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "backdrop";
        sprite->width = 4;
        sprite->height = 4;
        // Left column blue, right column green, the middle red.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                sprite->pixels.push_back(x == 0 ? 0xff0000ffu : (x == 3 ? 0xff00ff00u : 0xffff0000u));
        GameObject* backdrop = CreateObject("Backdrop", canvas);
        backdrop->SetSize({720, 1280});
        auto* image = backdrop->AddComponent<Image>();
        image->SetSprite(sprite);
        engine.Frame(1.0 / 60);
        std::vector<uint32_t> whole(1280 * 720);
        SDL_RenderSetViewport(platform.renderer().get(), nullptr);
        ASSERT_EQ(SDL_RenderReadPixels(platform.renderer().get(), nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(),
                                       1280 * 4),
                  0);
        auto at = [&](int x, int y) { return whole[static_cast<size_t>(y) * 1280 + x] & 0xffffffu; };
        EXPECT_EQ(at(10, 360), 0x0000ffu) << "left bar";
        EXPECT_EQ(at(400, 700), 0x0000ffu) << "left bar at the screen's edge";
        EXPECT_EQ(at(1270, 10), 0x00ff00u) << "right bar";
        EXPECT_EQ(at(640, 360), 0xff0000u) << "the screen itself";

        // A dimming layer over the whole screen dims the bars with it.
        GameObject* dim = CreateObject("Dim", canvas);
        dim->SetSize({720, 1280});
        dim->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
        engine.Frame(1.0 / 60);
        SDL_RenderSetViewport(platform.renderer().get(), nullptr);
        ASSERT_EQ(SDL_RenderReadPixels(platform.renderer().get(), nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(),
                                       1280 * 4),
                  0);
        EXPECT_NEAR(static_cast<int>(at(10, 360) & 0xff), 128, 3) << "left bar, dimmed";
        EXPECT_NEAR(static_cast<int>((at(1270, 10) >> 8) & 0xff), 128, 3) << "right bar, dimmed";
        EXPECT_NEAR(static_cast<int>((at(640, 360) >> 16) & 0xff), 128, 3) << "the screen, dimmed";
    }
}

TEST(SdlViewport, LetterboxesOnlyWindowsWiderThanNineBySixteen) {
    struct Case { int dw, dh, ww, wh; int x, w; };
    const Case cases[] = {
        {720, 1280, 720, 1280, 0, 720},     // exactly 9:16
        {600, 1280, 600, 1280, 0, 600},     // taller: the canvas scaler copes
        {1280, 720, 1280, 720, 437, 405},   // landscape
        {1000, 1280, 500, 640, 140, 720},   // high DPI: two pixels per point
    };
    for (const Case& c : cases) {
        const sdl::Viewport v = sdl::Viewport::Fit(c.dw, c.dh, c.ww, c.wh);
        EXPECT_EQ(v.x, c.x) << c.dw << "x" << c.dh;
        EXPECT_EQ(v.width, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(v.height, c.dh);
    }
    // Input lands in the letterboxed screen's pixels.
    const sdl::Viewport hi = sdl::Viewport::Fit(1000, 1280, 500, 640);
    EXPECT_EQ(hi.FromWindowPoint(250, 320), Vector2(360, 640));
    EXPECT_EQ(hi.FromNormalized(0.5f, 0.5f), Vector2(360, 640));
    EXPECT_EQ(hi.FromWindowPoint(70, 0), Vector2(0, 0));
}

TEST(SdlRenderer, TextScaleIsQuantisedToHalfOctaves) {
    EXPECT_FLOAT_EQ(sdl::SdlRenderer::QuantiseTextScale(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(sdl::SdlRenderer::QuantiseTextScale(1.1f), 1.0f);
    EXPECT_FLOAT_EQ(sdl::SdlRenderer::QuantiseTextScale(2.1f), 2.0f);
    EXPECT_NEAR(sdl::SdlRenderer::QuantiseTextScale(0.7f), 0.7071f, 1e-3);
    EXPECT_FLOAT_EQ(sdl::SdlRenderer::QuantiseTextScale(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(sdl::SdlRenderer::QuantiseTextScale(1000.0f), 8.0f);
}

// The cached layer's picture (in the window's own format where the software renderer can) shows
// what drawing its objects straight to the screen shows once their sizes are steady, within a
// level or two of colour: see-through pictures and fills blended over what is under them, what
// comes after the layer drawn over the picture.
TEST(SdlRenderer, TheCachedLayerShowsWhatDrawingItsObjectsDirectlyShows) {
    auto draw = [](bool cached) {
        HandScene s;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "see-through";
        sprite->width = sprite->height = 8;
        for (uint32_t i = 0; i < 64; ++i) sprite->pixels.push_back((0x30 + i * 3) << 24 | (i * 4) << 16 | 0x8040);
        Image* backdrop = s.AddImage("backdrop", {0, 0}, {720, 1280}, {1, 1, 1, 1});
        backdrop->SetSprite(sprite);
        s.AddImage("veil", {-100, 100}, {300, 300}, {0.2f, 0.9f, 0.4f, 0.35f});
        Image* tile = s.AddImage("tile", {50, -50}, {120, 90}, {1, 0.5f, 0.25f, 0.6f});
        tile->SetSprite(sprite);
        if (cached) tile->gameObject()->AddComponent<CachedLayer>();
        s.AddImage("after", {60, -40}, {50, 50}, {0, 0, 1, 0.5f});
        // From the third frame on both draw from copies at the drawn sizes.
        sdltest::Pixels p;
        for (int f = 0; f < 3; ++f) {
            Redraw::Mark();
            p = s.Frame();
        }
        EXPECT_EQ(s.platform.renderer().layerRedraws(), cached ? 1 : 0);
        return p;
    };
    const sdltest::Pixels direct = draw(false), layered = draw(true);
    ASSERT_EQ(direct.argb.size(), layered.argb.size());
    int worst = 0;
    for (size_t i = 0; i < direct.argb.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>(direct.argb[i] >> shift & 0xff) -
                                             static_cast<int>(layered.argb[i] >> shift & 0xff)));
    EXPECT_LE(worst, 2) << "the tile's tint is in its copy on the screen, modulated in the layer";
}

TEST(SdlRenderer, CachedLayerIsRedrawnOnlyWhenSomethingInItChanges) {
    HandScene s;
    GameObject* backdrop = s.Add("backdrop", {0, 0}, {0, 0});
    backdrop->SetStretch(true);
    backdrop->AddComponent<Image>()->SetColor({0.25f, 0.25f, 0.25f, 1});
    Image* tile = s.AddImage("tile", {-200, 300}, {100, 100}, {1, 0, 0, 1});
    tile->gameObject()->AddComponent<CachedLayer>();
    Image* mover = s.AddImage("mover", {200, 300}, {100, 100}, {0, 1, 0, 1});
    const uint32_t grey = Rgb(64, 64, 64);
    sdl::SdlRenderer& renderer = s.platform.renderer();

    sdltest::Pixels p = s.Frame();
    EXPECT_EQ(renderer.layerRedraws(), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200), HandScene::Y(300)), Rgb(255, 0, 0)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200), HandScene::Y(300)), Rgb(0, 255, 0)), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(0), HandScene::Y(0)), grey), 1);

    // Something after the layer moves: the layer's picture is reused, the old place shows it.
    mover->gameObject()->SetLocalPosition({200, -300, 0});
    p = s.Frame();
    EXPECT_EQ(renderer.layerRedraws(), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200), HandScene::Y(300)), grey), 1);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(200), HandScene::Y(-300)), Rgb(0, 255, 0)), 1);

    // Something in the layer changes: its picture is drawn again.
    tile->SetColor({0, 0, 1, 1});
    p = s.Frame();
    EXPECT_EQ(renderer.layerRedraws(), 2);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(-200), HandScene::Y(300)), Rgb(0, 0, 255)), 1);
    backdrop->GetComponent<Image>()->SetColor({0.5f, 0.5f, 0.5f, 1});
    p = s.Frame();
    EXPECT_EQ(renderer.layerRedraws(), 3);
    EXPECT_LE(ColourDistance(p.At(HandScene::X(0), HandScene::Y(0)), Rgb(128, 128, 128)), 1);
    // The opaque backdrop covers the window: no frame cleared it first.
    EXPECT_EQ(renderer.clearsSkipped(), 4);
}

// A sliced sprite (a panel's narrow form) drawn wide: its caps keep their aspect, only the middle
// stretches, and a fill cuts the whole picture, caps and middle alike. The first frame draws from
// the sprite's texture, the later ones from the software renderer's copy at the drawn height.
TEST(SdlRenderer, SlicedSpritesStretchOnlyTheirMiddle) {
    const uint32_t red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;
    // 10 x 4 with caps of 3 columns whose inner column is the middle's, as the factory makes
    // them: two red columns, six green, two blue. At 40 units high each column is 10 units wide,
    // so red ends at 20 and blue starts at 380, however wide the panel.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "sliced";
    sprite->width = 10;
    sprite->height = 4;
    sprite->sliceCap = 3;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) sprite->pixels.push_back(x < 2 ? red : x < 8 ? green : blue);
    const uint32_t none = Rgb(0, 0, 0), r = Rgb(255, 0, 0), g = Rgb(0, 255, 0), b = Rgb(0, 0, 255);
    const float samples[] = {5, 10, 30, 190, 210, 370, 390, 395};
    struct Case {
        float fill;
        uint32_t expected[std::size(samples)];
    };
    const Case cases[] = {
        {1.0f, {r, r, g, g, g, g, b, b}},
        {0.5f, {r, r, g, g, none, none, none, none}},
        {0.95f, {r, r, g, g, g, g, none, none}},
    };
    for (const Case& c : cases) {
        HandScene s;
        Image* panel = s.AddImage("panel", {0, 0}, {400, 40}, {1, 1, 1, 1});
        panel->SetSprite(sprite);
        panel->SetFillAmount(c.fill);
        for (int frame = 0; frame < 3; ++frame) {
            // Moved each frame, so that each one is drawn; the drawn size stays.
            const float at = 10.0f * frame;
            panel->gameObject()->SetLocalPosition({0, at, 0});
            const sdltest::Pixels p = s.Frame();
            const float left = HandScene::X(-200), y = HandScene::Y(at);
            for (size_t i = 0; i < std::size(samples); ++i)
                EXPECT_LE(ColourDistance(p.At(left + samples[i], y), c.expected[i]), 2)
                    << "fill " << c.fill << ", frame " << frame << ", " << samples[i] << " units from the left";
        }
    }
}
