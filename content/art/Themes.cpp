#include "content/art/Themes.h"

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "content/art/Palette.h"
#include "content/art/Raster.h"
#include "content/art/Sdf.h"
#include "content/scenes/Layout.h"

namespace content {
namespace {
using engine::Color;
using engine::SpritePtr;
using palette::Rgb;

// Blocks are 78 canvas units; drawn a third larger so they stay crisp on dense screens.
constexpr int kPixels = 104;
constexpr float kCorner = 0.16f;     // corner radius, share of the side
constexpr float kInset = 0.045f;     // gap between block and tile edge
constexpr float kBevel = 0.10f;      // width of the bevel rim
constexpr float kStripePeriod = 0.22f;
constexpr float kStarOuter = 0.27f;
constexpr float kStarInner = 0.12f;
constexpr float kContrastRing = 0.05f;  // white ring of the high-contrast block

struct ThemeSpec {
    std::string name;
    Color block;
    bool highContrast;
};

// The tables below are built on a warm-up thread and never freed, so a program that exits while
// that thread still works never pulls them from under it.
const std::vector<ThemeSpec>& Specs() {
    static const auto* specs = new std::vector<ThemeSpec>{
        {"Azure", Rgb(72, 142, 238), false},
        {"Coral", Rgb(240, 112, 96), false},
        {"Jade", Rgb(44, 178, 138), false},
        {"Amethyst", Rgb(146, 104, 226), false},
        {"Contrast", Rgb(26, 30, 44), true},
    };
    return *specs;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Lighter(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Darker(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }

struct Frame {
    float c = kPixels / 2.0f;
    float half = kPixels / 2.0f - kPixels * kInset;
    float radius = kPixels * kCorner;
    Frame Shrunk(float by) const { return {c, half - by, radius - by}; }
};

// Bevelled block: a dark rim, a lit top-left bevel, a gradient face and a soft sheen.
void DrawBlock(Raster& r, Color base, Frame f = {}) {
    auto outer = [&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half, f.half, f.radius); };
    r.FillColor(outer, Darker(base, 0.28f));
    // The light comes from the top-left: the bevel is lighter above the diagonal.
    const float rim = kPixels * kBevel * 0.35f;
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half - rim, f.half - rim, f.radius - rim); },
           [&](float x, float y) { return (x + y < 2 * f.c) ? Lighter(base, 0.32f) : Darker(base, 0.12f); });
    const float face = kPixels * kBevel;
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half - face, f.half - face, f.radius * 0.6f); },
           [&](float, float y) { return Mix(Lighter(base, 0.10f), Darker(base, 0.08f), y / kPixels); });
    // Sheen across the upper face.
    r.Fill([&](float x, float y) {
        return sdf::RoundedBox(x, y, f.c, f.c - f.half * 0.45f, f.half - face * 1.4f, f.half * 0.22f, f.half * 0.2f);
    }, [](float, float) { return Color{1, 1, 1, 0.16f}; });
}

// The clear mark: the block lit up, a white halo ring and a star, so it reads as "about to go".
void DrawMark(Raster& r, Color base) {
    const Frame f;
    const Color bright = Lighter(base, 0.35f);
    DrawBlock(r, bright);
    r.Fill([&](float x, float y) {
        return std::fabs(sdf::RoundedBox(x, y, f.c, f.c, f.half - 3, f.half - 3, f.radius - 3)) - 3.0f;
    }, [](float, float) { return Color{1, 1, 1, 0.95f}; });
    r.FillColor([&](float x, float y) {
        return sdf::Star(x, y, f.c, f.c, kPixels * kStarOuter, kPixels * kStarInner, 4);
    }, Color{1, 1, 1, 0.95f});
}

// High-contrast block: dark and bevelled, ringed in white so it stands out on the light board
// and on the dark backdrop under the containers alike.
void DrawContrastBlock(Raster& r, Color base) {
    const Frame f;
    r.FillColor([&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half, f.half, f.radius); },
                Color{1, 1, 1, 1});
    DrawBlock(r, base, f.Shrunk(kPixels * kContrastRing));
}

