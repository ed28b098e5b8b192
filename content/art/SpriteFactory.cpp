#include "content/art/SpriteFactory.h"

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "content/scenes/Layout.h"
#include "content/art/Palette.h"
#include "content/art/Raster.h"
#include "content/art/Sdf.h"

namespace content {
namespace {
using engine::Color;
using engine::SpritePtr;
using engine::Vector2;

constexpr int kBackdropWidth = 90;    // the backdrop is smooth, so a small picture stretches well
constexpr int kBackdropHeight = 160;
constexpr float kVignette = 0.18f;
constexpr int kDotSize = 32;
constexpr float kLipDepth = 6.0f;     // canvas units of the button's lower lip
constexpr float kFrameRadius = 26.0f;
constexpr float kSeamWidth = 6.0f;

// Never freed, like every factory cache: a warm-up thread may still be filling it while the
// program's statics are destroyed at exit.
std::map<std::string, SpritePtr>& Cache() {
    static auto* cache = new std::map<std::string, SpritePtr>;
    return *cache;
}

// The warm-up makes the large sprites on a worker thread while the main thread builds the scene.
std::mutex& CacheLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::string Key(const char* kind, std::initializer_list<float> values) {
    std::string key(kind);
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, ":%.3f", v);
        key += buf;
    }
    return key;
}

// Large panels are drawn at half resolution: their edges stay smooth when stretched and the cold
// start stays short.
constexpr float kLargeArea = 120000.0f;
constexpr float kLargeDensity = 0.5f;
float DensityFor(Vector2 size) { return size.x * size.y > kLargeArea ? kLargeDensity : 1.0f; }

// Rounded shapes whose fill changes only from top to bottom are made narrow: caps as wide as the
// corners reach (plus the anti-aliased edge) and a few alike columns between, which the renderer
// stretches; only where that at least halves the picture. The caps' pixels are those of the full-width picture, as both are measured from
// their own edge.
constexpr int kSliceMiddle = 2;
struct Slicing {
    int width;  // of the raster to draw
    int cap;    // 0: drawn at full width
};
Slicing SlicingFor(int fullWidth, float cornerReach) {
    const int cap = static_cast<int>(std::ceil(cornerReach)) + 1;
    if (2 * (2 * cap + kSliceMiddle) > fullWidth) return {fullWidth, 0};
    return {2 * cap + kSliceMiddle, cap};
}

auto VerticalGradient(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) { return Color::Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
}  // namespace

SpritePtr SpriteFactory::Cached(const std::string& key) {
    std::lock_guard<std::mutex> hold(CacheLock());
    auto it = Cache().find(key);
    return it == Cache().end() ? nullptr : it->second;
}

SpritePtr SpriteFactory::Store(const std::string& key, SpritePtr sprite) {
    std::lock_guard<std::mutex> hold(CacheLock());
    // Made twice when two threads asked at once: the first one stays, so every user shares it.
    auto [it, added] = Cache().emplace(key, sprite);
    return it->second;
}

SpritePtr SpriteFactory::RoundedRect(Vector2 size, float radius, Color top, Color bottom, Color border,
                                     float borderWidth) {
    const std::string key = Key("rect", {size.x, size.y, radius, top.r, top.g, top.b, top.a, bottom.r, bottom.g,
                                         bottom.b, bottom.a, border.r, border.g, border.b, border.a, borderWidth});
    if (SpritePtr s = Cached(key)) return s;
    const float k = DensityFor(size);
    const int h = static_cast<int>(std::ceil(size.y * k));
    const float rad = radius * k, bw = borderWidth * k;
    const Slicing slicing = SlicingFor(static_cast<int>(std::ceil(size.x * k)), std::max(rad, bw));
    const int w = slicing.width;
    Raster r(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    auto outer = [&](float x, float y) { return sdf::RoundedBox(x, y, cx, cy, cx, cy, rad); };
    if (bw > 0) {
        r.FillColor(outer, border);
        const float inner = std::max(rad - bw, 0.0f);
        r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, cx, cy, cx - bw, cy - bw, inner); },
               VerticalGradient(top, bottom, 0, static_cast<float>(h)));
    } else {
        r.Fill(outer, VerticalGradient(top, bottom, 0, static_cast<float>(h)));
    }
    return Store(key, r.ToSprite(key, slicing.cap));
}

SpritePtr SpriteFactory::ButtonFace(Vector2 size, float radius, Color face, Color lip) {
    const std::string key = Key("button", {size.x, size.y, radius, face.r, face.g, face.b, lip.r, lip.g, lip.b});
    if (SpritePtr s = Cached(key)) return s;
    const Slicing slicing = SlicingFor(static_cast<int>(std::ceil(size.x)), radius);
    const int w = slicing.width, h = static_cast<int>(std::ceil(size.y));
    Raster r(w, h);
    const float cx = w / 2.0f, half = h / 2.0f;
    // Lip: the whole shape; face: the same shape raised by the lip's depth.
    r.FillColor([&](float x, float y) { return sdf::RoundedBox(x, y, cx, half, cx, half, radius); }, lip);
    const float faceHalf = half - kLipDepth / 2;
    const Color light = Color::Lerp(face, palette::kText, 0.12f);
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, cx, faceHalf, cx, faceHalf, radius); },
           VerticalGradient(light, face, 0, faceHalf * 2));
    return Store(key, r.ToSprite(key, slicing.cap));
}

