#pragma once
// The game modes. The value names are part of the saved-game format (the record's "ModeName"
// and its preference key), so they must never be renamed.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class GameMode : int32_t {
    CLASSIC = 1,
    TIMED = 2,
    BLAST = 3,
    ADVANCE = 4,
    CHALLENGE = 5,
    TUTORIAL = 6,
};

// The enumeration name ("CLASSIC", ...); "" for a value that names no mode.
const char* GameModeName(GameMode mode);
// The mode named exactly `name`; nullopt for any other text.
std::optional<GameMode> ParseGameMode(const std::string& name);

}  // namespace game
