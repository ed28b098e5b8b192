#pragma once
// The game's two faces (regular and bold DejaVu Sans), loaded from one folder. A face is resized
// before each rendering, so any pixel size costs no extra font object.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

class FontSet {
public:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    // Throws StartupError naming the missing file when a face cannot be loaded.
    explicit FontSet(const std::string& folder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face at that pixel size (null if the size cannot be set).
    TTF_Font* Face(bool bold, int pixelSize);

private:
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    int regularSize_ = 0;
    int boldSize_ = 0;
};

}  // namespace sdl
