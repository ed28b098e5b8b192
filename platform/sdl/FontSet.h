#pragma once
// The game's two faces (regular and bold DejaVu Sans), loaded from one folder. Each face is kept
// open at the few pixel sizes drawn lately: resizing a face drops every glyph it has rasterised,
// so a score counting up beside a label of another size would rasterise its digits anew each
// time. FreeType reads each face from its file as it needs (the files are not held in memory).
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class FontSet {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    // Sized faces kept open, both faces together (the score and the best score counting up, and
    // one more; each costs a few hundred KiB of glyphs); the one drawn least lately gives way.
    static constexpr int kMaxSizedFaces = 3;

    // Throws StartupError naming the missing file when a face cannot be loaded.
    explicit FontSet(const std::string& folder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face at that pixel size (null if it cannot be opened at that size). Valid until the
    // next call.
    TTF_Font* Face(bool bold, int pixelSize);
    int openFaces() const { return static_cast<int>(sized_.size()); }

private:
    struct Sized {
        bool bold;
        int pixelSize;
        TTF_Font* font;
        long lastUsed;
    };
    std::string regularPath_, boldPath_;
    std::vector<Sized> sized_;
    long uses_ = 0;
};

}  // namespace sdl
