/*
 * Draws the button icons in code and hands each out as a sprite. On the first request for an icon,
 * Icons::Get has Draw paint it on a blank raster, names it through Name and keeps the sprite in
 * the icon's slot; later calls return the same one. Draw builds a picture from signed distance
 * functions, merged or cut within one fill, or laid over each other in order. The enum, the switch
 * in Draw and the list in Name must stay in step.
 */
#include "content/art/Icons.h"

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "content/art/Raster.h"
#include "content/art/Sdf.h"

namespace content {
namespace {
using engine::Color;
using engine::SpritePtr;
namespace s = sdf;

// Every icon is drawn on a 96 x 96 grid.
constexpr float kPi = 3.14159265f;
constexpr float kStroke = 6.0f;  // half-width of the main strokes
constexpr Color kWhite{1, 1, 1, 1};

// The base runs 13 px to either side of the arc's end along the radius, and the tip lies 14 px
// ahead. The head's edges pass about 9.5 px from that end, so the stroke's round cap of 6 px
// disappears inside it.
void Arrowhead(Raster& r, float cx, float cy, float radius, float angle, float direction) {
    // Tip ahead of the arc's end along its tangent; `direction` +1 follows growing angles.
    const float ex = cx + radius * std::cos(angle), ey = cy + radius * std::sin(angle);
    const float tx = -std::sin(angle) * direction, ty = std::cos(angle) * direction;
    const float nx = std::cos(angle), ny = std::sin(angle);
    constexpr float kAhead = 14, kWide = 13;
    r.FillColor([&](float x, float y) {
        return s::Triangle(x, y, ex + tx * kAhead, ey + ty * kAhead, ex + nx * kWide, ey + ny * kWide, ex - nx * kWide,
                           ey - ny * kWide);
    }, kWhite);
}

void Speaker(Raster& r) {
    r.FillColor([](float x, float y) { return s::RoundedBox(x, y, 24, 48, 9, 11, 3); }, kWhite);
    r.FillColor([](float x, float y) { return s::Triangle(x, y, 22, 48, 50, 20, 50, 76); }, kWhite);
}

void Phone(Raster& r) {
    // The absolute distance minus 4 turns the solid box into its outline, 8 px wide and centred on
    // the box's edge, so the phone spans x 28 to 68.
    r.FillColor([](float x, float y) { return std::fabs(s::RoundedBox(x, y, 48, 48, 16, 28, 7)) - 4; }, kWhite);
    r.FillColor([](float x, float y) { return s::Circle(x, y, 48, 66, 3.5f); }, kWhite);
}

// Two quavers joined by a beam.
void Notes(Raster& r) {
    r.FillColor([](float x, float y) {
        float d = s::Union(s::Circle(x, y, 30, 70, 11), s::Circle(x, y, 66, 62, 11));
        d = s::Union(d, s::Segment(x, y, 39, 70, 39, 26, 3.5f));
        d = s::Union(d, s::Segment(x, y, 75, 62, 75, 18, 3.5f));
        return s::Union(d, s::Segment(x, y, 39, 26, 75, 18, 6));
    }, kWhite);
}

// Fills only add paint, so a hole is either subtracted within the distance function or wiped with
// Erase afterwards. There is no default case: an icon without a case of its own would become a
// blank, transparent sprite.
void Draw(Icon icon, Raster& r) {
    switch (icon) {
        case Icon::Pause:
            r.FillColor([](float x, float y) {
                return s::Union(s::RoundedBox(x, y, 35, 48, 7, 24, 4), s::RoundedBox(x, y, 61, 48, 7, 24, 4));
            }, kWhite);
            break;
        case Icon::Home:
            r.FillColor([](float x, float y) {
                // Subtracting 2 from a distance grows the shape by 2 px and rounds its corners.
                // The doorway reaches y 81, a pixel below the body's 80, so it is open at the
                // bottom.
                const float roof = s::Triangle(x, y, 12, 50, 48, 16, 84, 50) - 2;
                const float body = s::RoundedBox(x, y, 48, 62, 23, 18, 4);
                return s::Subtract(s::Union(roof, body), s::RoundedBox(x, y, 48, 70, 7, 11, 3));
            }, kWhite);
            break;
        case Icon::Theme:
            r.FillColor([](float x, float y) {
                float d = s::Circle(x, y, 48, 48, 36);
                // The first element names the type std::pair; the bare braces after it take that
                // type.
                for (auto [hx, hy] : {std::pair{32.f, 36.f}, {50.f, 27.f}, {67.f, 38.f}, {30.f, 56.f}})
                    d = s::Subtract(d, s::Circle(x, y, hx, hy, 6.5f));
                return s::Subtract(d, s::Circle(x, y, 62, 64, 9));
            }, kWhite);
            break;
        case Icon::Refresh:
            r.FillColor([](float x, float y) { return s::Arc(x, y, 48, 48, 26, kStroke, -1.0f, 3.9f); }, kWhite);
            Arrowhead(r, 48, 48, 26, 3.9f, 1);
            break;
        case Icon::Replay:
            r.FillColor([](float x, float y) { return s::Arc(x, y, 48, 48, 28, kStroke, -0.8f, 4.1f); }, kWhite);
            // This head sits at the arc's lower angle, so it points towards falling angles
            // (anticlockwise on screen); with +1 it would lie back over the stroke.
            Arrowhead(r, 48, 48, 28, -0.8f, -1);
            r.FillColor([](float x, float y) { return s::Triangle(x, y, 41, 36, 41, 60, 60, 48); }, kWhite);
            break;
        case Icon::Undo:
            r.FillColor([](float x, float y) {
                const float top = s::Segment(x, y, 34, 34, 56, 34, kStroke);
                // The bend starts at (56, 34) and ends at (56, 74), exactly where the two straight
                // strokes meet it, so the three read as one line.
                const float bend = s::Arc(x, y, 56, 54, 20, kStroke, -kPi / 2, kPi / 2);
                const float bottom = s::Segment(x, y, 56, 74, 38, 74, kStroke);
                return s::Union(s::Union(top, bend), bottom);
            }, kWhite);
            r.FillColor([](float x, float y) { return s::Triangle(x, y, 14, 34, 34, 18, 34, 50); }, kWhite);
            break;
        case Icon::SoundOn:
            Speaker(r);
            r.FillColor([](float x, float y) {
                return s::Union(s::Arc(x, y, 50, 48, 16, 4, -0.8f, 0.8f), s::Arc(x, y, 50, 48, 30, 4, -0.85f, 0.85f));
            }, kWhite);
            break;
        case Icon::SoundOff:
            Speaker(r);
            r.FillColor([](float x, float y) {
                return s::Union(s::Segment(x, y, 62, 36, 84, 60, 4.5f), s::Segment(x, y, 62, 60, 84, 36, 4.5f));
            }, kWhite);
            break;
        case Icon::VibrationOn:
            Phone(r);
            r.FillColor([](float x, float y) {
                float d = s::Union(s::Segment(x, y, 20, 36, 20, 60, 3.5f), s::Segment(x, y, 76, 36, 76, 60, 3.5f));
                d = s::Union(d, s::Segment(x, y, 9, 42, 9, 54, 3.5f));
                return s::Union(d, s::Segment(x, y, 87, 42, 87, 54, 3.5f));
            }, kWhite);
            break;
        case Icon::VibrationOff:
            Phone(r);
            // The band is wiped first and the slash drawn after it; the other way round the slash
            // would vanish too. Half-widths of 9 and 4.5 leave a transparent gap of 4.5 px on each
            // side.
            r.Erase([](float x, float y) { return s::Segment(x, y, 18, 18, 78, 78, 9); });
            r.FillColor([](float x, float y) { return s::Segment(x, y, 20, 20, 76, 76, 4.5f); }, kWhite);
            break;
        case Icon::MusicOn:
            Notes(r);
            break;
        case Icon::MusicOff:
            Notes(r);
            r.Erase([](float x, float y) { return s::Segment(x, y, 16, 16, 80, 80, 9); });
            r.FillColor([](float x, float y) { return s::Segment(x, y, 18, 18, 78, 78, 4.5f); }, kWhite);
            break;
        case Icon::Play:
            // The corners average x = (34 + 34 + 76) / 3 = 48, so the triangle's centre of mass,
            // not its box, is in the middle.
            r.FillColor([](float x, float y) { return s::Triangle(x, y, 34, 24, 34, 72, 76, 48) - 3; }, kWhite);
            break;
        case Icon::Close:
            r.FillColor([](float x, float y) {
                return s::Union(s::Segment(x, y, 28, 28, 68, 68, 7), s::Segment(x, y, 68, 28, 28, 68, 7));
            }, kWhite);
            break;
        case Icon::Share:
            r.FillColor([](float x, float y) {
                float d = s::Union(s::Segment(x, y, 66, 24, 28, 48, 4), s::Segment(x, y, 28, 48, 66, 72, 4));
                d = s::Union(d, s::Circle(x, y, 66, 24, 11));
                d = s::Union(d, s::Circle(x, y, 28, 48, 11));
                return s::Union(d, s::Circle(x, y, 66, 72, 11));
            }, kWhite);
            break;
        case Icon::Star:
            // A five-pointed star reaches 42 px up but only 42 * cos(36 degrees) = 34 px down, so
            // with its centre at 51 it spans y 9 to 85, nearly even about 48.
            r.FillColor([](float x, float y) { return s::Star(x, y, 48, 51, 42, 18, 5) - 1.5f; }, kWhite);
            break;
        case Icon::Market:
            r.FillColor([](float x, float y) {
                const float bag = s::RoundedBox(x, y, 48, 60, 30, 24, 6);
                // With y pointing down, the angles from pi to 2 pi run over the top; the handle's
                // ends rest on the bag's upper edge at y 36.
                const float handle = s::Arc(x, y, 48, 36, 14, 4, kPi, 2 * kPi);
                return s::Subtract(s::Union(bag, handle), s::Star(x, y, 48, 61, 13, 5.5f, 5));
            }, kWhite);
            break;
        case Icon::Crown:
            r.FillColor([](float x, float y) {
                float d = s::RoundedBox(x, y, 48, 68, 32, 9, 3);
                d = s::Union(d, s::Triangle(x, y, 16, 72, 18, 30, 42, 62));
                d = s::Union(d, s::Triangle(x, y, 30, 64, 48, 20, 66, 64));
                d = s::Union(d, s::Triangle(x, y, 54, 62, 78, 30, 80, 72));
                d = s::Union(d, s::Circle(x, y, 18, 28, 6));
                d = s::Union(d, s::Circle(x, y, 48, 18, 6));
                return s::Union(d, s::Circle(x, y, 78, 28, 6));
            }, kWhite);
            break;
        case Icon::Coin:
            r.FillColor([](float x, float y) {
                // The ring is a groove to cut out, 25 to 31 px from the centre. At 28 px its
                // distance is -3 and the disc's is -12, and Subtract gives max(-12, 3) = 3:
                // outside.
                const float ring = std::fabs(s::Circle(x, y, 48, 48, 28)) - 3;
                return s::Subtract(s::Subtract(s::Circle(x, y, 48, 48, 40), ring),
                                   s::RoundedBox(x, y, 48, 48, 5, 14, 2.5f));
            }, kWhite);
            break;
        case Icon::Tutorial:
            r.FillColor([](float x, float y) {
                // The hook runs from the left over the top and past the right to 2.45 pi, nearly
                // straight down. That end, about (50.5, 51.8), is worked out here so that the stem
                // starts exactly on it.
                constexpr float kEnd = 2.45f * kPi;
                const float ex = 48 + 16 * std::cos(kEnd), ey = 36 + 16 * std::sin(kEnd);
                const float hook = s::Arc(x, y, 48, 36, 16, kStroke, kPi, kEnd);
                const float stem = s::Segment(x, y, ex, ey, 48, 60, kStroke);
                return s::Union(s::Union(hook, stem), s::Circle(x, y, 48, 78, 6.5f));
            }, kWhite);
            break;
        case Icon::Tip:
            // A light bulb: the glass, its neck and two bands of the screw base.
            r.FillColor([](float x, float y) {
                // The glass ends at y 62, inside the neck (52 to 68), while the bands at 69 to 75
                // and 78 to 84 stay separate.
                float d = s::Circle(x, y, 48, 38, 24);
                d = s::Union(d, s::RoundedBox(x, y, 48, 60, 12, 8, 3));
                d = s::Union(d, s::RoundedBox(x, y, 48, 72, 11, 3, 2));
                return s::Union(d, s::RoundedBox(x, y, 48, 81, 8, 3, 2));
            }, kWhite);
            break;
        case Icon::Modes:
            r.FillColor([](float x, float y) {
                float d = s::RoundedBox(x, y, 31, 31, 13, 13, 4);
                d = s::Union(d, s::RoundedBox(x, y, 65, 31, 13, 13, 4));
                d = s::Union(d, s::RoundedBox(x, y, 31, 65, 13, 13, 4));
                return s::Union(d, s::RoundedBox(x, y, 65, 65, 13, 13, 4));
            }, kWhite);
            break;
        case Icon::Check:
            r.FillColor([](float x, float y) {
                return s::Union(s::Segment(x, y, 20, 50, 40, 70, kStroke + 2),
                                s::Segment(x, y, 40, 70, 78, 28, kStroke + 2));
            }, kWhite);
            break;
        case Icon::Clock:
            r.FillColor([](float x, float y) {
                const float ring = std::fabs(s::Circle(x, y, 48, 50, 34)) - 5;
                const float hands =
                    s::Union(s::Segment(x, y, 48, 50, 48, 28, 4.5f), s::Segment(x, y, 48, 50, 64, 58, 4.5f));
                return s::Union(s::Union(ring, hands), s::RoundedBox(x, y, 48, 10, 10, 4, 2));
            }, kWhite);
            break;
        case Icon::Bomb:
            r.FillColor([](float x, float y) {
                float d = s::Circle(x, y, 42, 56, 30);
                d = s::Union(d, s::RoundedBox(x, y, 62, 28, 8, 8, 2));
                d = s::Union(d, s::Segment(x, y, 66, 24, 78, 14, 3.5f));
                return s::Union(d, s::Star(x, y, 82, 11, 10, 4, 5));
            }, kWhite);
            break;
        case Icon::LevelUp:
            r.FillColor([](float x, float y) {
                const float head = s::Triangle(x, y, 48, 12, 80, 46, 16, 46);
                // The shaft starts at y 42, 4 px above the head's base at 46, so no seam opens
                // between them.
                return s::Union(head, s::RoundedBox(x, y, 48, 64, 13, 22, 3));
            }, kWhite);
            break;
    }
}

// The list follows the enum's order; the assert checks the count only, so two swapped names would
// go unnoticed. The index is not checked here, as Get does that before it calls Name.
const char* Name(Icon icon) {
    static constexpr const char* names[] = {"pause", "home", "theme", "refresh", "undo", "sound_on", "sound_off",
                                        "vibration_on", "vibration_off", "play", "close", "replay", "share",
                                        "star", "market", "crown", "coin", "tutorial", "modes", "music_on", "music_off",
                                        "tip", "check", "clock", "bomb", "level_up"};
    static_assert(sizeof names / sizeof names[0] == kIconCount, "one name per icon");
    return names[static_cast<int>(icon)];
}
}  // namespace

SpritePtr Icons::Get(Icon icon) {
    // Each icon in a thread-safe initialisation of its own, so that the main menu waits only for
    // the icons it shows while the start-up warm-up makes the others off the main thread. Never
    // freed, so an early exit cannot free them under that thread.
    struct Slot {
        std::once_flag once;
        SpritePtr sprite;
    };
    static auto* slots = new Slot[kIconCount];
    const int i = static_cast<int>(icon);
    if (i < 0 || i >= kIconCount) throw std::out_of_range("Icons::Get: no such icon");
    // Callers that arrive while the icon is being made wait here, and then see the finished
    // sprite, so the read below needs no lock. If the making throws, the flag stays unset and the
    // next caller tries again.
    std::call_once(slots[i].once, [&] {
        // The shapes' coordinates are fixed for 96 px and not scaled, so another kPixels would
        // crop the icons or leave a margin.
        Raster r(kPixels, kPixels);
        Draw(icon, r);
        slots[i].sprite = r.ToSprite(std::string("icon/") + Name(icon));
    });
    return slots[i].sprite;
}

}  // namespace content
