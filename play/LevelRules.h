#pragma once
// The levels of ADVANCE, free of any scene so that tools (the simulator) can use them. Points count
// as experience; level 2 comes at LEVELUP_EXP_FIRST experience and every next level LEVELUP_EXP
// later, up to LEVEL_MAX. From level 2 on the deal leans towards larger shapes: each level above 1
// adds LARGE_SHAPE_WEIGHT_PER_LEVEL to the pool weight of every shape of LARGE_SHAPE_BLOCKS or more
// blocks, up to LARGE_SHAPE_WEIGHT_BONUS_MAX (reached at level 5); smaller shapes keep their weight.
#include <algorithm>

#include "play/PlayConst.h"

namespace game {

class LevelRules {
public:
    static constexpr int LARGE_SHAPE_BLOCKS = 4;
    static constexpr int LARGE_SHAPE_WEIGHT_PER_LEVEL = 1;
    static constexpr int LARGE_SHAPE_WEIGHT_BONUS_MAX = 4;

    // The level that `exp` experience has reached (1 below LEVELUP_EXP_FIRST).
    static int LevelForExp(int exp) {
        if (exp < PlayConst::LEVELUP_EXP_FIRST) return 1;
        const long long level = 2LL + (static_cast<long long>(exp) - PlayConst::LEVELUP_EXP_FIRST) / PlayConst::LEVELUP_EXP;
        return static_cast<int>(std::min<long long>(level, PlayConst::LEVEL_MAX));
    }
    // The experience at which `level` is reached (0 for level 1).
    static long long ExpForLevel(int level) {
        if (level <= 1) return 0;
        return PlayConst::LEVELUP_EXP_FIRST + static_cast<long long>(level - 2) * PlayConst::LEVELUP_EXP;
    }
    // The pool weight of a catalogue shape of `blockCount` blocks at `level`.
    static int ShapeWeight(int baseWeight, int blockCount, int level) {
        if (baseWeight <= 0 || blockCount < LARGE_SHAPE_BLOCKS || level <= 1) return baseWeight;
        const long long bonus = std::min<long long>(static_cast<long long>(level - 1) * LARGE_SHAPE_WEIGHT_PER_LEVEL,
                                                    LARGE_SHAPE_WEIGHT_BONUS_MAX);
        return baseWeight + static_cast<int>(bonus);
    }
};

}  // namespace game
