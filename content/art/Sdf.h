#pragma once
// Signed distance functions (pixels, negative inside) of the primitives the sprites are drawn
// from, and the ways of combining them.
#include <algorithm>
#include <cmath>

namespace content::sdf {

// The length of (x, y). Not std::hypot: its guard against overflow, which no sprite's pixel
// distances come near, made it most of the art's cost in the browser build.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float RoundedBox(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px - cx) - halfW + radius;
    const float qy = std::fabs(py - cy) - halfH + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

inline float Circle(float px, float py, float cx, float cy, float r) {
    return Length(px - cx, py - cy) - r;
}

// A stroke of half-width `halfWidth` from (ax, ay) to (bx, by) with round caps.
inline float Segment(float px, float py, float ax, float ay, float bx, float by, float halfWidth) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h) - halfWidth;
}

// Whether the point lies in the triangle (edges included, any winding).
inline bool InTriangle(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2) {
    auto side = [&](float ax, float ay, float bx, float by) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
    const float s0 = side(x0, y0, x1, y1), s1 = side(x1, y1, x2, y2), s2 = side(x2, y2, x0, y0);
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

// Triangle given by three corners (any winding).
inline float Triangle(float px, float py, float x0, float y0, float x1, float y1, float x2, float y2) {
    auto edge = [&](float ax, float ay, float bx, float by) {
        const float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return Length(wx - ex * h, wy - ey * h);
    };
    const float d = std::min({edge(x0, y0, x1, y1), edge(x1, y1, x2, y2), edge(x2, y2, x0, y0)});
    return InTriangle(px, py, x0, y0, x1, y1, x2, y2) ? -d : d;
}

// A circular arc stroke: the ring of radius r around (cx, cy), limited to the angles (radians,
// measured from +x towards +y, i.e. clockwise on screen) between a0 and a1 (a0 < a1).
inline float Arc(float px, float py, float cx, float cy, float r, float halfWidth, float a0, float a1) {
    constexpr float kTwoPi = 6.2831853f;
    float a = std::atan2(py - cy, px - cx);
    while (a < a0) a += kTwoPi;
    while (a > a0 + kTwoPi) a -= kTwoPi;
    if (a <= a1) return std::fabs(Length(px - cx, py - cy) - r) - halfWidth;
    const float ex0 = cx + r * std::cos(a0), ey0 = cy + r * std::sin(a0);
    const float ex1 = cx + r * std::cos(a1), ey1 = cy + r * std::sin(a1);
    return std::min(Length(px - ex0, py - ey0), Length(px - ex1, py - ey1)) - halfWidth;
}

// A star of `points` points, outer radius r, inner radius ri, first point straight up.
inline float Star(float px, float py, float cx, float cy, float r, float ri, int points) {
    constexpr float kPi = 3.14159265f;
    const int n = points * 2;
    float best = 1e9f;
    bool inside = false;
    for (int i = 0; i < n; ++i) {
        const float a0 = -kPi / 2 + i * kPi / points, a1 = -kPi / 2 + (i + 1) * kPi / points;
        const float r0 = (i % 2 == 0) ? r : ri, r1 = (i % 2 == 0) ? ri : r;
        const float ax = cx + r0 * std::cos(a0), ay = cy + r0 * std::sin(a0);
        const float bx = cx + r1 * std::cos(a1), by = cy + r1 * std::sin(a1);
        // Distance to the outline edge, and the fan triangle for the inside test.
        best = std::min(best, Segment(px, py, ax, ay, bx, by, 0));
        if (!inside && InTriangle(px, py, cx, cy, ax, ay, bx, by)) inside = true;
    }
    return inside ? -best : best;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

}  // namespace content::sdf
