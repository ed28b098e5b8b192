#include "records/DailyDeal.h"

namespace game {

uint32_t DailyDeal::SeedFor(const LocalDate& date) {
    // splitmix64's finaliser over the day number, salted so that the daily seeds are not the
    // small numbers other games are seeded with.
    constexpr uint64_t kSalt = 0x4461696C79446561ull;
    uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(date.DayNumber())) ^ kSalt;
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

}  // namespace game
