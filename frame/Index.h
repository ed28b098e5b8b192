/*
 * A value type whose sums, differences and equality work per coordinate, also at compile time.
 */
#pragma once
// A pair of small board coordinates.
#include <cstdint>
#include <string>

namespace game {

struct Index {
    int16_t x = 0;
    int16_t y = 0;

    constexpr Index() = default;
    constexpr Index(int16_t x_, int16_t y_) : x(x_), y(y_) {}

    // The sum is made as int and narrowed back, so 32767 + 1 wraps to -32768.
    constexpr Index operator+(Index o) const { return {static_cast<int16_t>(x + o.x), static_cast<int16_t>(y + o.y)}; }
    constexpr Index operator-(Index o) const { return {static_cast<int16_t>(x - o.x), static_cast<int16_t>(y - o.y)}; }
    constexpr bool operator==(const Index&) const = default;

    static const Index zero;

    // "Index = (x, y)"
    std::string ToString() const;
};

// Defined outside the struct because Index is still incomplete inside its own body.
inline constexpr Index Index::zero{};

}  // namespace game
