#include "engine/core/Random.h"

#include <mutex>
#include <optional>

namespace engine {
namespace {

struct DefaultSeeds {
    std::mutex mutex;
    std::optional<std::mt19937> sequence;  // set by SeedDefaults
    std::optional<std::mt19937> cosmetic;  // set by SeedDefaults, from the same seed
};

// Tells the cosmetic sequence apart from the default one made from the same seed.
constexpr uint32_t kCosmeticSalt = 0x9E3779B9u;

DefaultSeeds& Seeds() {
    static DefaultSeeds seeds;
    return seeds;
}

uint32_t NextDefaultSeed() {
    DefaultSeeds& s = Seeds();
    std::lock_guard lock(s.mutex);
    if (s.sequence) return static_cast<uint32_t>((*s.sequence)());
    std::random_device device;
    return device();
}

}  // namespace

Random::Random() : gen_(NextDefaultSeed()) {}

uint32_t Random::NextCosmeticSeed() {
    DefaultSeeds& s = Seeds();
    std::lock_guard lock(s.mutex);
    if (s.cosmetic) return static_cast<uint32_t>((*s.cosmetic)());
    std::random_device device;
    return device();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling rather than std::uniform_int_distribution, whose draws differ between
    // standard libraries; seeded runs must repeat everywhere.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t range = uint64_t{1} << 32;
    const uint64_t limit = range - range % span;
    uint64_t draw;
    do {
        draw = gen_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(gen_() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::SeedDefaults(uint32_t seed) {
    DefaultSeeds& s = Seeds();
    std::lock_guard lock(s.mutex);
    s.sequence.emplace(seed);
    s.cosmetic.emplace(seed ^ kCosmeticSalt);
}

void Random::UnseedDefaults() {
    DefaultSeeds& s = Seeds();
    std::lock_guard lock(s.mutex);
    s.sequence.reset();
    s.cosmetic.reset();
}

}  // namespace engine