// High-contrast mark: yellow with bold black diagonal stripes, a black rim and a white star on a
// black disc; its luminance pattern differs from the solid block in any colour vision.
void DrawContrastMark(Raster& r) {
    const Frame f;
    const Color yellow = Rgb(255, 214, 10), black = Rgb(16, 16, 20);
    auto outer = [&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half, f.half, f.radius); };
    r.FillColor(outer, black);
    const float period = kPixels * kStripePeriod;
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half - 5, f.half - 5, f.radius - 5); },
           [&](float x, float y) {
               const float t = std::fmod(x + y, period) / period;
               return t < 0.5f ? yellow : black;
           });
    r.FillColor([&](float x, float y) { return sdf::Circle(x, y, f.c, f.c, kPixels * 0.26f); }, black);
    r.FillColor([&](float x, float y) {
        return sdf::Star(x, y, f.c, f.c, kPixels * 0.22f, kPixels * 0.095f, 5);
    }, Color{1, 1, 1, 1});
}

// The bomb: the theme's block carrying a dark round bomb ringed in white, with a lit fuse; the
// cell's counter is written in white on the bomb's body. The ring keeps the body apart from the
// dark block of the high-contrast theme.
void DrawBomb(Raster& r, Color base, bool highContrast) {
    if (highContrast)
        DrawContrastBlock(r, base);
    else
        DrawBlock(r, base);
    const float c = kPixels / 2.0f;
    const float cy = c + kPixels * 0.04f;  // a little low, to leave room for the fuse
    const float body = kPixels * 0.31f;
    const float ring = kPixels * (highContrast ? 0.045f : 0.032f);
    const Color spark = Rgb(255, 200, 40);
    // Fuse from the body's top-right towards the corner, and its spark.
    const float fx0 = c + body * 0.55f, fy0 = cy - body * 0.8f;
    const float fx1 = c + body * 1.0f, fy1 = cy - body * 1.28f;
    r.FillColor([&](float x, float y) { return sdf::Segment(x, y, fx0, fy0, fx1, fy1, kPixels * 0.035f); },
                Rgb(236, 226, 204));
    r.FillColor([&](float x, float y) { return sdf::Star(x, y, fx1, fy1, kPixels * 0.11f, kPixels * 0.045f, 6); },
                spark);
    r.FillColor([&](float x, float y) { return sdf::Circle(x, y, c, cy, body + ring); }, Color{1, 1, 1, 0.95f});
    r.Fill([&](float x, float y) { return sdf::Circle(x, y, c, cy, body); },
           [&](float, float y) { return Mix(Rgb(58, 62, 78), Rgb(20, 22, 30), (y - (cy - body)) / (2 * body)); });
    // A soft highlight on the body's upper left rim, clear of the counter written on it.
    r.FillColor([&](float x, float y) {
        return sdf::Arc(x, y, c, cy, body * 0.78f, body * 0.09f, 3.4f, 4.3f);
    }, Color{1, 1, 1, 0.3f});
}

// The preview ghost: the block's outline and a faint face.
void DrawGhost(Raster& r, Color base) {
    const Frame f;
    r.FillColor([&](float x, float y) { return sdf::RoundedBox(x, y, f.c, f.c, f.half, f.half, f.radius); },
                Color{base.r, base.g, base.b, 0.35f});
    r.FillColor([&](float x, float y) {
        return std::fabs(sdf::RoundedBox(x, y, f.c, f.c, f.half - 2.5f, f.half - 2.5f, f.radius - 2.5f)) - 2.5f;
    }, base);
}

// The tile's rim, in sprite pixels: with the gap between cells it makes a grid line of about two
// screen pixels on a 360 px wide screen.
constexpr float kTileRim = 2.5f;
constexpr float kTileCorner = 0.07f;

void DrawTile(Raster& r, Color face, Color shade) {
    const float c = kPixels / 2.0f;
    r.FillColor([&](float x, float y) { return sdf::RoundedBox(x, y, c, c, c, c, kPixels * kTileCorner); },
                palette::kBoardGridLine);
    r.Fill([&](float x, float y) { return sdf::RoundedBox(x, y, c, c, c - kTileRim, c - kTileRim, kPixels * kTileCorner - kTileRim); },
           [&](float, float y) { return Mix(face, shade, y / kPixels); });
}

