/*
 * Hands out the regular or bold face at a requested pixel size and keeps a few sized faces open,
 * so that a repeated size costs no new rasterising. Adopt takes over the library and the two
 * opened faces, in a constructor or at the first Face call. Face moves them from spares_ to sized_
 * as they are needed, and the counter uses_ stamps each use to tell which sized face gives way.
 */
#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/FontPreload.h"
#include "platform/sdl/StartupError.h"
#include "platform/sdl/TtfLibrary.h"

namespace sdl {

FontSet::FontSet(const std::string& folder) : folder_(folder), awaited_(FontPreload::Opening(folder)) {
    if (!awaited_) Adopt(FontPreload::Take(folder));
}

FontSet::FontSet(FontPreload::Opened opened) { Adopt(std::move(opened)); }

void FontSet::Adopt(FontPreload::Opened opened) {
    if (!opened.ttf) throw StartupError(opened.error);
    ttf_ = opened.ttf;
    regularPath_ = opened.regularPath;
    boldPath_ = opened.boldPath;
    spares_.push_back({false, 0, opened.regular, 0});
    spares_.push_back({true, 0, opened.bold, 0});
}

FontSet::~FontSet() {
    if (awaited_) {
        // Never drawn with: what the thread opened is closed all the same.
        FontPreload::Opened opened = FontPreload::Take(folder_);
        if (!opened.ttf) return;
        ttf_ = opened.ttf;
        spares_.push_back({false, 0, opened.regular, 0});
        spares_.push_back({true, 0, opened.bold, 0});
    }
    if (!ttf_) return;
    for (const Sized& s : sized_) ttf_->CloseFont(s.font);
    for (const Sized& s : spares_) ttf_->CloseFont(s.font);
    // Balances the Init done in FontPreload::OpenNow, and must follow the closing of the faces.
    ttf_->Quit();
}

TTF_Font* FontSet::Face(bool bold, int pixelSize) {
    if (awaited_) {
        // Cleared before Adopt, which may throw: the destructor would otherwise take the faces a
        // second time.
        awaited_ = false;
        Adopt(FontPreload::Take(folder_));
    }
    ++uses_;
    for (Sized& s : sized_)
        if (s.bold == bold && s.pixelSize == pixelSize) {
            s.lastUsed = uses_;
            return s.font;
        }
    // A face of this weight that is already open is sized anew rather than opened again: its
    // shaping tables are read, and only the glyphs are drawn at the new size.
    TTF_Font* f = nullptr;
    const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const Sized& s) { return s.bold == bold; });
    if (spare != spares_.end()) {
        f = spare->font;
        spares_.erase(spare);
    } else if (static_cast<int>(sized_.size()) >= kMaxSizedFaces) {
        const auto oldest = std::min_element(sized_.begin(), sized_.end(),
                                             [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        // With three faces sized and regular 20 the oldest, a call for regular 50 resizes that
        // face, while bold 50 opens the bold file and closes regular 20 below.
        if (oldest->bold == bold) {
            f = oldest->font;
            sized_.erase(oldest);
        }
    }
    if (f && ttf_->SetFontSize(f, pixelSize) != 0) {
        ttf_->CloseFont(f);
        f = nullptr;
    }
    if (!f) f = ttf_->OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) return nullptr;
    // Makes room only once the new face is open, so a full set survives a failed open unchanged.
    if (static_cast<int>(sized_.size()) >= kMaxSizedFaces) {
        const auto oldest = std::min_element(sized_.begin(), sized_.end(),
                                             [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
        ttf_->CloseFont(oldest->font);
        sized_.erase(oldest);
    }
    sized_.push_back({bold, pixelSize, f, uses_});
    return f;
}

}  // namespace sdl
