#pragma once
// What each game mode plays by, as one row of a table: the bombs, the countdown, the levels,
// the coins, the rescues, the dealing. The play screen's set-up and the simulator read the same
// row, so no mode rule is written twice.
#include <vector>

#include "play/BombRules.h"
#include "play/GameMode.h"
#include "play/ShapeTable.h"

namespace game {

struct ModeRules {
    // The countdown's full time in seconds: a timed game starts full and a clear's bonus cannot pass it.
    static constexpr int CLOCK_SECONDS = 60;
    static constexpr float TICK_TIME = 0.1f;  // seconds per step of the countdown
    static constexpr int SECONDS_PER_CLEAR = 5;

    GameMode mode = GameMode::CLASSIC;

    // --- bombs (counter cells) ---
    bool bombs = false;
    int bombStartCounter = BombRules::BOMB_START_COUNTER;
    int dropsPerBomb = BombRules::DROPS_PER_BOMB;  // a new bomb after every dropsPerBomb-th drop; it counts from the next
    int maxBombs = BombRules::MAX_BOMBS;

    // --- the countdown ---
    bool clock = false;
    int clockSeconds = CLOCK_SECONDS;
    int secondsPerClear = SECONDS_PER_CLEAR;  // per cleared row, column or area

    // --- levels: points count as experience, a level pays coins and weighs the deal ---
    bool levels = false;

    // --- score and coins ---
    bool keepsScore = true;   // the tutorial keeps none
    bool coinsPerClear = true;  // REWARD_COIN per cleared row, column or area (the tutorial pays its own)
    int rescuesPerGame = 1;

    // --- dealing ---
    int containers = 3;
    bool keepFilledAlways = false;  // true: every empty container is refilled at once; false: when all are empty
    int poolCount = 1;              // copies in the bag per unit of weight
    const std::vector<ShapeDef>* catalogue = nullptr;

    // --- the tutorial: only the middle cell takes a drop ---
    bool tutorialBoard = false;

    // The countdown's two rules, for the core and the play screen's bar alike. Less than half a
    // tick left counts as none: a sum of tenths never lands on 0 exactly.
    static bool ClockRanOut(float seconds) { return seconds < TICK_TIME * 0.5f; }
    // `seconds` with `added` more, kept between 0 and the full time `fullSeconds`.
    static float ClockWith(float seconds, float added, int fullSeconds) {
        const float t = seconds + added;
        return t < 0 ? 0.0f : (t > static_cast<float>(fullSeconds) ? static_cast<float>(fullSeconds) : t);
    }

    // The row of `mode`; an unknown value reads as CLASSIC.
    static const ModeRules& For(GameMode mode);
};

}  // namespace game