// Light and neutral whatever the theme's colour, a little darker for darker blocks.
Color Grey(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.82f + 0.12f * l;
    return {g, g, g, 1};
}

const std::vector<SpritePtr>& Tiles() {
    static const auto* tiles = new std::vector<SpritePtr>([] {
        const Color faces[Themes::kTileTones][2] = {{palette::kBoardTile, palette::kBoardTileShade},
                                                    {palette::kBoardTileAlt, palette::kBoardTileAltShade}};
        std::vector<SpritePtr> made;
        for (int tone = 0; tone < Themes::kTileTones; ++tone) {
            Raster r(kPixels, kPixels);
            DrawTile(r, faces[tone][0], faces[tone][1]);
            made.push_back(r.ToSprite(tone == 0 ? "tile" : "tile-alt"));
        }
        return made;
    }());
    return *tiles;
}

// The slot names of a group's own sprites (the tile is shared by every group).
constexpr const char* kBlockSlot = "block";
constexpr const char* kMarkSlot = "mark";
constexpr const char* kGhostSlot = "ghost";
constexpr const char* kGreySlot = "grey";

// The makers of a theme's sprites, in slot order, one call each (`look` is one of Specs()).
std::vector<std::function<SpritePtr()>> GroupMakers(const ThemeSpec& look) {
    const ThemeSpec* spec = &look;
    auto make = [spec](const char* slot, std::function<void(Raster&)> draw) {
        return [spec, slot, draw] {
            Raster r(kPixels, kPixels);
            draw(r);
            return r.ToSprite(spec->name + "/" + slot);
        };
    };
    std::vector<std::function<SpritePtr()>> makers;
    if (look.highContrast) {
        makers.push_back(make(kBlockSlot, [spec](Raster& r) { DrawContrastBlock(r, spec->block); }));
        makers.push_back(make(kMarkSlot, [](Raster& r) { DrawContrastMark(r); }));
    } else {
        makers.push_back(make(kBlockSlot, [spec](Raster& r) { DrawBlock(r, spec->block); }));
        makers.push_back(make(kMarkSlot, [spec](Raster& r) { DrawMark(r, spec->block); }));
    }
    makers.push_back(make(kGhostSlot, [spec](Raster& r) { DrawGhost(r, spec->block); }));
    makers.push_back([] { return Tiles()[0]; });
    makers.push_back(make(kGreySlot, [spec](Raster& r) { DrawBlock(r, Grey(spec->block)); }));
    return makers;
}

std::vector<SpritePtr> MakeGroup(const ThemeSpec& look) {
    std::vector<SpritePtr> group;
    for (const auto& make : GroupMakers(look)) group.push_back(make());
    return group;
}

// A theme's sprites, made on demand: held weakly, so that they go with the last holder (theme 0's
// are held for good). Never freed, so an early exit cannot free them under a warm-up thread.
struct ThemeSlot {
    std::mutex lock;
    std::vector<std::weak_ptr<const engine::Sprite>> group;
    std::weak_ptr<const engine::Sprite> bomb;
    std::vector<SpritePtr> kept;  // theme 0's group and bomb
};

ThemeSlot& SlotOf(int theme) {
    static auto* slots = new std::vector<ThemeSlot>(Specs().size());
    return slots->at(static_cast<size_t>(theme));
}

constexpr int kKeptTheme = 0;

// The slot's group while every sprite of it lives, else empty. The slot's lock must be held.
std::vector<SpritePtr> LiveGroup(const ThemeSlot& slot) {
    std::vector<SpritePtr> group;
    for (const auto& weak : slot.group) group.push_back(weak.lock());
    if (std::find(group.begin(), group.end(), nullptr) != group.end()) group.clear();
    return group;
}

// Makes the slot's group `group`. The slot's lock must be held.
void Keep(ThemeSlot& slot, int theme, const std::vector<SpritePtr>& group) {
    slot.group.assign(group.begin(), group.end());
    if (theme == kKeptTheme) slot.kept.insert(slot.kept.end(), group.begin(), group.end());
}

