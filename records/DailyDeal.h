#pragma once
// The daily challenge: a CLASSIC game whose seed comes from the local date alone, so every player
// gets the same shapes in the same order on that date, on every platform (whole-number mixing
// only; engine::Random's draws are the same everywhere).
#include <cstdint>

#include "play/GameMode.h"
#include "records/LocalDate.h"

namespace game {

struct DailyDeal {
    static constexpr GameMode MODE = GameMode::CLASSIC;
    static uint32_t SeedFor(const LocalDate& date);
};

}  // namespace game
