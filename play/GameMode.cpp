/*
 * Converts game modes to names and back by searching one shared table, so both directions agree.
 */
#include "play/GameMode.h"

#include <array>
#include <utility>

namespace game {
namespace {
// A new mode needs a row here and a larger array size; without the row it can be neither named nor
// parsed.
constexpr std::array<std::pair<GameMode, const char*>, 6> kNames{{
    {GameMode::CLASSIC, "CLASSIC"},
    {GameMode::TIMED, "TIMED"},
    {GameMode::BLAST, "BLAST"},
    {GameMode::ADVANCE, "ADVANCE"},
    {GameMode::CHALLENGE, "CHALLENGE"},
    {GameMode::TUTORIAL, "TUTORIAL"},
}};
}  // namespace

const char* GameModeName(GameMode mode) {
    for (const auto& [value, name] : kNames)
        if (value == mode) return name;
    return "";
}

std::optional<GameMode> ParseGameMode(const std::string& name) {
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

}  // namespace game
