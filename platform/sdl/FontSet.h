#pragma once
// The game's two faces (regular and bold DejaVu Sans), loaded from one folder. Each face is kept
// open at the few pixel sizes drawn lately: resizing a face drops every glyph it has rasterised,
// so a score counting up beside a label of another size would rasterise its digits anew each
// time. A new size takes a face of its weight that is open and not sized yet (the two that
// FontPreload opened) or the one drawn least lately, before a face is opened from its file.
// FreeType reads each face from its file as it needs (the files are not held in memory).
#include <string>
#include <vector>

#include "platform/sdl/FontPreload.h"

typedef struct _TTF_Font TTF_Font;

namespace sdl {

struct TtfLibrary;

class FontSet {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    // Sized faces kept open, both faces together (the score and the best score counting up, and
    // one more; each costs a few hundred KiB of glyphs); the one drawn least lately gives way.
    static constexpr int kMaxSizedFaces = 3;

    // Opens the faces of `folder` now, or, while FontPreload is opening them, takes them at the
    // first Face() call, so that the thread has until the first text is drawn. Throws
    // StartupError naming the missing file when a face cannot be loaded, or the library when
    // SDL2_ttf cannot be (then from that first Face() call).
    explicit FontSet(const std::string& folder);
    // Takes the faces opened (its error, when there is one, is thrown as a StartupError).
    explicit FontSet(FontPreload::Opened opened);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face at that pixel size (null if it cannot be opened at that size). Valid until the
    // next call.
    TTF_Font* Face(bool bold, int pixelSize);
    int openFaces() const { return static_cast<int>(sized_.size()); }
    // SDL2_ttf's functions, for drawing with the faces (once Face() has given one).
    const TtfLibrary& ttf() const { return *ttf_; }

private:
    struct Sized {
        bool bold;
        int pixelSize;
        TTF_Font* font;
        long lastUsed;
    };
    void Adopt(FontPreload::Opened opened);

    const TtfLibrary* ttf_ = nullptr;
    std::string folder_;
    bool awaited_ = false;  // FontPreload is opening folder_'s faces for this set
    std::string regularPath_, boldPath_;
    std::vector<Sized> sized_;
    std::vector<Sized> spares_;  // open, sized to nothing drawn yet
    long uses_ = 0;
};

}  // namespace sdl
