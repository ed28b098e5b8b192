#pragma once
// Pseudo-random generator. A default-constructed generator takes a fresh unpredictable seed,
// unless tests have called SeedDefaults: then default seeds come from that seed, in sequence,
// so runs repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random();
    explicit Random(uint32_t seed) : gen_(seed) {}
    // Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    float Value();  // [0, 1)
    float Range(float minInclusive, float maxInclusive);

    // A seed for what only looks random (particles): a sequence of its own, so that how many such
    // generators a scene makes never shifts the default seeds after them. Seeded by SeedDefaults
    // too (from the same seed), so seeded runs repeat.
    static uint32_t NextCosmeticSeed();
    static void SeedDefaults(uint32_t seed);
    static void UnseedDefaults();

private:
    std::mt19937 gen_;
};

}  // namespace engine
