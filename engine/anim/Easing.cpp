/*
 * Turns linear progress into eased progress. Evaluate clamps its input to 0..1 and picks the
 * curve. The curves run from 0 to 1, but OutBack and OutElastic pass above 1 on the way, so users
 * of the result must accept such values.
 */
#include "engine/anim/Easing.h"

#include <cmath>

namespace engine {

namespace easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
// The two halves meet at t = 0.5, where both give 0.5.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    const float u = t - 1;
    return u * u * u + 1;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    const float u = 2 * t - 2;
    return 0.5f * u * u * u + 1;
}
float OutBack(float t) {
    const float u = t - 1;
    // Overshoots late in the curve: t = 0.5 gives u = -0.5 and a result of about 1.088.
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    // The formula below would end at about 1.0005, so the end is returned exactly.
    if (t >= 1) return 1;
    const float period = 0.3f;
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}
float OutBounce(float t) {
    // Four parabolas of equal steepness that meet at 1, with low points at 0.75, 0.9375 and
    // 0.984375 after the first.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace easing

float Evaluate(Ease ease, float t) {
    if (t <= 0) t = 0;
    if (t >= 1) t = 1;
    switch (ease) {
        case Ease::Linear: return easing::Linear(t);
        case Ease::InQuad: return easing::InQuad(t);
        case Ease::OutQuad: return easing::OutQuad(t);
        case Ease::InOutQuad: return easing::InOutQuad(t);
        case Ease::InCubic: return easing::InCubic(t);
        case Ease::OutCubic: return easing::OutCubic(t);
        case Ease::InOutCubic: return easing::InOutCubic(t);
        case Ease::OutBack: return easing::OutBack(t);
        case Ease::OutElastic: return easing::OutElastic(t);
        case Ease::OutBounce: return easing::OutBounce(t);
    }
    return t;
}

}  // namespace engine
