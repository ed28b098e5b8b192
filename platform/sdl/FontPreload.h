#pragma once
// Opens the game's two faces ahead of the window: SDL2_ttf loaded (TtfLibrary), started, and each
// face opened and made to shape a word once, which reads its shaping tables, the most of what its
// first drawn text costs. main() starts it on a thread of its own before SDL starts; the font set
// takes what it opened when the first text is drawn, waiting for the thread if it has not finished. Until then nothing else
// may open or close a face (FreeType's faces are made one at a time).
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace sdl {

struct TtfLibrary;

class FontPreload {
public:
    struct Opened {
        const TtfLibrary* ttf = nullptr;  // null when `error` says why nothing was opened
        std::string error;                // the startup error to report; empty when all opened
        std::string regularPath, boldPath;
        // Opened at a size of their own; whoever takes them sizes and closes them.
        TTF_Font* regular = nullptr;
        TTF_Font* bold = nullptr;
    };

    // Opens the faces of `folder` on a thread of its own and returns at once. While faces opened
    // ahead wait to be taken, another call starts nothing; a platform without threads opens them
    // when they are taken.
    static void Start(const std::string& folder);
    // Whether a thread started for `folder` has faces to hand over (opening, or opened and not
    // taken yet).
    static bool Opening(const std::string& folder);
    // What the thread started for `folder` opened, once it has (the first call only); otherwise
    // the same opened here and now, as it is when that thread has not begun yet (it is called
    // off). With an error, nothing is left open or started.
    static Opened Take(const std::string& folder);
    // The same as the thread does, on the calling thread.
    static Opened OpenNow(const std::string& folder);
};

}  // namespace sdl
