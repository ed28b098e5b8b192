#pragma once
// The program-wide pseudo-random generator that the play rules name GamePlay::Random. It is kept
// here, below the rules, so that the shape spawner's refresh draws from the same generator
// without reaching up; the first GamePlay made seeds it by the default seeding.
#include "engine/core/Random.h"

namespace game {

class ProgramRandom {
public:
    // Fixed until the first GamePlay replaces it: static construction must not depend on the
    // default seeding, which tests set up later.
    static inline engine::Random generator{0u};
};

}  // namespace game