std::vector<SpritePtr> GroupOf(int theme) {
    ThemeSlot& slot = SlotOf(theme);
    std::lock_guard<std::mutex> hold(slot.lock);
    std::vector<SpritePtr> group = LiveGroup(slot);
    if (group.empty()) {
        group = MakeGroup(Specs()[static_cast<size_t>(theme)]);
        Keep(slot, theme, group);
    }
    return group;
}

SpritePtr BombOf(int theme) {
    ThemeSlot& slot = SlotOf(theme);
    std::lock_guard<std::mutex> hold(slot.lock);
    if (SpritePtr bomb = slot.bomb.lock()) return bomb;
    const ThemeSpec& look = Specs()[static_cast<size_t>(theme)];
    Raster r(kPixels, kPixels);
    DrawBomb(r, look.block, look.highContrast);
    SpritePtr bomb = r.ToSprite(look.name + "/bomb");
    slot.bomb = bomb;
    if (theme == kKeptTheme) slot.kept.push_back(bomb);
    return bomb;
}
}  // namespace

int Themes::Count() { return static_cast<int>(Specs().size()); }

const std::string& Themes::Name(int theme) { return Specs().at(theme).name; }

std::vector<SpritePtr> Themes::Group(int theme) {
    if (theme < 0 || theme >= Count()) throw std::out_of_range("Themes::Group: no such theme");
    return GroupOf(theme);
}

std::vector<SpritePtr> Themes::All() {
    std::vector<SpritePtr> all;
    for (int t = 0; t < Count(); ++t) {
        const std::vector<SpritePtr> group = GroupOf(t);
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

bool Themes::GroupStep(int theme) {
    if (theme < 0 || theme >= Count()) throw std::out_of_range("Themes::GroupStep: no such theme");
    // The sprites made so far of each theme being stepped (main thread only).
    static auto* partial = new std::map<int, std::vector<SpritePtr>>;
    ThemeSlot& slot = SlotOf(theme);
    {
        std::lock_guard<std::mutex> hold(slot.lock);
        if (!LiveGroup(slot).empty()) {
            partial->erase(theme);
            return true;
        }
    }
    const std::vector<std::function<SpritePtr()>> makers = GroupMakers(Specs()[static_cast<size_t>(theme)]);
    std::vector<SpritePtr>& made = (*partial)[theme];
    made.push_back(makers[made.size()]());
    if (made.size() < makers.size()) return false;
    std::lock_guard<std::mutex> hold(slot.lock);
    Keep(slot, theme, made);
    partial->erase(theme);
    return true;
}

SpritePtr Themes::Bomb(int theme) {
    if (theme < 0 || theme >= Count()) throw std::out_of_range("Themes::Bomb: no such theme");
    return BombOf(theme);
}

std::vector<SpritePtr> Themes::Bombs() {
    std::vector<SpritePtr> bombs;
    for (int t = 0; t < Count(); ++t) bombs.push_back(BombOf(t));
    return bombs;
}

const SpritePtr& Themes::Tile(int tone) { return Tiles().at(tone); }

int Themes::ToneOf(int row, int column) {
    return (row / layout::kAreaSize + column / layout::kAreaSize) % kTileTones;
}

Color Themes::BlockColor(int theme) {
    const ThemeSpec& look = Specs().at(theme);
    // The dark contrast blocks would leave invisible particles on the dark backdrop.
    return look.highContrast ? Rgb(255, 214, 10) : look.block;
}

Color Themes::ColorOf(const SpritePtr& sprite) {
    if (!sprite) return {1, 1, 1, 1};
    // The shared tile counts as the first theme's, the first group that holds it.
    if (sprite == Tiles()[0]) return BlockColor(0);
    for (int t = 0; t < Count(); ++t)
        for (const char* slot : {kBlockSlot, kMarkSlot, kGhostSlot, kGreySlot})
            if (sprite->name == Specs()[static_cast<size_t>(t)].name + "/" + slot) return BlockColor(t);
    return {1, 1, 1, 1};
}

}  // namespace content
