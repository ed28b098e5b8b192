// Particles draw from a sequence of seeds of their own: however many effects a scene makes, the
// generators made after them (a game's dealer) get the seeds they would have got without them,
// and a seeded run of the effects still repeats.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "testkit/TestGame.h"

namespace {

using namespace engine;

// The first draws of a default generator made after `effects` particle systems.
std::vector<int> DrawsAfter(int effects) {
    testkit::TestGame game({.seed = 7, .scene = ""});
    for (int i = 0; i < effects; ++i) CreateObject("fx")->AddComponent<ParticleSystem>();
    Random later;
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(later.Range(0, 1000));
    return draws;
}

TEST(CosmeticSeeds, EffectsNeverShiftTheDefaultSeedsAfterThem) {
    const std::vector<int> without = DrawsAfter(0);
    for (int effects : {1, 2, 81}) EXPECT_EQ(DrawsAfter(effects), without) << effects << " effects";
}

TEST(CosmeticSeeds, SeededRunsOfTheCosmeticSequenceRepeatAndDifferFromTheDefaultOne) {
    Random::SeedDefaults(11);
    const uint32_t cosmetic = Random::NextCosmeticSeed();
    Random::SeedDefaults(11);
    EXPECT_EQ(Random::NextCosmeticSeed(), cosmetic);
    Random::SeedDefaults(11);
    Random plain, fromCosmetic(cosmetic);
    EXPECT_NE(plain.Range(0, 1 << 30), fromCosmetic.Range(0, 1 << 30));
    Random::UnseedDefaults();
}

}  // namespace