SpritePtr SpriteFactory::Backdrop() {
    const std::string key = "backdrop";
    if (SpritePtr s = Cached(key)) return s;
    Raster r(kBackdropWidth, kBackdropHeight);
    const float cx = kBackdropWidth / 2.0f, cy = kBackdropHeight * 0.4f;
    const float reach = std::hypot(cx, static_cast<float>(kBackdropHeight) - cy);
    r.Fill([](float, float) { return -1.0f; },
           [&](float x, float y) {
               Color c = Color::Lerp(palette::kBackgroundTop, palette::kBackgroundBottom, y / kBackdropHeight);
               const float d = sdf::Length(x - cx, y - cy) / reach;
               const float v = 1 - kVignette * d * d;
               return Color{c.r * v, c.g * v, c.b * v, 1};
           });
    return Store(key, r.ToSprite(key));
}

namespace {
// The board's frame: its side in pixels, and its rows [rowFrom, rowTo) painted; painted a band at
// a time, the picture equals one painted whole (each pixel gets the same fills in the same order).
int BoardFrameSide() { return static_cast<int>(std::ceil((layout::kBoardSide + 2 * layout::kBoardFramePad) * kLargeDensity)); }

void PaintBoardFrame(Raster& r, int rowFrom, int rowTo) {
    // Only the frame and the seams: the tiles are images of their own, drawn at full resolution.
    const float k = kLargeDensity;
    const int n = BoardFrameSide();
    const float c = n / 2.0f;
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, c, c, c, c, kFrameRadius * k); },
           VerticalGradient(Color::Lerp(palette::kBoardFrame, palette::kText, 0.25f), palette::kBoardFrame, 0,
                            static_cast<float>(n)),
           0, rowFrom, n, rowTo);
    // Seams between the areas: darker bands centred on the gaps after every third cell.
    const float origin = c - layout::kBoardSide * k / 2;
    const float halfSeam = kSeamWidth * k / 2, halfLength = layout::kBoardSide * k / 2;
    for (int i = 1; i < 3; ++i) {
        const float at = origin + (i * 3 * layout::kCellPitch - layout::kBlockSpace / 2.0f) * k;
        const int lo = static_cast<int>(at - halfSeam) - 1, hi = static_cast<int>(at + halfSeam) + 2;
        r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, at, c, halfSeam, halfLength, halfSeam); },
               [](float, float) { return palette::kBoardSeam; }, lo, rowFrom, hi, rowTo);
        r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, c, at, halfLength, halfSeam, halfSeam); },
               [](float, float) { return palette::kBoardSeam; }, 0, std::max(lo, rowFrom), n, std::min(hi, rowTo));
    }
}

// The frame being painted by BoardFrameStep (main thread only).
struct SteppedBoardFrame {
    std::unique_ptr<Raster> raster;
    std::shared_ptr<engine::Sprite> sprite;  // each band's rows converted as soon as the band is painted
    int nextRow = 0;
};
SteppedBoardFrame& SteppedBoard() {
    static auto* board = new SteppedBoardFrame;
    return *board;
}
// A band's painting and conversion together stay a few milliseconds on a phone.
constexpr int kBoardFrameRowsPerStep = 40;
constexpr const char* kBoardFrameKey = "board";
}  // namespace

SpritePtr SpriteFactory::BoardFrame() {
    if (SpritePtr s = Cached(kBoardFrameKey)) return s;
    const int n = BoardFrameSide();
    Raster r(n, n);
    PaintBoardFrame(r, 0, n);
    return Store(kBoardFrameKey, r.ToSprite(kBoardFrameKey));
}

bool SpriteFactory::BoardFrameStep() {
    SteppedBoardFrame& b = SteppedBoard();
    if (Cached(kBoardFrameKey)) {
        b.raster.reset();
        b.sprite.reset();
        return true;
    }
    const int n = BoardFrameSide();
    if (!b.raster) {
        b.raster = std::make_unique<Raster>(n, n);
        b.sprite = b.raster->BeginSprite(kBoardFrameKey);
    }
    if (b.nextRow < n) {
        const int to = std::min(n, b.nextRow + kBoardFrameRowsPerStep);
        PaintBoardFrame(*b.raster, b.nextRow, to);
        b.raster->ConvertRows(*b.sprite, b.nextRow, to);
        b.nextRow = to;
        return false;
    }
    Store(kBoardFrameKey, std::move(b.sprite));
    b.raster.reset();
    return true;
}

SpritePtr SpriteFactory::Dot() {
    const std::string key = "dot";
    if (SpritePtr s = Cached(key)) return s;
    Raster r(kDotSize, kDotSize);
    const float c = kDotSize / 2.0f;
    r.Fill([&](float x, float y) { return sdf::Circle(x, y, c, c, c - 1); },
           [&](float x, float y) {
               const float t = sdf::Length(x - c, y - c) / c;
               return Color{1, 1, 1, std::clamp(1.2f - t, 0.0f, 1.0f)};
           });
    return Store(key, r.ToSprite(key));
}

}  // namespace content
