/*
 * Plain value types whose operators return new values and leave their operands alone, so they can
 * be copied and passed freely. Vectors and rectangles start at zero. Comparisons are exact, member
 * by member, with no tolerance, so results of rounded arithmetic may differ where equality is
 * expected.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // Leaving z out puts the point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Component-wise product (scales compose this way).
    constexpr Vector3 Scale(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    // t is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 gives 15.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// RGBA, each component 0..1.
struct Color {
    // The default is opaque white, not zero as in the vectors.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // Both edges count as inside: with x = 0 and width = 10, both 0 and 10 pass, so rectangles
    // sharing an edge both contain its points. A negative size contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

}  // namespace engine
