// The faces opened ahead of the window (FontPreload) and the font set that takes them: a face
// sized anew, whether it was opened ahead or drawn least lately, draws what a face opened at that
// size draws; a folder without the fonts is one clear error however it is reached.
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/FontPreload.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/StartupError.h"
#include "platform/sdl/TtfLibrary.h"
#include "tests/sdl/SdlTestSupport.h"

namespace {

constexpr const char* kSample = "Fill 1240 PLAY";

// The pixels of `text` drawn with `face`, row by row; empty when nothing could be drawn.
std::string Pixels(TTF_Font* face, const char* text) {
    SDL_Surface* s = face ? TTF_RenderUTF8_Blended(face, text, SDL_Color{255, 255, 255, 255}) : nullptr;
    std::string pixels;
    if (!s) return pixels;
    pixels = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
    for (int y = 0; y < s->h; ++y)
        pixels.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                      static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return pixels;
}

// What a face of that weight opened at that size from its file draws.
std::string Fresh(bool bold, int size) {
    const std::string path =
        sdltest::FontFolder() + "/" + (bold ? sdl::FontSet::kBoldFile : sdl::FontSet::kRegularFile);
    TTF_Font* face = TTF_OpenFont(path.c_str(), size);
    const std::string pixels = Pixels(face, kSample);
    if (face) TTF_CloseFont(face);
    return pixels;
}

struct TtfStarted {
    TtfStarted() { ok = TTF_Init() == 0; }
    ~TtfStarted() {
        if (ok) TTF_Quit();
    }
    bool ok = false;
};

}  // namespace

// The faces opened ahead are the ones the first size of each weight gets, and every later size
// (more than the set keeps, in both weights, some sizes coming back) draws the pixels of a face
// opened at that size.
TEST(FontSet, FacesOpenedAheadOrEvictedAreSizedAnewAndDrawAsIfOpenedAtThatSize) {
    sdltest::SdlVideo video;
    TtfStarted ttf;
    ASSERT_TRUE(ttf.ok);
    sdl::FontPreload::Opened opened = sdl::FontPreload::OpenNow(sdltest::FontFolder());
    ASSERT_NE(opened.ttf, nullptr) << opened.error;
    TTF_Font* const regular = opened.regular;
    TTF_Font* const bold = opened.bold;
    sdl::FontSet fonts(std::move(opened));

    EXPECT_EQ(fonts.Face(true, 39), bold);
    EXPECT_EQ(fonts.Face(false, 18), regular);
    struct Draw {
        bool bold;
        int size;
    };
    const Draw draws[] = {{true, 39}, {false, 18}, {true, 22}, {true, 60}, {false, 11}, {true, 39},
                          {false, 18}, {false, 72}, {true, 22}, {true, 9},  {false, 18}, {true, 39}};
    for (const Draw& d : draws) {
        const std::string drawn = Pixels(fonts.Face(d.bold, d.size), kSample);
        EXPECT_FALSE(drawn.empty()) << (d.bold ? "bold " : "regular ") << d.size;
        EXPECT_EQ(drawn, Fresh(d.bold, d.size)) << (d.bold ? "bold " : "regular ") << d.size;
        EXPECT_LE(fonts.openFaces(), sdl::FontSet::kMaxSizedFaces);
    }
}

// A folder without the fonts: the opening says which file is missing where and leaves nothing
// open, and a font set of that folder throws it as the start-up error: at once when it opens the
// faces itself, at its first face when a preload was opening them (once; a later set opens anew).
TEST(FontPreload, AMissingFontIsTheSameClearErrorOpenedNowOrAhead) {
    sdltest::SdlVideo video;
    const std::string folder = "/nonexistent-font-folder";
    const sdl::FontPreload::Opened now = sdl::FontPreload::OpenNow(folder);
    EXPECT_EQ(now.ttf, nullptr);
    EXPECT_EQ(now.regular, nullptr);
    EXPECT_EQ(now.bold, nullptr);
    EXPECT_NE(now.error.find(sdl::FontSet::kRegularFile), std::string::npos) << now.error;
    EXPECT_NE(now.error.find("missing"), std::string::npos) << now.error;
    EXPECT_NE(now.error.find(folder), std::string::npos) << now.error;

    sdl::FontPreload::Start(folder);
    EXPECT_TRUE(sdl::FontPreload::Opening(folder));
    EXPECT_FALSE(sdl::FontPreload::Opening(sdltest::FontFolder()));
    {
        sdl::FontSet ahead(folder);
        try {
            ahead.Face(false, 20);
            FAIL() << "a face without its font";
        } catch (const sdl::StartupError& e) {
            EXPECT_EQ(std::string(e.what()), now.error);
        }
    }
    EXPECT_FALSE(sdl::FontPreload::Opening(folder)) << "handed over";
    try {
        sdl::FontSet again(folder);
        FAIL() << "a font set without its fonts";
    } catch (const sdl::StartupError& e) {
        EXPECT_EQ(std::string(e.what()), now.error);
    }
    // The faces of another folder open after the preload, which made no face.
    sdl::FontSet fonts(sdltest::FontFolder());
    EXPECT_EQ(Pixels(fonts.Face(false, 30), kSample), Fresh(false, 30));
}

// Faces opened ahead for the program's folder: the set takes them at its first face and draws
// what faces opened at those sizes draw; a set never drawn with closes them all the same.
TEST(FontPreload, FacesOpenedAheadAreTakenAtTheFirstFace) {
    sdltest::SdlVideo video;
    TtfStarted ttf;
    ASSERT_TRUE(ttf.ok);
    sdl::FontPreload::Start(sdltest::FontFolder());
    {
        sdl::FontSet fonts(sdltest::FontFolder());
        EXPECT_TRUE(sdl::FontPreload::Opening(sdltest::FontFolder())) << "taken only when drawn with";
        EXPECT_EQ(Pixels(fonts.Face(true, 44), kSample), Fresh(true, 44));
        EXPECT_FALSE(sdl::FontPreload::Opening(sdltest::FontFolder()));
        EXPECT_EQ(Pixels(fonts.Face(false, 17), kSample), Fresh(false, 17));
        EXPECT_EQ(fonts.openFaces(), 2);
    }
    sdl::FontSet later(sdltest::FontFolder());
    EXPECT_EQ(Pixels(later.Face(true, 44), kSample), Fresh(true, 44));

    sdl::FontPreload::Start(sdltest::FontFolder());
    { sdl::FontSet unused(sdltest::FontFolder()); }
    EXPECT_FALSE(sdl::FontPreload::Opening(sdltest::FontFolder())) << "taken by the set's end";
}
